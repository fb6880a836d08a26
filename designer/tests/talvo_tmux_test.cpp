// The real talvo binary in a real terminal: an 80x25 tmux pane of its own,
// the box characters and colours on the screen, and the shell's terminal
// exactly as it was once the program has ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "movement_builders.hpp"
#include "talvo/cards.hpp"
#include "talvo/export.hpp"
#include "tmux_session.hpp"

namespace fs = std::filesystem;
using tmuxtest::readFile;
using tmuxtest::TmuxSession;

namespace {

// For each character of a line captured with its attributes: 'R' where
// it is shown in reverse video, '.' where not.
std::string reverseMarks(const std::string& line) {
  std::string marks;
  bool reverse = false;
  for (size_t i = 0; i < line.size();) {
    // Attribute sequences take no mark. Each has to end in m, since the scan goes on right after
    // it; parameters 1;7 are split into 1 and 7, and the 7 turns reverse on.
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      size_t end = line.find('m', i);
      std::stringstream params(line.substr(i + 2, end - i - 2));
      for (std::string p; std::getline(params, p, ';');) {
        if (p == "7") reverse = true;
        if (p == "0" || p == "27" || p.empty()) reverse = false;
      }
      i = end + 1;
      continue;
    }
    // A frame character such as ═ is the bytes E2 95 90. The last two begin with the bits 10 and
    // are skipped below, so marks stay in step with screen columns.
    marks += reverse ? 'R' : '.';
    // One mark per character, not per byte of its UTF-8 form.
    i += 1;
    while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) ++i;
  }
  return marks;
}

class TalvoInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxtest::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    dir_ = fs::temp_directory_path() / ("talvo-tmux-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    TmuxSession::Options o;
    o.env = {"PS1=$ ", "ENV="};
    session_ = std::make_unique<TmuxSession>("sh", o);
    ASSERT_TRUE(session_->started());
    ASSERT_TRUE(session_->waitUntil([](const std::string& s) { return s.find_first_of("$#") != std::string::npos; }))
        << session_->capture();
  }
  void TearDown() override {
    // The session goes first, since its shell works inside the folder. TearDown also runs after a
    // skip in SetUp, when session_ is null and dir_ still empty.
    session_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  void startTalvo(const std::string& env = "") {
    session_->sendText("cd " + dir_.string() + "; stty -g > before; clear; " + env + " " + std::string(SUITE_BIN_DIR) +
                       "/talvo; echo EXITED-$?");
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor("Vyberte cinnost pomoci sipek a ENTER nebo prvnim pismenem.")) << session_->capture();
  }

  // "Vytvoreni" of a Mitchell without skip: the title typed, then tables,
  // rounds, board sets and boards per set.
  void createMitchell(const std::string& title, const std::vector<const char*>& counts, const std::string& shown) {
    session_->sendText("v" + title);
    session_->sendKeys({"Enter"});
    for (const char* count : counts) {
      session_->sendText(count);
      session_->sendKeys({"Enter"});
    }
    ASSERT_TRUE(session_->waitFor("Uvedte oznaceni sekce")) << session_->capture();
    session_->sendKeys({"Escape"});
    ASSERT_TRUE(session_->waitFor("Bude to Mitchell?")) << session_->capture();
    session_->sendText("a");
    ASSERT_TRUE(session_->waitFor("S preskokem?")) << session_->capture();
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor(shown)) << session_->capture();
  }
  // "Ulozeni" as BEZJMENA.MDF, then "Konec".
  void saveAndEnd() {
    session_->sendText("u");
    ASSERT_TRUE(session_->waitFor("BEZJMENA.MDF")) << session_->capture();
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor("T A L V O  BEZJMENA.MDF")) << session_->capture();
    session_->sendText("k");
    ASSERT_TRUE(session_->waitFor("EXITED-0")) << session_->capture();
  }
  // "Nacteni" of the movements of so many tables, choosing the line shown.
  void loadFromCatalog(const std::string& tables, const std::string& line) {
    session_->sendText("n" + tables);
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor("Pocet sestav :")) << session_->capture();
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor(line)) << session_->capture();
    session_->sendKeys({"Enter"});
    ASSERT_TRUE(session_->waitFor("T A L V O  BEZJMENA.MDF")) << session_->capture();
  }

  // After the program has ended: the shell's terminal is as it was before.
  void expectTerminalRestored() {
    EXPECT_EQ(tmuxtest::shellTerminalProblem(*session_, dir_ / "before", dir_ / "after"), "");
  }

  fs::path dir_;
  std::unique_ptr<TmuxSession> session_;
};

}  // namespace

