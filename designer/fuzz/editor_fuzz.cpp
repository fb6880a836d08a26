// Any keys into "Vytvoreni", "Opravy" and "Prohlizeni", one action after
// another: after every action that ends the movement still holds
// together: counts within their bounds, successors and predecessors
// inverse permutations, every seated competitor's table record naming its
// cell, unique round-1 numbers, and a valid flag that matches a fresh
// validation.  A fatal error may end the program; nothing may crash.
//
// Input: segments of [action byte][length byte][keys...]; key bytes from
// 0xE0 on are extended keys.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <set>
#include <string>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "talvo/ui/actions.hpp"
#include "talvo/ui/designer.hpp"
#include "talvo/validate.hpp"

namespace {

const char* const kExtendedKeys[] = {"<Home>", "<Up>",    "<PgUp>", "<Left>",      "<Right>",      "<End>",
                                     "<Down>", "<PgDn>",  "<Del>",  "<Ctrl+Left>", "<Ctrl+Right>", "<Ctrl+End>",
                                     "<Esc>",  "<Enter>", "<Bksp>", "<Ctrl+N>",    "<Ctrl+Y>",     "<F10>"};

void require(bool ok) {
  if (!ok) __builtin_trap();
}

// "Vytvoreni" may offer to save the movement it replaces, and "Ano" writes
// a description file and the catalog in the current folder; when the keys
// run out the recovery file is written, in the home folder once the
// current one holds no free recovery name.  Every input starts in an empty
// scratch folder that is also the home folder, so nothing is ever written
// where the fuzzer was started (the source tree, in the test script) or in
// the real home.
void workInEmptyScratchFolder() {
  static char name[] = "/tmp/talvo-editor-fuzz-XXXXXX";
  static const bool made = [] {
    if (mkdtemp(name) == nullptr || chdir(name) != 0 || setenv("HOME", name, 1) != 0) return false;
    std::atexit([] { std::filesystem::remove_all(name); });
    return true;
  }();
  require(made);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(name, ec)) std::filesystem::remove_all(entry.path(), ec);
}

std::string keysOf(const uint8_t* data, size_t n) {
  std::string script;
  for (size_t i = 0; i < n; ++i) {
    char hex[8];
    if (data[i] >= 0xE0)
      script += kExtendedKeys[(data[i] - 0xE0) % (sizeof kExtendedKeys / sizeof *kExtendedKeys)];
    else
      script += (std::snprintf(hex, sizeof hex, "<x%02X>", data[i]), hex);
  }
  return script;
}

void checkMovement(const talvo::Movement& m) {
  using namespace talvo;
  if (!m.exists) return;
  require(m.tableCount >= 1 && m.tableCount <= kMaxTables);
  require(m.roundCount >= 1 && m.roundCount <= kMaxRounds);
  require(m.setCount >= 1 && m.setCount <= kMaxSets);
  require(m.boardsPerSet >= 1 && m.setCount * m.boardsPerSet <= kMaxBoardsInForm);
  require(m.competitorCount == competitorCountFor(m.tableCount, m.pairs));
  require(m.sectionLetter >= 'A' && m.sectionLetter <= 'Z');
  for (int i = 1; i <= m.competitorCount; ++i) {
    const int s = m.competitor(i).successor;
    require(s >= 1 && s <= m.competitorCount && m.competitor(s).predecessor == i);
  }
  for (int i = 1; i <= m.setCount; ++i) {
    const int s = m.boardSet(i).successor;
    require(s >= 1 && s <= m.setCount && m.boardSet(s).predecessor == i);
  }
  std::set<int> numbers;
  for (int r = 1; r <= m.roundCount; ++r) {
    // A successor edit may seat a competitor twice in a later round; the
    // movement is then invalid (validation says who), and the table record
    // can name only one of the two tables.
    std::array<int, kMaxCompetitors + 1> seats{};
    for (int t = 1; t <= m.tableCount; ++t)
      for (int who : {int(m.cell(t, r).north), int(m.cell(t, r).east)})
        if (who >= 0 && who <= kMaxCompetitors) ++seats[size_t(who)];
    for (int t = 1; t <= m.tableCount; ++t) {
      const SeatingCell& c = m.cell(t, r);
      require(c.boardSet >= 1 && c.boardSet <= m.setCount);
      for (int who : {int(c.north), int(c.east)}) {
        require(who >= 1 && who <= m.competitorCount);
        require(seats[size_t(who)] > 1 || m.competitor(who).tableInRound[size_t(r - 1)] == t);
        if (seats[size_t(who)] > 1) require(!m.valid);
        if (r == 1) require(numbers.insert(m.competitor(who).number).second);
      }
    }
  }
  Movement copy = m;
  require(validateMovement(copy).empty() == m.valid);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo::ui;
  workInEmptyScratchFolder();
  console::HeadlessBackend backend;
  console::Console con(backend);
  Designer designer(con);
  void (*const actions[])(Designer&) = {newMovement, editMovement, viewRounds};
  size_t i = 0;
  try {
    while (i + 2 <= size) {
      auto action = actions[data[i] % 3];
      const size_t n = std::min<size_t>(data[i + 1], size - i - 2);
      backend.addKeys(keysOf(data + i + 2, n));
      i += 2 + n;
      action(designer);
      checkMovement(designer.movement());
    }
  } catch (const console::Terminated&) {
    // The keys ran out inside an action.
  } catch (const console::ProgramExit&) {
    // A fatal error ended the program.
  }
  return 0;
}
