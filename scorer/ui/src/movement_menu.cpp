// "Stridani": loading a movement file into the round's travellers, and
// exporting the travellers' seatings as a movement file.
#include <algorithm>
#include <cstring>

#include "fileio/file_names.hpp"
#include "fileio/name_on_disk.hpp"
#include "text/columns.hpp"
#include "fileio/fileio.hpp"
#include "scorer/load_marker.hpp"
#include "scorer/movement_travellers.hpp"
#include "text/concat.hpp"
#include "text/trim.hpp"
#include "text/lines.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

namespace {

const key::KeySet kEsc = key::KeySet({Key::Esc});
// Far more than 20 sections of 40 boards ever need; a larger file is no movement.
constexpr size_t kMaxMovementFile = size_t(64) << 20;

// The start of a load or an export: an open tournament, then the name of
// the movement file; false when there is none or the director cancels.
bool askName(Scorer& app, std::string_view prompt, std::string& name) {
  if (!app.state().loaded) {
    app.forms().messageBox(10, 10, 40, 12, "", "Neni nahrano. Stisknete ESC", kEsc);
    return false;
  }
  app.console().clearWindow();
  app.console().writeLine();
  const Edited<std::string> typed =
      app.forms().editText(prompt, baseName(app.state().fileName) + ".PNU", 20, {Key::Enter, Key::Esc});
  if (typed.key == Key::Esc) return false;
  name = typed.value;
  text::trimSpaces(name);
  if (name.find('.') == std::string::npos) name += ".PNU";
  return true;
}

void loadMovement(Scorer& app) {
  std::string name;
  if (!askName(app, "Nazev souboru stridani : ", name)) return;
  console::Console& con = app.console();
  Forms& forms = app.forms();
  ScorerState& st = app.state();
  // The whole file is read and checked before any traveller changes, so
  // a file that fails part-way leaves the round as it was.
  std::string text;
  if (fileio::Status s = fileio::readWholeFile(fileio::resolveExisting(name), text, kMaxMovementFile); !s.ok()) {
    con.writeLine();
    // The reason on the box's next row, below the message as it stands.
    forms.messageBox(10, 10, 70, 12, "",
                     "Soubor " + name + " nelze otevrit. Stisknete ESC\n" + fileio::screenReadReason(s.error), kEsc);
    return;
  }
  const movefile::ReadOptions options{st.header.sections(), st.header.individual(),
                                      st.header.settings().withoutFirstLineUp()};
  movefile::ReadResult r = movefile::readMovement(text, options, [&](int count) {
    con.gotoXY(1, 5);
    con.write("Nacteno : " + text::num(count, 6));
  });
  if (r.outcome != movefile::ReadOutcome::Loaded) {
    if (!r.note.empty()) forms.errorNote(r.note);
    forms.messageBox(10, 10, 50, 12, "", " Chybny format souboru. Stisknete ESC", kEsc);
    return;
  }
  // The marker is on disk before the first traveller changes and goes
  // only after the last is synced: a load cut short is told at the next start.
  if (fileio::Status m = markLoadStarted(st.fileName, st.currentRound, name); !m.ok()) {
    app.notice("Stridani nenacteno: " + m.message() + ". Stisknete ESC.");
    return;
  }
  applyMovement(r.blocks, options.individual, st.store);
  const int sections = st.store.sections();
  for (int s = 1; s <= sections; ++s)
    for (int b = 1; b <= kBoardsPerRound; ++b) st.store.at(b, s).saved = false;
  // Every traveller written, then one sync for all of them; only then is
  // the load done and its marker removed.  A failure is told once, and
  // the travellers stay unsaved in memory for the next write-back.
  if (!app.flushAll()) return;
  if (fileio::Status m = markLoadFinished(st.fileName); !m.ok()) app.notice(m.message() + ". Stisknete ESC.");
}

void exportMovement(Scorer& app) {
  std::string name;
  if (!askName(app, "Ulozit pod jmenem : ", name)) return;
  console::Console& con = app.console();
  Forms& forms = app.forms();
  ScorerState& st = app.state();
  const std::string path = fileio::resolveExisting(name);
  if (fileio::fileExists(path)) {
    con.writeLine();
    if (!forms.confirmPrompt("Soubor " + name + " jiz exisuje. Prepsat?")) return;
  }
  std::vector<movefile::Block> blocks;
  const int sections = st.store.sections();
  for (int s = 1; s <= sections; ++s)
    for (int b = 1; b <= kBoardsPerRound; ++b) {
      con.gotoXY(1, 7);
      con.write("Sekce : " + std::string(1, static_cast<char>(64 + s)) + " Rozdani: " + text::num(b, 2));
      movefile::Block block = blockFromTraveller(st.store.at(b, s), b, s);
      if (!block.lines.empty()) blocks.push_back(std::move(block));
    }
  // Written whole through a temporary file, so an old file is replaced
  // only by a complete new one.
  const std::string text = movefile::formatMovement(blocks);
  if (fileio::Status s = fileio::writeWholeFile(path, text); !s.ok()) {
    con.writeLine();
    // The reason on the row below, as the load's box gives it.
    forms.messageBox(10, 10, 70, 13, "", "Soubor " + name + " nelze vytvorit. Stisknete ESC\n" + std::strerror(s.error),
                     kEsc);
    return;
  }
  // Said like a printout's note, until the next choice of the menu.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  forms.note().show(kPrintMenuNote, text::concat({"Export stridani: ", lineCount(lines), " do ", path}),
                    NoteLasts::UntilCleared);
}

}  // namespace

void Scorer::movementMenu() {
  int choice = 1;
  for (;;) {
    choice = forms_.menuColumn(10, 4, choice, "Nacteni/Export");
    forms_.note().clear();
    if (choice == 0) return;
    con_.setWindow(2, 6, 78, 23);
    if (choice == 1)
      loadMovement(*this);
    else
      exportMovement(*this);
  }
}

}  // namespace scorer
