/*
 * Loads one round of a tournament file and runs the scorer's checks on it, telling a round the
 * tournament lacks from a file that can't be read.
 */
#include "vyvesit/round_check.hpp"

#include <cerrno>

#include "fileio/name_on_disk.hpp"
#include "scorer/tournament_file.hpp"

namespace vyvesit {

RoundCheck checkRound(const std::string& tournamentFile, int round) {
  RoundCheck out;
  const std::string path = fileio::resolveExisting(tournamentFile);
  scorer::Header header;
  scorer::TravellerStore store;
  // Round 1 is loaded first because the header it fills holds the round count: asked for round 2
  // of a one-round file, the check stops here at 2 > 1, before a second load.
  fileio::Status s = scorer::loadRound(path, header, 1, store);
  if (s.ok() && (round < 1 || round > header.rounds())) {
    out.outcome = RoundCheck::Outcome::NoSuchRound;
    out.message = "Tournament " + tournamentFile + " has no round " + std::to_string(round) + " (it has " +
                  std::to_string(header.rounds()) + ")";
    return out;
  }
  if (s.ok() && round != 1) s = scorer::loadRound(path, header, round, store);
  if (!s.ok()) {
    out.outcome = RoundCheck::Outcome::CannotRead;
    out.message = "Can't read tournament file " + tournamentFile + ": " +
                  (s.error == EINVAL ? std::string("not a tournament file") : s.message());
    return out;
  }
  out.flags = scorer::checkScores(store, scorer::roundVulnerabilities(header, round, fileio::resolveExisting));
  return out;
}

}  // namespace vyvesit