TEST_F(TalvoInTmux, DrawsBoxesAndColoursAndRestoresTheTerminal) {
  startTalvo();
  EXPECT_EQ(session_->line(1), "   =================== T A L V O   ==================== ver. 1.42");
  EXPECT_EQ(session_->line(2), "Nacteni    Vytvoreni   Opravy   Prohlizeni   Ulozeni    Export    Tisk    Konec");
  std::string coloured = session_->capture(true);
  EXPECT_NE(coloured.find("41m"), std::string::npos) << coloured;  // the menu bar on red
  EXPECT_NE(coloured.find("47m"), std::string::npos) << coloured;  // hint line and current item on grey

  // Cursor keys move along the menu bar; Enter opens the item's message
  // box in its double frame, and Escape takes it away again.
  session_->sendKeys({"Right", "Right", "Right", "Right", "Right", "Left", "Enter"});  // Ulozeni
  ASSERT_TRUE(session_->waitFor("Neni co ukladat.")) << session_->capture();
  EXPECT_EQ(
      session_->line(11), "╔" + [] {
        std::string s;
        for (int i = 0; i < 77; ++i) s += "═";
        return s;
      }() + "╗");
  EXPECT_EQ(session_->line(12).substr(0, std::string("║Neni co ukladat.").size()), "║Neni co ukladat.");
  EXPECT_NE(session_->line(13).find("╝"), std::string::npos) << session_->capture();
  session_->sendKeys({"Escape"});
  ASSERT_TRUE(session_->waitUntil([](const std::string& s) { return s.find("Neni co ukladat") == std::string::npos; }))
      << session_->capture();

  // Konec ends the program with code 0 and gives the shell its terminal back.
  session_->sendText("k");
  ASSERT_TRUE(session_->waitFor("EXITED-0")) << session_->capture();
  expectTerminalRestored();
}

TEST_F(TalvoInTmux, EndsOnSigtermWithTheTerminalRestored) {
  startTalvo();
  session_->sendText("u");  // a message box is open when the signal comes
  ASSERT_TRUE(session_->waitFor("Neni co ukladat.")) << session_->capture();
  // The pane's own process is the shell and talvo is its child, so asking pgrep for that shell's
  // children cannot hit a talvo started elsewhere.
  std::string shell = session_->display("#{pane_pid}");
  tmuxtest::RunResult child = tmuxtest::run({"pgrep", "-P", shell, "talvo"});
  ASSERT_EQ(child.status, 0) << "talvo is not running under the pane's shell";
  tmuxtest::run({"kill", "-TERM", child.out.substr(0, child.out.find('\n'))});
  // 143 is 128 + 15. The shell reports the same number for a program the signal killed outright,
  // so the terminal check that follows is what shows an orderly end.
  ASSERT_TRUE(session_->waitFor("EXITED-143")) << session_->capture();
  expectTerminalRestored();
}

TEST_F(TalvoInTmux, WithoutColoursTheCurrentMenuItemStandsOut) {
  startTalvo("TERM=vt100");
  const std::string items = "Nacteni    Vytvoreni   Opravy";
  // Marks for the menu bar: the second line of the capture, cut to the 29 columns of the first
  // three items.
  auto barMarks = [&] {
    std::string all = session_->capture(true);
    size_t start = all.find('\n') + 1;
    return reverseMarks(all.substr(start, all.find('\n', start) - start)).substr(0, items.size());
  };
  // Only the current item is in reverse video; the others are plain.
  const std::string first = std::string(7, 'R') + std::string(22, '.');
  // Vytvoreni starts after 7 + 4 = 11 columns and is 9 wide; 3 blanks and the 6 letters of Opravy
  // make up the 29.
  const std::string second = std::string(11, '.') + std::string(9, 'R') + std::string(9, '.');
  EXPECT_EQ(barMarks(), first) << session_->capture(true);
  session_->sendKeys({"Right"});
  // Moving along the bar changes no text that waitFor could look for, so poll the marks; the
  // comparison after it reports what was seen if they never match.
  tmuxtest::pollUntil([&] { return barMarks() == second; });
  EXPECT_EQ(barMarks(), second) << session_->capture(true);
  session_->sendText("k");
  ASSERT_TRUE(session_->waitFor("EXITED-0")) << session_->capture();
}

namespace {
// The movement the road below builds, as the core builds it.
talvo::Movement mitchell7() {
  // The first four numbers are those typed into the form below. The title has to equal the typed
  // one too, because the expected files are made from this movement.
  talvo::Movement m = talvo::testing::buildMovement({7, 7, 7, 2, true, 0});
  m.title = "Mitchell 7";
  return m;
}
}  // namespace

