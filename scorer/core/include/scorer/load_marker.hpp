#pragma once
// A movement load rewrites every traveller of a round in one journaled
// write, so a kill or a power cut leaves the round on disk as it was
// before the load (record_journal.hpp).  The journal cannot say what was
// lost: a marker beside the tournament file, made durable before the
// first traveller is written and removed after the last one is synced,
// lets the next start name the movement file and round to load again.

#include <optional>
#include <string>

#include "fileio/fileio.hpp"

namespace scorer {

// The marker's name: the tournament file's name + ".NACITANI".
std::string loadMarkerName(const std::string& tournamentFile);

struct InterruptedLoad {
  int round = 0;
  std::string movementFile;
};

// Writes the marker (round and movement file) through a synced temporary file.
fileio::Status markLoadStarted(const std::string& tournamentFile, int round, const std::string& movementFile);
// Removes the marker once every traveller of the load is on disk.
fileio::Status markLoadFinished(const std::string& tournamentFile);
// The load a marker left behind, if there is one.  A marker that cannot
// be read still tells of a load (round 0, no name).
std::optional<InterruptedLoad> interruptedLoad(const std::string& tournamentFile);

}  // namespace scorer
