// The designer end to end on the headless console.
#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "talvo/ui/designer.hpp"

using namespace talvo;
using namespace talvo::ui;

namespace {

// Compared after the blanks at the right are cut off; the three at the left count. With a movement
// loaded, its name stands after the program's name.
const std::string kBanner = "   =================== T A L V O   ==================== ver. 1.42";
const std::string kMenu = "Nacteni    Vytvoreni   Opravy   Prohlizeni   Ulozeni    Export    Tisk    Konec";
const std::string kHint = "Vyberte cinnost pomoci sipek a ENTER nebo prvnim pismenem.";

// For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase empties
// the string. This is what lets blank rows be compared with "".
std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

TEST(Talvo, StartsWithBannerMenuAndBlankSummaryAndEndsOnKonec) {
  console::HeadlessBackend backend("k");
  console::Console con(backend);
  int waits = 0;
  backend.onKeyWait([&](const console::HeadlessBackend& b) {
    ++waits;
    EXPECT_EQ(trimmed(b.line(1)), kBanner);
    EXPECT_EQ(b.line(2).substr(0, 79), kMenu);
    EXPECT_EQ(trimmed(b.line(3)), "");
    EXPECT_EQ(trimmed(b.line(4)), "");
    EXPECT_EQ(trimmed(b.line(24)), kHint);
    EXPECT_EQ(trimmed(b.line(25)), "");
    EXPECT_EQ(b.attrAt(1, 2), console::makeAttr(8, 7));  // Nacteni is the current item
    EXPECT_EQ(b.attrAt(1, 24), console::makeAttr(0, 7));
  });
  EXPECT_EQ(runTalvo(con), 0);
  EXPECT_EQ(waits, 1);  // no question: there is nothing to save
  // A blank screen of 25 lines gives 24 line ends and nothing else, so the program has wiped its
  // screen on the way out.
  EXPECT_EQ(backend.text(), std::string(24, '\n'));
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST(Talvo, EveryMenuItemAnswersAndComesBackToTheMenu) {
  struct Case {
    const char* keys;
    std::string message;
  };
  const std::string later = ": tato cinnost zatim neni k dispozici.";
  // Tisk is reached by wrapping: Left from Nacteni goes to Konec, and a second Left to Tisk.
  const Case cases[] = {
      {"<Right><Right><Enter>", "Stridani neexistuje."},  // Opravy
      {"p", "Stridani neexistuje."},
      {"e", "Stridani neexistuje. Pouzijte [Nacteni] nebo [Tvorba]."},
      {"<Left><Left><Enter>", "Stridani neexistuje. Pouzijte [Nacteni] nebo [Tvorba]."},  // Tisk
  };
  for (const auto& c : cases) {
    console::HeadlessBackend backend(std::string(c.keys) + "<Esc>k");
    console::Console con(backend);
    std::vector<std::string> messages;
    backend.onKeyWait([&](const console::HeadlessBackend& b) { messages.push_back(trimmed(b.line(12))); });
    EXPECT_EQ(runTalvo(con), 0) << c.keys;
    // The frame takes columns 1 and 79 and leaves 77 for the message, padded with blanks;
    // trimmed() has cut column 80. A message longer than 77 would wrap the unsigned subtraction
    // and ask for a huge string.
    std::string shown = "\xBA" + c.message + std::string(77 - c.message.size(), ' ') + "\xBA";
    ASSERT_GE(messages.size(), 3u) << c.keys;
    // One entry is kept per wait, so counting from the end works however many arrows a case plays:
    // the last wait is the menu before k, the one before it the message before Escape.
    EXPECT_EQ(messages[messages.size() - 2], shown) << c.keys;  // waiting for Escape
    EXPECT_EQ(messages.back(), "") << c.keys;                   // the message is gone when the menu is back
    EXPECT_EQ(backend.beeps(), 1) << c.keys;
    EXPECT_EQ(backend.keysLeft(), 0u) << c.keys;
  }
}

// Five keys give five waits. Entry 3 is the screen after a bare Enter, which has to show the
// message of Export again; "Pouzijte" sets it apart from the shorter message of Opravy and
// Prohlizeni.
TEST(Talvo, MenuKeepsTheLastChosenItem) {
  console::HeadlessBackend backend("e<Esc><Enter><Esc>k");
  console::Console con(backend);
  std::vector<std::string> messages;
  backend.onKeyWait([&](const console::HeadlessBackend& b) { messages.push_back(b.line(12)); });
  runTalvo(con);
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_NE(messages[3].find("Stridani neexistuje. Pouzijte"), std::string::npos);
}

// The first script takes the default answer Ne with Enter, the second gives it by letter. The
// third goes through menu, question, refusal, menu and question again, which makes the five
// screens checked below.
TEST(Talvo, KonecWithAnUnsavedMovementAsksTheQuestion) {
  struct Case {
    const char* keys;
    bool saveTried;
  };
  // "Ano" cannot save yet: the menu comes back with the movement kept.
  for (const Case& c : {Case{"k<Enter>", false}, Case{"kn", false}, Case{"ka<Esc>kn", true}}) {
    console::HeadlessBackend backend(c.keys);
    console::Console con(backend);
    Designer designer(con);
    // The movement is filled in directly, without the creation form. The counts expected in the
    // summary are therefore those a new Movement starts with.
    designer.movement().exists = true;
    designer.movement().saved = false;
    designer.movement().fileName = std::string(kUnnamedMovement);
    designer.movement().title = "Mitchell 7 stolu";
    std::vector<std::string> screens;
    backend.onKeyWait([&](const console::HeadlessBackend& b) { screens.push_back(b.text()); });
    EXPECT_EQ(designer.run(), 0) << c.keys;
    ASSERT_GE(screens.size(), 2u);
    EXPECT_NE(screens[0].find("Mitchell 7 stolu"), std::string::npos);
    EXPECT_NE(screens[0].find("  1 stolu,  1 sestav,  2 paru,  1 sad rozdani, 1 rozdani v sade, sekce A"),
              std::string::npos);
    EXPECT_NE(screens[0].find("T A L V O  (Bezejmenne) ===="), std::string::npos);
    EXPECT_NE(screens[1].find("Stridani (Bezejmenne) neni ulozeno. Ulozit?"), std::string::npos) << c.keys;
    // The size is tested first because the scripts answering Ne stop at two screens and have no
    // screens[2]. Comparing with saveTried also checks that no refusal appears for them.
    EXPECT_EQ(screens.size() >= 3 && screens[2].find("nebude ulozeno.") != std::string::npos, c.saveTried) << c.keys;
    if (c.saveTried) {
      ASSERT_EQ(screens.size(), 5u);
      EXPECT_NE(screens[3].find("Mitchell 7 stolu"), std::string::npos) << screens[3];
      EXPECT_NE(screens[4].find("Stridani (Bezejmenne) neni ulozeno. Ulozit?"), std::string::npos);
    }
    EXPECT_EQ(backend.text(), std::string(24, '\n')) << c.keys;
  }
}

// Of the 200 characters 79 are shown and column 80 stays blank; the summary on the next row proves
// that the title did not run over into it.
TEST(Talvo, ALongTitleStaysOnItsRow) {
  console::HeadlessBackend backend("k");
  console::Console con(backend);
  Designer designer(con);
  designer.movement().exists = true;
  designer.movement().title = std::string(200, 'T');
  backend.onKeyWait([](const console::HeadlessBackend& b) {
    EXPECT_EQ(b.line(3), std::string(79, 'T') + " ");
    EXPECT_EQ(b.line(4).substr(0, 10), "  1 stolu,");
  });
  designer.run();
}

// The request arrives at the wait after u. Terminated has to pass through runTalvo to the caller;
// a normal return reaches FAIL.
TEST(Talvo, RequestToEndStopsTheLoop) {
  console::HeadlessBackend backend("u<SIGTERM>");
  console::Console con(backend);
  try {
    runTalvo(con);
    FAIL() << "no Terminated";
  } catch (const console::Terminated& t) {
    // 128 plus the signal number is the shell convention for a process ended by a signal; SIGTERM
    // is 15, so the code is 143.
    EXPECT_EQ(t.exitCode(), 128 + 15);
  }
}

TEST(Talvo, VytvoreniAfterAnoToTheSaveQuestionKeepsTheUnsavedMovement) {
  // The movement has not been validated, so "Ano" cannot save it: the
  // refusal is shown and the menu comes back with the old movement, never
  // a new form over it.
  console::HeadlessBackend backend("va<Esc>kn");
  console::Console con(backend);
  Designer designer(con);
  designer.movement().exists = true;
  designer.movement().saved = false;
  designer.movement().fileName = std::string(kUnnamedMovement);
  designer.movement().title = "Stary nadpis";
  std::vector<std::string> screens;
  backend.onKeyWait([&](const console::HeadlessBackend& b) { screens.push_back(b.text()); });
  EXPECT_EQ(designer.run(), 0);
  // One screen per key: menu, question, refusal, menu with the old title, and the question again
  // after k. A creation form opened after the refusal would take the k and n and break this order.
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_NE(screens[1].find("Stridani (Bezejmenne) neni ulozeno. Ulozit?"), std::string::npos);
  EXPECT_NE(screens[2].find("Stridani neni v poradku, nebude ulozeno."), std::string::npos);
  EXPECT_NE(screens[3].find("Stary nadpis"), std::string::npos);
  EXPECT_EQ(designer.movement().title, "Stary nadpis");
  EXPECT_EQ(backend.keysLeft(), 0u);
}