TEST_F(TalvoInTmux, CreateViewExportAndPrintBothCards) {
  startTalvo();
  // Types the text, presses the named keys, then waits for text that shows talvo has reached the
  // next state, so that no key lands in the wrong dialog. Either input may be empty.
  auto step = [this](std::string_view keysText, std::initializer_list<std::string_view> keys, const char* waitText) {
    if (!keysText.empty()) session_->sendText(keysText);
    if (keys.size()) session_->sendKeys(keys);
    return session_->waitFor(waitText);
  };
  ASSERT_TRUE(step("v", {}, "Uvedte nazev stridani")) << session_->capture();
  ASSERT_TRUE(step("Mitchell 7", {"Enter"}, "Uvedte pozadovany udaj.")) << session_->capture();
  ASSERT_TRUE(step("7", {"Enter"}, " 7 stolu,")) << session_->capture();
  ASSERT_TRUE(step("7", {"Enter"}, " 7 sestav,")) << session_->capture();
  ASSERT_TRUE(step("7", {"Enter"}, " 7 sad rozdani")) << session_->capture();
  ASSERT_TRUE(step("2", {"Enter"}, "Uvedte oznaceni sekce (A..Z)")) << session_->capture();
  // Escape leaves the section as it stands; the summary below shows it as A.
  ASSERT_TRUE(step("", {"Escape"}, "Bude to Mitchell?")) << session_->capture();
  ASSERT_TRUE(step("a", {}, "S preskokem?")) << session_->capture();
  ASSERT_TRUE(step("", {"Enter"}, "Vyberte cinnost")) << session_->capture();
  EXPECT_EQ(session_->line(4), "  7 stolu,  7 sestav, 14 paru,  7 sad rozdani, 2 rozdani v sade, sekce A");

  ASSERT_TRUE(step("p", {}, "Cislo sestavy:  1")) << session_->capture();
  ASSERT_TRUE(step("", {"Down", "Down"}, "Cislo sestavy:  3")) << session_->capture();
  // With 2 boards in a set, two sets take boards 1 to 4, so the third is 5 and 6.
  EXPECT_EQ(session_->line(7), " 1   1 106    5 -  6");
  ASSERT_TRUE(step("", {"Escape"}, "Vyberte cinnost")) << session_->capture();

  ASSERT_TRUE(step("e", {}, "Kam hraci pisi vysledky?")) << session_->capture();
  // o picks the order from the top, which RowOrder::FromTop matches in the comparison at the end.
  ASSERT_TRUE(step("o", {}, "Chcete toto stridani pripsat")) << session_->capture();
  ASSERT_TRUE(step("", {"Enter"}, "Jmeno souboru")) << session_->capture();
  ASSERT_TRUE(step("", {"Enter"}, "Vyberte cinnost")) << session_->capture();

  ASSERT_TRUE(step("t", {}, "Stolove listky (jinak chodici listky)?")) << session_->capture();
  // This a corresponds to the true passed to makeTableCards below.
  ASSERT_TRUE(step("a", {}, "Kazdy stolovy listek na novou stranku?")) << session_->capture();
  ASSERT_TRUE(step("a", {}, "Jmeno souboru")) << session_->capture();
  ASSERT_TRUE(step("", {"Enter"}, "Vyberte cinnost")) << session_->capture();

  ASSERT_TRUE(step("t", {}, "Stolove listky (jinak chodici listky)?")) << session_->capture();
  // Enter alone takes the other kind, the guide cards; the 3 typed next is the number passed to
  // makeGuideCards.
  ASSERT_TRUE(step("", {"Enter"}, "Pocet vedle sebe:")) << session_->capture();
  ASSERT_TRUE(step("3", {"Enter"}, "Jmeno souboru")) << session_->capture();
  ASSERT_TRUE(step("", {"Enter"}, "Vyberte cinnost")) << session_->capture();

  // Exporting and printing do not count as saving, so Konec still asks.
  ASSERT_TRUE(step("k", {}, "Stridani (Bezejmenne) neni ulozeno. Ulozit?")) << session_->capture();
  ASSERT_TRUE(step("n", {}, "EXITED-0")) << session_->capture();
  expectTerminalRestored();

  EXPECT_EQ(readFile(dir_ / "STRIDANI.PNU"), talvo::exportMovementText(mitchell7(), talvo::RowOrder::FromTop));
  EXPECT_EQ(readFile(dir_ / "LISTKY.DAT"), talvo::makeTableCards(mitchell7(), true).text);
  EXPECT_EQ(readFile(dir_ / "KAM.DAT"), talvo::makeGuideCards(mitchell7(), 3));
}

