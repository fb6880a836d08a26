/*
 * Keeps a marker file next to the tournament file while a load runs, so that a load cut short can
 * be noticed later. markLoadStarted() writes the round and the movement file's name on two lines,
 * markLoadFinished() removes the marker, and interruptedLoad() reports one that is still there.
 */
#include "scorer/load_marker.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include "text/lines.hpp"

namespace scorer {

std::string loadMarkerName(const std::string& tournamentFile) { return tournamentFile + ".NACITANI"; }

fileio::Status markLoadStarted(const std::string& tournamentFile, int round, const std::string& movementFile) {
  return fileio::writeWholeFile(loadMarkerName(tournamentFile),
                                std::to_string(round) + "\r\n" + movementFile + "\r\n");
}

fileio::Status markLoadFinished(const std::string& tournamentFile) {
  const std::string marker = loadMarkerName(tournamentFile);
  // A marker that is already gone counts as removed.
  if (::unlink(marker.c_str()) != 0 && errno != ENOENT) return fileio::Status{errno, "remove " + marker};
  return {};
}

std::optional<InterruptedLoad> interruptedLoad(const std::string& tournamentFile) {
  const std::string marker = loadMarkerName(tournamentFile);
  struct stat st {};
  if (::lstat(marker.c_str(), &st) != 0) return std::nullopt;
  InterruptedLoad load;
  std::string text;
  // The marker's presence alone proves the interruption, so an unreadable one is still reported,
  // just without its details.
  if (!fileio::readWholeFile(marker, text, 4096).ok()) return load;
  const std::vector<std::string_view> lines = text::splitLines(text);
  if (!lines.empty()) load.round = std::atoi(std::string(lines[0]).c_str());
  if (lines.size() > 1) load.movementFile = std::string(lines[1]);
  return load;
}

}  // namespace scorer
