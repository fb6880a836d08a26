#pragma once
// Tournaments made straight from the core's record code (seated as a
// movement import would seat them) and a scorer run that also counts
// beeps and lets a test look at, or act on, the moment before a key.

#include <functional>
#include <string>

#include "console/headless.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer_harness.hpp"

namespace scorer::testing {

struct TournamentSpec {
  std::string file = "T.LIS";
  std::string name = "Zimni turnaj";
  TournamentKind kind = TournamentKind::Pairs;
  int rounds = 1;
  int sections = 2;
  int tables = 7;         // lines 1..tables are seated on every board
  bool automatic = true;  // movement mode: competitor numbers from the movement
  std::string printFile = {};
  std::string dealFile = {};
};

// Seats line k of every board: pairs k / tables+k (plus 100 per section);
// in an individual North k, South 50+k, East 20+k, West 70+k.
inline void makeTournament(const TournamentSpec& t,
                           const std::function<void(int board, int section, Traveller&)>& extra = {}) {
  Header h;
  h.setName(t.name);
  h.setKind(static_cast<uint8_t>(t.kind));
  h.setRounds(t.rounds);
  h.setSections(t.sections);
  h.setBoardsPerRound(kBoardsPerRound);
  SettingsBlock b;
  b.applyDefaults();
  b.setAutomaticMovement(t.automatic);
  b.setPrintFile(t.printFile);
  b.setDealFile(t.dealFile);
  h.setSettings(b);
  h.applySignature();
  ASSERT_TRUE(createTournamentFile(t.file, h).ok());
  for (int r = 1; r <= t.rounds; ++r) {
    TravellerStore store;
    ASSERT_TRUE(loadRound(t.file, h, r, store).ok());
    for (int bd = 1; bd <= kBoardsPerRound; ++bd)
      for (int s = 1; s <= t.sections; ++s) {
        Traveller& tr = store.at(bd, s);
        const int16_t base = static_cast<int16_t>(100 * (s - 1));
        for (int k = 1; k <= t.tables; ++k) {
          ResultLine& l = tr.lines[static_cast<size_t>(k - 1)];
          if (t.kind == TournamentKind::Individual) {
            l.ns = static_cast<int16_t>(base + k), l.south = static_cast<int16_t>(base + 50 + k);
            l.ew = static_cast<int16_t>(base + 20 + k), l.west = static_cast<int16_t>(base + 70 + k);
          } else {
            l.ns = static_cast<int16_t>(base + k), l.ew = static_cast<int16_t>(base + t.tables + k);
          }
        }
        if (extra) extra(bd, s, tr);
        tr.saved = false;
        ASSERT_TRUE(flushTraveller(t.file, r, bd, s, store).ok());
      }
  }
}

// REZUDID.CFG with the defaults and the given changes.
inline void writeConfig(const std::function<void(SettingsBlock&)>& change = {}) {
  SettingsBlock b;
  b.applyDefaults();
  if (change) change(b);
  ASSERT_TRUE(writeSettingsFile("REZUDID.CFG", b).ok());
}

inline Traveller travellerOnDisk(const std::string& file, int round, int board, int section) {
  Header h;
  TravellerStore store;
  EXPECT_TRUE(loadRound(file, h, round, store).ok());
  return store.sections() >= section ? store.at(board, section) : Traveller{};
}

inline Header headerOnDisk(const std::string& file) { return openTournament(file).header; }

struct EntryRun : ScorerRun {
  int beeps = 0;
};

// Keys that open T.LIS round 1 and go to the entry screen.
inline std::string toEntry() { return "<Enter>Z"; }

using KeyHook = std::function<void(size_t keyIndex, const console::HeadlessBackend&)>;

inline EntryRun runEntry(std::string_view keys, const std::vector<std::string>& args = {"T.LIS"}, KeyHook hook = {},
                         const std::function<void(Scorer&)>& prepare = {}) {
  console::HeadlessBackend backend(keys);
  EntryRun run;
  backend.onKeyWait([&](const console::HeadlessBackend& b) {
    if (hook) hook(run.screens.size(), b);
    run.screens.push_back(b.text());
  });
  runScorerOn(backend, args, run, nullptr, prepare);
  run.beeps = backend.beeps();
  return run;
}

// The number of key events in a script: the index of the screen shown
// once all of them have been handled.
inline size_t keyCount(std::string_view script) { return console::parseKeyScript(script).size(); }

// The screen shown after the keys of prefix were handled.
inline std::string shownAfter(const ScorerRun& r, std::string_view prefix) {
  size_t i = keyCount(prefix);
  return i < r.screens.size() ? r.screens[i] : std::string();
}

// len characters of a screen text from column col of row (both from 1), padded.
inline std::string cellText(const std::string& screen, int col, int row, int len) {
  size_t start = 0;
  for (int r = 1; r < row; ++r) {
    start = screen.find('\n', start);
    if (start == std::string::npos) return std::string(static_cast<size_t>(len), ' ');
    ++start;
  }
  size_t end = screen.find('\n', start);
  std::string line = screen.substr(start, end == std::string::npos ? std::string::npos : end - start);
  line.resize(80, ' ');
  return line.substr(static_cast<size_t>(col - 1), static_cast<size_t>(len));
}

}  // namespace scorer::testing
