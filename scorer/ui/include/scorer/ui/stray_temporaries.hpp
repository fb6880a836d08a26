#pragma once
// Temporaries that a write of the scorer's own files left when it was cut
// short (SIGKILL, a power cut), named at the next start with their age.

#include <string>

namespace scorer {

class Scorer;

// The tournament file's own files: the tournament file, its corrections
// file, its round results files and its movement-load marker.  Each
// temporary found is told in a message box; none is removed or read.
void tellStrayTemporaries(Scorer& app, const std::string& tournamentFile);

}  // namespace scorer
