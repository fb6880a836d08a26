// Writes the library of standard movements as description files, with
// their catalog, into a folder (examples/movements in the repository):
// complete Howells for 3 to 8 tables and the Mitchells clubs play most.
//
//   talvo_library FOLDER
//
// A Howell here is the round-robin of the rotating circle: pair 2n sits
// North at table 1 throughout, pairs 1 .. 2n-1 stand on a circle of 2n-1
// places that turns by one place a round; place 0 plays pair 2n, places k
// and -k play each other at table k+1.  Each pair moves to the next
// higher number's seat, so the movement is cyclic.  Table t plays set
// offset(t) + round, and the offsets are searched so that no pair meets a
// set twice.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fileio/fileio.hpp"
#include "talvo/catalog.hpp"
#include "talvo/description.hpp"
#include "talvo/generate.hpp"
#include "talvo/validate.hpp"

namespace {

using talvo::Movement;

void seatRoundOne(Movement& m, int table, int north, int east, int set) {
  talvo::SeatingCell& c = m.cell(table, 1);
  c.north = static_cast<uint8_t>(north);
  c.east = static_cast<uint8_t>(east);
  c.boardSet = static_cast<uint8_t>(set);
  m.competitor(north).tableInRound[0] = static_cast<uint8_t>(table);
  m.competitor(east).tableInRound[0] = static_cast<uint8_t>(table);
}

Movement emptyMovement(const std::string& title, int tables, int rounds, int sets, int boardsPerSet) {
  Movement m = talvo::startUpMovement();
  m.exists = true;
  m.title = title;
  talvo::setTableCount(m, tables);
  m.roundCount = static_cast<int16_t>(rounds);
  m.setCount = static_cast<int16_t>(sets);
  m.boardsPerSet = static_cast<int16_t>(boardsPerSet);
  m.boardsPerRound = m.boardsPerSet;
  talvo::initBoardSets(m);
  talvo::clearSouthWest(m);
  return m;
}

struct HowellShape {
  int tables;
  int sets;
  int boardsPerSet;
  std::vector<int> offsets;  // table t's set in round 1, counted from 0
};

const HowellShape kHowells[] = {
    {3, 11, 3, {0, 2, 7}},
    {4, 7, 3, {0, 2, 4, 1}},
    {5, 9, 3, {0, 2, 6, 8, 2}},
    {6, 11, 3, {0, 3, 5, 9, 1, 4}},
    {7, 13, 3, {0, 3, 5, 9, 1, 6, 2}},
    {8, 15, 2, {0, 2, 7, 11, 6, 1, 13, 5}},
};

Movement howell(const HowellShape& h) {
  const int n = h.tables;
  const int places = 2 * n - 1;
  Movement m = emptyMovement("Howell " + std::to_string(n) + " stolu, " + std::to_string(places) + " kol po " +
                                 std::to_string(h.boardsPerSet) + " rozdanich",
                             n, places, h.sets, h.boardsPerSet);
  // Pair numbers are the competitor indices; pair x+1 stands on place x in round 1.
  for (int i = 1; i <= 2 * n; ++i) {
    talvo::Competitor& c = m.competitor(i);
    c.number = static_cast<int16_t>(i);
    c.present = true;
    c.successor = static_cast<uint16_t>(i == 2 * n ? i : i % places + 1);
    c.predecessor = static_cast<uint16_t>(i == 2 * n ? i : (i + places - 2) % places + 1);
  }
  auto set = [&](int table) { return h.offsets[static_cast<size_t>(table - 1)] + 1; };
  seatRoundOne(m, 1, 2 * n, 1, set(1));
  for (int k = 1; k < n; ++k) seatRoundOne(m, k + 1, k + 1, places - k + 1, set(k + 1));
  talvo::deriveRounds(m);
  return m;
}

// With a skip the East-West pairs pass one table, so they meet all but one
// North-South pair in a round fewer than the tables.
Movement mitchell(int tables, int sets, int boardsPerSet, int skipAfter, const std::string& title) {
  Movement m = emptyMovement(title, tables, skipAfter == 0 ? tables : tables - 1, sets, boardsPerSet);
  m.skipRound = static_cast<int16_t>(skipAfter + 1);
  talvo::generateFirstRound(m, true);
  talvo::deriveRounds(m);
  return m;
}

struct LibraryFile {
  std::string name;
  Movement movement;
};

std::vector<LibraryFile> library() {
  std::vector<LibraryFile> files;
  for (const HowellShape& h : kHowells) files.push_back({"HOWELL" + std::to_string(h.tables) + ".MDF", howell(h)});
  auto named = [](const char* kind, int tables) {
    char name[16];
    std::snprintf(name, sizeof name, "MITCH%02d%s.MDF", tables, kind);
    return std::string(name);
  };
  for (int t : {5, 7, 9, 11, 13})
    files.push_back({named("", t), mitchell(t, t, t <= 7 ? 4 : 3, 0,
                                            "Mitchell " + std::to_string(t) + " stolu, " + std::to_string(t) +
                                                " kol")});
  for (int t : {6, 8, 10, 12})
    files.push_back({named("S", t), mitchell(t, t, t <= 8 ? 4 : 3, t / 2,
                                             "Mitchell " + std::to_string(t) + " stolu, " + std::to_string(t - 1) +
                                                 " kol, preskok po " + std::to_string(t / 2) + ". kole")});
  for (int t : {4, 6, 8})
    files.push_back({named("R", t), mitchell(t, t, t == 4 ? 6 : 4, 0,
                                             "Mitchell " + std::to_string(t) + " stolu, sdilene krabice u 1. a " +
                                                 std::to_string(t) + ". stolu")});
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: talvo_library FOLDER\n");
    return 1;
  }
  const std::string folder = argv[1];
  std::vector<talvo::DescriptionSource> sources;
  for (LibraryFile& f : library()) {
    Movement& m = f.movement;
    talvo::validateMovement(m);
    std::string_view refusal = m.valid ? talvo::saveRefusal(m) : std::string_view("not a sound movement");
    if (!refusal.empty()) {
      std::fprintf(stderr, "%s: %.*s\n", f.name.c_str(), static_cast<int>(refusal.size()), refusal.data());
      return 1;
    }
    const std::string bytes = talvo::writeDescription(m);
    fileio::Status s = fileio::writeWholeFile(folder + "/" + f.name, bytes);
    if (!s.ok()) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      return 1;
    }
    sources.push_back({f.name, bytes});
  }
  std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.fileName < b.fileName; });
  fileio::Status s = fileio::writeWholeFile(folder + "/" + std::string(talvo::kCatalogFileName),
                                            talvo::buildCatalogText(sources).text);
  if (!s.ok()) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return 1;
  }
  return 0;
}
