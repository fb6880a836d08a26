// Writes the library of standard movements as description files, with
// their catalog, into a folder (examples/movements in the repository):
// balanced complete Howells for 3 to 10 tables, the Mitchells clubs play
// most, and Mitchells whose last round is played with the arrows switched.
//
//   talvo_library FOLDER            writes the files and prints the README's rows
//   talvo_library --figures FOLDER  prints the figures of the files in FOLDER
//   talvo_library --search TABLES BOARDS SEED RESTARTS   one search alone
//
// The Howells come from a seeded search with a fixed budget (see
// howell_search.hpp), so the same build writes the same files every time.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/fileio.hpp"
#include "howell_search.hpp"
#include "talvo/catalog.hpp"
#include "talvo/comparisons.hpp"
#include "talvo/description.hpp"
#include "talvo/generate.hpp"
#include "talvo/validate.hpp"
#include "text/whole_number.hpp"
#include "text/concat.hpp"

namespace {

using talvo::Movement;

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

// 3-board sets up to 7 tables, 2-board sets from 8 (within 40 boards).
struct HowellShape {
  int tables;
  int boardsPerSet;
  talvo::library::Budget budget;
};

// Seeds and budgets (set orders tried) of the library's Howells; 4 to 8
// tables start from the set orders of the files they replace.
const HowellShape kHowells[] = {
    {3, 3, {3, 100, {}}},
    {4, 3, {4, 100, {0, 2, 4, 1}}},
    {5, 3, {5, 1000, {0, 2, 6, 8, 2}}},
    {6, 3, {6, 1000, {0, 3, 5, 9, 1, 4}}},
    {7, 3, {7, 1000, {0, 3, 5, 9, 1, 6, 2}}},
    {8, 2, {8, 2000, {0, 2, 7, 11, 6, 1, 13, 5}}},
    {9, 2, {9, 5000, {}}},
    {10, 2, {10, 5000, {}}},
};

// With a skip the East-West pairs pass one table, so they meet all but one
// North-South pair in a round fewer than the tables.
Movement mitchell(int tables, int sets, int boardsPerSet, int skipAfter, const std::string& title) {
  Movement m = emptyMovement(title, tables, skipAfter == 0 ? tables : tables - 1, sets, boardsPerSet);
  m.skipRound = static_cast<int16_t>(skipAfter + 1);
  talvo::generateFirstRound(m, true);
  talvo::deriveRounds(m);
  return m;
}

// The last round played with North and East exchanged at every table:
// each line then sits the other line's direction on one round's boards,
// so the two lines are compared and the event has one ranking.
Movement arrowSwitch(int tables) {
  const int boards = tables <= 8 ? 4 : tables <= 13 ? 3 : 2;
  const bool even = tables % 2 == 0;
  const int rounds = even ? tables - 1 : tables;
  Movement m = mitchell(tables, tables, boards, even ? tables / 2 : 0,
                        "Mitchell " + std::to_string(tables) + " stolu, " + std::to_string(rounds) + " kol" +
                            (even ? ", preskok po " + std::to_string(tables / 2) + ". kole" : "") +
                            ", v poslednim kole obracene sipky");
  m.descriptionType = talvo::DescriptionType::General;
  m.skipRound = 1;
  for (int t = 1; t <= m.tableCount; ++t) {
    talvo::SeatingCell& c = m.cell(t, m.roundCount);
    std::swap(c.north, c.east);
  }
  return m;
}

struct LibraryFile {
  std::string name;
  Movement movement;
};

std::string mitchellName(const char* kind, int tables) {
  char name[16];
  std::snprintf(name, sizeof name, "MITCH%02d%s.MDF", tables, kind);
  return name;
}

std::vector<LibraryFile> library() {
  std::vector<LibraryFile> files;
  for (const HowellShape& h : kHowells) {
    const talvo::library::HowellPlan plan = talvo::library::searchHowell(h.tables, h.boardsPerSet, h.budget);
    std::string offsets;
    for (int o : plan.setOffset) {
      offsets += ' ';
      offsets += std::to_string(o);
    }
    std::string exchanged;
    for (int t = 0; t < h.tables; ++t)
      if (plan.exchanged[static_cast<size_t>(t)]) {
        exchanged += ' ';
        exchanged += std::to_string(t + 1);
      }
    std::fprintf(stderr, "HOWELL%d: set order%s, tables exchanged:%s, net %d..%d after %d of %d set orders%s\n",
                 h.tables, offsets.c_str(), exchanged.empty() ? " none" : exchanged.c_str(), plan.minNet, plan.maxNet,
                 plan.restartsUsed, h.budget.restarts,
                 talvo::library::balancedAsFarAsPossible(plan) ? "" : " (budget ended first)");
    const int rounds = 2 * h.tables - 1;
    files.push_back({"HOWELL" + std::to_string(h.tables) + ".MDF",
                     talvo::library::howellMovement(plan, "Howell " + std::to_string(h.tables) + " stolu, " +
                                                              std::to_string(rounds) + " kol po " +
                                                              std::to_string(h.boardsPerSet) + " rozdanich")});
  }
  for (int t : {5, 7, 9, 11, 13})
    files.push_back({mitchellName("", t),
                     mitchell(t, t, t <= 7 ? 4 : 3, 0,
                              "Mitchell " + std::to_string(t) + " stolu, " + std::to_string(t) + " kol")});
  for (int t : {6, 8, 10, 12})
    files.push_back({mitchellName("S", t),
                     mitchell(t, t, t <= 8 ? 4 : 3, t / 2,
                              "Mitchell " + std::to_string(t) + " stolu, " + std::to_string(t - 1) +
                                  " kol, preskok po " + std::to_string(t / 2) + ". kole")});
  for (int t : {4, 6, 8})
    files.push_back({mitchellName("R", t),
                     mitchell(t, t, t == 4 ? 6 : 4, 0,
                              "Mitchell " + std::to_string(t) + " stolu, sdilene krabice u 1. a " + std::to_string(t) +
                                  ". stolu")});
  for (int t = 5; t <= 15; ++t) files.push_back({mitchellName("A", t), arrowSwitch(t)});
  return files;
}

bool isHowell(const std::string& name) { return name.rfind("HOWELL", 0) == 0; }

// One README row: the Howells' same and net over every two pairs, the
// Mitchells' same across and within the lines.
void printRow(const std::string& name, const Movement& m) {
  const talvo::Comparisons c = talvo::compareBoards(m);
  std::string meets = isHowell(name) ? "every other pair once" : "other line, at most once";
  std::printf("| %s | %d | %d | %d | %d | %s | ", name.c_str(), m.tableCount, m.roundCount, m.setCount, m.boardsPerSet,
              meets.c_str());
  if (isHowell(name)) {
    const talvo::Balance b = talvo::balanceOf(c);
    std::printf("%d | %d | %d | %d |\n", b.same.min, b.same.max, b.net.min, b.net.max);
  } else {
    const talvo::LineBalance b = talvo::lineBalanceOf(m, c);
    std::printf("%d | %d | %d | %d |\n", b.crossLine.min, b.crossLine.max, b.withinLine.min, b.withinLine.max);
  }
}

int printFigures(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (talvo::isDescriptionFileName(e.path().filename().string())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string bytes;
    if (!fileio::readWholeFile(text::concat({folder, "/", name}), bytes).ok()) {
      std::fprintf(stderr, "%s: cannot be read\n", name.c_str());
      return 1;
    }
    const talvo::DescriptionRead r = talvo::readDescription(bytes);
    if (!r.ok) {
      std::fprintf(stderr, "%s: %s at line %d\n", name.c_str(), r.error.c_str(), r.line);
      return 1;
    }
    printRow(name, r.movement);
  }
  return 0;
}

int writeLibrary(const std::string& folder) {
  std::vector<talvo::DescriptionSource> sources;
  std::vector<LibraryFile> files = library();
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (LibraryFile& f : files) {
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
    printRow(f.name, m);
  }
  fileio::Status s = fileio::writeWholeFile(folder + "/" + std::string(talvo::kCatalogFileName),
                                            talvo::buildCatalogText(sources).text);
  if (!s.ok()) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return 1;
  }
  return 0;
}

// One search alone, to try another seed or budget.
int searchOnly(char** argv) {
  const auto number = [](const char* arg) { return static_cast<int>(text::wholeNumber(arg).value_or(0)); };
  const int tables = number(argv[2]);
  talvo::library::Budget budget{std::strtoull(argv[4], nullptr, 10), number(argv[5]), {}};
  if (tables < 3 || tables > 10 || budget.restarts < 1) return 1;
  const talvo::library::HowellPlan plan = talvo::library::searchHowell(tables, number(argv[3]), budget);
  std::printf("net %d..%d after %d starts\n", plan.minNet, plan.maxNet, plan.restartsUsed);
  return talvo::library::balancedAsFarAsPossible(plan) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == "--search") return searchOnly(argv);
  if (argc == 3 && std::string(argv[1]) == "--figures") return printFigures(argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: talvo_library FOLDER | --figures FOLDER\n");
    return 1;
  }
  return writeLibrary(argv[1]);
}
