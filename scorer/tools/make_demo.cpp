// Writes the demo tournament: two sections of seven tables playing a
// Mitchell over 14 boards in one round, every board scored, a
// REZUDID.CFG that sends printouts to TISK.TXT, the pairs' names in
// JMENA.TXT and the deals of the 14 boards in DEMO.ROZ (the tournament's
// deal file), and DEMO.PNU, the movement file the round's seatings come
// from (with its Table and Round columns, for score entry at the tables).
// Reproducible: the same bytes on every run.
//
// Usage: make_demo OUTPUT_FOLDER

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "movefile/movement_file.hpp"
#include "scorer/names_file.hpp"
#include "scorer/tournament_file.hpp"
#include "lcg.hpp"
#include "random_deals.hpp"

using namespace scorer;
using scorer::tools::Lcg;

namespace {

constexpr int kTables = 7;
constexpr int kBoardsPerTable = 2;
constexpr int kBoards = kTables * kBoardsPerTable;

// Plausible NS scores for a board, in units of 10 points: one family of
// contracts per board, with the usual spread of overtricks and failures.
int16_t scoreFor(int board, Lcg& rng) {
  static const int16_t families[][6] = {
      {42, 45, 17, -5, -10, 62},  {-42, -45, -17, 5, 10, -62}, {11, 14, 17, -5, 9, 12},      {-11, -14, -8, 5, 10, -17},
      {62, 65, 20, -10, 17, 143}, {40, 43, 46, -10, 13, 60},   {-62, -65, -20, 10, -17, 20}, {50, 30, 42, -5, 17, 45},
  };
  const auto& f = families[(board - 1) % 8];
  return f[rng.below(6)];
}

// The names of pairs 1..28 for JMENA.TXT.
const char* const kSurnames[] = {"Novak",   "Svoboda",  "Novotny", "Dvorak",   "Cerny",    "Prochazka", "Kucera",
                                 "Vesely",  "Horak",    "Nemec",   "Marek",    "Pospisil", "Hajek",     "Jelinek",
                                 "Kral",    "Ruzicka",  "Benes",   "Fiala",    "Sedlacek", "Dolezal",   "Zeman",
                                 "Kolar",   "Navratil", "Cermak",  "Vanek",    "Urban",    "Blazek",    "Kriz",
                                 "Kovar",   "Bartos",   "Vlcek",   "Polak",    "Musil",    "Kopecky",   "Simek",
                                 "Konecny", "Maly",     "Holub",   "Stastny",  "Stepanek", "Kadlec",    "Dostal",
                                 "Soukup",  "Hruby",    "Sykora",  "Machala",  "Tichy",    "Rehak",     "Kubicek",
                                 "Kolarik", "Pokorny",  "Holy",    "Sindelar", "Bures",    "Moravec",   "Kazda"};

std::string namesFile() {
  std::string out;
  for (int pair = 1; pair <= 2 * 2 * kTables; ++pair) {
    char line[80];
    std::snprintf(line, sizeof line, "%3d %s - %s\r\n", pair, kSurnames[2 * (pair - 1)], kSurnames[2 * pair - 1]);
    out += line;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo OUTPUT_FOLDER\n");
    return 1;
  }
  const std::string dir = argv[1];
  const std::string lis = dir + "/DEMO.LIS";

  SettingsBlock settings;
  settings.applyDefaults();
  settings.setOutput(Output::File);
  settings.setPrintFile("TISK.TXT");
  settings.setBeepAtRelay(true);

  Header h;
  h.setName("Demo - Mitchell 2 sekce");
  h.setSections(2);
  h.setRounds(1);
  h.setBoardsPerRound(kBoardsPerRound);
  h.setKind(static_cast<uint8_t>(TournamentKind::Pairs));
  h.applySignature();
  // The deal file belongs to this tournament, not to the program's settings.
  SettingsBlock tournamentSettings = settings;
  tournamentSettings.setDealFile("DEMO.ROZ");
  // DEMO.PNU's first line-up is the first round played: loading it (in
  // rezudid, or reading it in stolek) must keep those lines.
  tournamentSettings.setWithoutFirstLineUp(false);
  h.setSettings(tournamentSettings);

  // Made anew: a tournament file is never created over an existing one.
  ::unlink(lis.c_str());
  fileio::Status st = createTournamentFile(lis, h);
  if (st.ok()) st = writeSettingsFile(dir + "/REZUDID.CFG", settings);
  if (st.ok()) st = fileio::writeWholeFile(dir + "/" + kNamesFile, namesFile());
  if (st.ok()) st = fileio::writeWholeFile(dir + "/DEMO.ROZ", scorer::tools::randomDealFile(kBoards, 1952));
  if (!st.ok()) {
    std::fprintf(stderr, "make_demo: %s\n", st.message().c_str());
    return 1;
  }

  TravellerStore store(2);
  std::vector<movefile::Block> movement;
  for (int section = 1; section <= 2; ++section)
    for (int board = 1; board <= kBoards; ++board) movement.push_back({section, board, {}});
  Lcg rng{2026};
  for (int section = 1; section <= 2; ++section) {
    // Pairs are numbered across sections: A has 1-7 NS and 8-14 EW, B 15-21 and 22-28.
    const int first = (section - 1) * 2 * kTables;
    for (int round = 1; round <= kTables; ++round)
      for (int table = 1; table <= kTables; ++table) {
        // NS stay, EW move up a table, boards move down a table each round.
        int ew = kTables + (table - 1 + round - 1) % kTables + 1;
        int set = ((table - 1) - (round - 1) + 2 * kTables) % kTables;
        for (int i = 1; i <= kBoardsPerTable; ++i) {
          int board = set * kBoardsPerTable + i;
          Traveller& t = store.at(board, section);
          ResultLine& line = t.lines[static_cast<size_t>(round - 1)];  // one row per round, in order of play
          line.ns = static_cast<int16_t>(first + table);
          line.ew = static_cast<int16_t>(first + ew);
          movement[static_cast<size_t>((section - 1) * kBoards + board - 1)].lines.push_back(
              {.north = line.ns, .east = line.ew, .table = table, .round = round});
          line.kindNS = line.kindEW = ResultKind::Played;
          line.scoreNS = scoreFor(board, rng);
          line.scoreEW = static_cast<int16_t>(-line.scoreNS);
          t.saved = false;
        }
      }
  }
  // One board the director had to adjust: 60% to NS, 40% to EW.
  ResultLine& adjusted = store.at(5, 2).lines[3];
  adjusted.scoreNS = adjusted.scoreEW = 0;
  adjusted.kindNS = ResultKind::Adjusted60;
  adjusted.kindEW = ResultKind::Adjusted40;

  st = fileio::writeWholeFile(dir + "/DEMO.PNU", movefile::formatMovement(movement));
  if (!st.ok()) {
    std::fprintf(stderr, "make_demo: %s\n", st.message().c_str());
    return 1;
  }

  for (int board = 1; board <= kBoards; ++board)
    for (int section = 1; section <= 2; ++section) {
      st = flushTraveller(lis, 1, board, section, store);
      if (!st.ok()) {
        std::fprintf(stderr, "make_demo: %s\n", st.message().c_str());
        return 1;
      }
    }
  std::printf("demo tournament written to %s\n", dir.c_str());
  return 0;
}
