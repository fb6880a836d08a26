/*
 * Keeps a marker file beside the tournament file while a movement is being loaded. It is written
 * at the start with the round and the movement file's name, and removed at the end, so one found
 * later tells of a load that did not finish.
 */
#include "scorer/load_marker.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>

#include "text/lines.hpp"
#include "text/whole_number.hpp"

namespace scorer {

std::string loadMarkerName(const std::string& tournamentFile) { return tournamentFile + ".NACITANI"; }

fileio::Status markLoadStarted(const std::string& tournamentFile, int round, const std::string& movementFile) {
  return fileio::writeWholeFile(loadMarkerName(tournamentFile), std::to_string(round) + "\r\n" + movementFile + "\r\n");
}

fileio::Status markLoadFinished(const std::string& tournamentFile) {
  const std::string marker = loadMarkerName(tournamentFile);
  // A marker that is already gone counts as success, so finishing twice does no harm.
  if (::unlink(marker.c_str()) != 0 && errno != ENOENT) return fileio::Status{errno, "remove " + marker};
  return {};
}

std::optional<InterruptedLoad> interruptedLoad(const std::string& tournamentFile) {
  const std::string marker = loadMarkerName(tournamentFile);
  struct stat st {};
  if (::lstat(marker.c_str(), &st) != 0) return std::nullopt;
  InterruptedLoad load;
  std::string text;
  // The marker's mere presence proves the interruption, so an unreadable one still reports a load,
  // with its fields left at their defaults.
  if (!fileio::readWholeFile(marker, text, 4096).ok()) return load;
  const std::vector<std::string_view> lines = text::splitLines(text);
  if (!lines.empty()) {
    // Read as atoi reads: blanks before, a sign, the digits, anything after; 0 for no number.
    const long long round =
        text::wholeNumber(lines[0], {.blanksBefore = text::kWhiteSpace, .restIgnored = true}).value_or(0);
    // Clamped first, since a number beyond int would change its value in the cast.
    load.round = static_cast<int>(std::clamp<long long>(round, INT_MIN, INT_MAX));
  }
  if (lines.size() > 1) load.movementFile = std::string(lines[1]);
  return load;
}

}  // namespace scorer