TEST_F(TalvoInTmux, SigtermInTheFileDialogLeavesNoFile) {
  startTalvo();
  session_->sendText("v");
  ASSERT_TRUE(session_->waitFor("Uvedte nazev stridani")) << session_->capture();
  session_->sendKeys({"Escape"});
  ASSERT_TRUE(session_->waitFor("Bude to Mitchell?")) << session_->capture();
  session_->sendText("a");
  ASSERT_TRUE(session_->waitFor("S preskokem?")) << session_->capture();
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("Vyberte cinnost")) << session_->capture();
  session_->sendText("t");
  ASSERT_TRUE(session_->waitFor("Stolove listky")) << session_->capture();
  session_->sendText("a");
  ASSERT_TRUE(session_->waitFor("Kazdy stolovy listek")) << session_->capture();
  session_->sendText("a");
  ASSERT_TRUE(session_->waitFor("Jmeno souboru")) << session_->capture();
  // The file name prompt is open and unanswered at this point, so no card file has been confirmed
  // when the signal comes.
  std::string shell = session_->display("#{pane_pid}");
  tmuxtest::RunResult child = tmuxtest::run({"pgrep", "-P", shell, "talvo"});
  ASSERT_EQ(child.status, 0);
  tmuxtest::run({"kill", "-TERM", child.out.substr(0, child.out.find('\n'))});
  ASSERT_TRUE(session_->waitFor("EXITED-143")) << session_->capture();
  expectTerminalRestored();
  // No card file and no temporary; the unsaved movement is kept as a recovery file.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "before" || name == "after" || name == "OBNOVA01.MDF") << "left behind: " << name;
  }
  // The loop above would also pass with no recovery file at all, so its presence needs a check of
  // its own.
  EXPECT_TRUE(fs::exists(dir_ / "OBNOVA01.MDF"));
}

// The director's road on the real binary: create a Mitchell, save it, end;
// start again, find it in the catalog by its tables, load it, export it.
TEST_F(TalvoInTmux, SavedMovementIsFoundInTheCatalogAfterARestart) {
  startTalvo();
  ASSERT_NO_FATAL_FAILURE(createMitchell("Mitchell 7", {"7", "7", "7", "2"}, " 7 stolu,  7 sestav"));
  ASSERT_NO_FATAL_FAILURE(saveAndEnd());

  startTalvo();
  ASSERT_NO_FATAL_FAILURE(loadFromCatalog("7", "BEZJMENA.MDF Mitchell 7"));
  session_->sendText("e");
  ASSERT_TRUE(session_->waitFor("Odshora")) << session_->capture();
  session_->sendText("o");
  ASSERT_TRUE(session_->waitFor("Chcete toto stridani pripsat")) << session_->capture();
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("STRIDANI.PNU")) << session_->capture();
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitFor("Vyberte cinnost pomoci sipek")) << session_->capture();
  session_->sendText("k");
  ASSERT_TRUE(session_->waitFor("EXITED-0")) << session_->capture();
  EXPECT_NE(readFile(dir_ / "STRIDANI.PNU").find(" 1 (board)   N    S    E    W Relay Table Round"), std::string::npos);
  EXPECT_NE(readFile(dir_ / "TALVO.CAT").find("BEZJMENA.MDF  P   7   7  Mitchell 7"), std::string::npos);
  expectTerminalRestored();
}

// A title typed with Czech letters is kept in Kamenicky bytes, saved, and
// shown whole in the catalog and on the screen after a restart; a
// character the page lacks (the euro sign) is not taken.
TEST_F(TalvoInTmux, CzechTitleIsKeptWholeAcrossARestart) {
  startTalvo();
  ASSERT_NO_FATAL_FAILURE(createMitchell("Klubový večer€ úterý", {"3", "3", "3", "2"}, "Klubový večer úterý"));
  ASSERT_NO_FATAL_FAILURE(saveAndEnd());
  const std::string saved = readFile(dir_ / "BEZJMENA.MDF");
  EXPECT_EQ(saved.substr(0, saved.find_first_of("\r\n")),
            "Klubov\x98 ve\x87"
            "er \xA3ter\x98");

  startTalvo();
  ASSERT_NO_FATAL_FAILURE(loadFromCatalog("3", "BEZJMENA.MDF Klubový večer úterý"));
  EXPECT_NE(session_->capture().find("Klubový večer úterý"), std::string::npos) << session_->capture();
  session_->sendText("k");
  ASSERT_TRUE(session_->waitFor("EXITED-0")) << session_->capture();
  expectTerminalRestored();
}

// Box-drawing characters whose bytes in the code page are the codes of
// Ctrl+Q Y (187, "╗") and Left (188, "╝") in the key tables: typed into
// the title they are refused, and neither deletes nor moves the cursor.
TEST_F(TalvoInTmux, BoxDrawingCharactersAreNoEditingKeys) {
  startTalvo();
  ASSERT_NO_FATAL_FAILURE(createMitchell("Abc╗╝X", {"3", "3", "3", "2"}, "AbcX"));
  ASSERT_NO_FATAL_FAILURE(saveAndEnd());
  const std::string saved = readFile(dir_ / "BEZJMENA.MDF");
  EXPECT_EQ(saved.substr(0, saved.find_first_of("\r\n")), "AbcX");
  expectTerminalRestored();
}
