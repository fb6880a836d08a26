/*
 * Tells the user about temporary files that interrupted writes left beside the tournament file.
 * The folder and the names to look for are derived from the tournament's file name, the search
 * reports temporaries belonging to those names, and each one found gets its own notice with its
 * age. The files themselves are not touched.
 */
#include "scorer/ui/stray_temporaries.hpp"

#include <chrono>
#include <filesystem>

#include "fileio/fileio.hpp"
#include "scorer/header.hpp"
#include "scorer/load_marker.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/ui/scorer_app.hpp"
#include "text/control_bytes.hpp"

namespace scorer {

void tellStrayTemporaries(Scorer& app, const std::string& tournamentFile) {
  // Nothing of this run has been written yet: every temporary there now
  // was left by an earlier one.
  const auto runStart = std::chrono::system_clock::now();
  namespace fs = std::filesystem;
  const fs::path tournament(tournamentFile);
  // A bare file name has no parent path, so the current folder is searched.
  const std::string folder = tournament.has_parent_path() ? tournament.parent_path().string() : ".";
  const std::string leaf = tournament.filename().string();
  const std::string base = fs::path(baseName(leaf)).filename().string();
  const std::string marker = fs::path(loadMarkerName(leaf)).filename().string();
  // Decides by the target's name whether a temporary concerns this tournament. The dot after base
  // keeps out another tournament whose longer name merely begins the same way.
  const auto owned = [&](std::string_view name) {
    if (name == leaf || name == base + ".kor" || name == marker) return true;
    return name.starts_with(base + ".") && roundOfResultsFile(name) > 0;
  };
  for (const fileio::StrayTemporary& t : fileio::strayTemporariesIn(folder, owned, runStart))
    app.notice("Docasny soubor " + text::withControlsShown(fs::path(t.path).filename().string()) +
               " zbyl po prerusenem zapisu\n(stary " + fileio::ageText(t.ageSeconds) +
               "), ponechan beze zmeny. Stisknete ESC.");
}

}  // namespace scorer
