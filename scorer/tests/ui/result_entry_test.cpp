// The result entry screen end to end on the headless backend: typing
// whole boards, the adjusted and split forms, shifting, navigation, manual
// competitor numbers, relay beeps and what reaches the file when.
#include <gtest/gtest.h>

#include "scorer/score_entry.hpp"
#include "entry_harness.hpp"

using namespace scorer;
using namespace scorer::testing;

namespace {

constexpr ResultKind P = ResultKind::Played, A60 = ResultKind::Adjusted60, A50 = ResultKind::Adjusted50,
                     A40 = ResultKind::Adjusted40;
const char* kLeave = "<Esc><Esc>A";  // leave the entry screen, then the program

LineResult at(const Traveller& t, int k) { return resultOf(t.lines[static_cast<size_t>(k - 1)]); }
int row(int line) { return line + 4; }

}  // namespace

TEST(ResultEntry, TypesAFullBoardOfTwoSectionsPairs) {
  ScratchFolder tmp;
  makeTournament({}, [](int b, int s, Traveller& t) {
    if (b == 1 && s == 1) t.lines[2].relay = 1;
  });
  writeConfig([](SettingsBlock& b) { b.setBeepAtRelay(true); });
  const std::string sectionA =
      "42<Enter>"         // line 1: 420 for NS
      "<Enter>"           // line 2: the same again
      "*45<Enter>"        // line 3 (relay): minus on, 450 for EW
      "0<Enter>"          // line 4: passed out
      "60%<Enter>"        // line 5: adjusted 60/40
      "55%<Enter>"        // refused: stays on line 6
      "42/-40<Enter>"     // line 6: split score
      "*50%/40%<Enter>";  // line 7: minus off again; 50% and 40%
  const std::string sectionB =
      "<End>"
      "11<Enter><Enter><Enter>"  // lines 1-3: 110 for NS
      "40%<Enter>"               // line 4: 40/60
      "42/x<Enter>"              // refused split: line 5 has no result
      "-5<Enter>"                // line 5: 50 for EW
      "17<Enter>14<Enter>";      // lines 6, 7
  const std::string keys = toEntry() + sectionA + sectionB + kLeave;
  EntryRun r = runEntry(keys);
  ASSERT_EQ(r.code, 0);

  Traveller a = travellerOnDisk("T.LIS", 1, 1, 1);
  EXPECT_EQ(at(a, 1), (LineResult{P, P, 42, -42}));
  EXPECT_EQ(at(a, 2), (LineResult{P, P, 42, -42}));
  EXPECT_EQ(at(a, 3), (LineResult{P, P, -45, 45}));
  EXPECT_EQ(at(a, 4), (LineResult{P, P, 0, 0}));
  EXPECT_EQ(at(a, 5).kindNS, A60);
  EXPECT_EQ(at(a, 5).kindEW, A40);
  EXPECT_EQ(at(a, 6), (LineResult{P, P, 42, -40}));
  EXPECT_EQ(at(a, 7).kindNS, A50);
  EXPECT_EQ(at(a, 7).kindEW, A40);
  EXPECT_FALSE(a.lines[7].holdsResult());
  EXPECT_EQ(a.lines[0].ns, 1);  // the seats stay as the movement made them
  EXPECT_EQ(a.lines[0].ew, 8);

  Traveller b = travellerOnDisk("T.LIS", 1, 1, 2);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(at(b, k), (LineResult{P, P, 11, -11})) << k;
  EXPECT_EQ(at(b, 4).kindNS, A40);
  EXPECT_EQ(at(b, 4).kindEW, A60);
  EXPECT_EQ(at(b, 5), (LineResult{P, P, -5, 5}));
  EXPECT_EQ(at(b, 7), (LineResult{P, P, 14, -14}));

  // The grid as the director saw it before leaving section A.
  std::string grid = shownAfter(r, toEntry() + sectionA);
  EXPECT_EQ(cellText(grid, 1, 1, 30), "  Rozdani  1  Sekce A  Kolo 1 ");
  EXPECT_EQ(cellText(grid, 35, row(1), 7), "  420  ");
  EXPECT_EQ(cellText(grid, 46, row(1), 7), "       ");
  EXPECT_EQ(cellText(grid, 2, row(3), 3), "***");
  EXPECT_EQ(cellText(grid, 46, row(3), 7), "  450  ");
  EXPECT_EQ(cellText(grid, 35, row(4), 7), "   --  ");
  EXPECT_EQ(cellText(grid, 46, row(4), 7), "   --  ");
  EXPECT_EQ(cellText(grid, 35, row(5), 18), "   60%    \xB3   40% ");
  EXPECT_EQ(cellText(grid, 35, row(6), 18), "  420 *   \xB3 -400 *");
  EXPECT_EQ(cellText(grid, 7, row(1), 15), "  1    \xB3  8    ");
  // Minus shows while it is on, and goes with the board.
  EXPECT_EQ(cellText(shownAfter(r, toEntry() + "42<Enter><Enter>*"), 60, 1, 5), "Minus");
  EXPECT_EQ(cellText(shownAfter(r, toEntry() + sectionA + "<End>"), 60, 1, 5), "     ");
  // Beeps: the relay line's field (opened again after "*"), 55%, the refused split.
  EXPECT_EQ(r.beeps, 4);
}

TEST(ResultEntry, ScreenFrameAndHelp) {
  ScratchFolder tmp;
  makeTournament({});
  EntryRun r = runEntry(toEntry() + kLeave);
  std::string s = shownAfter(r, toEntry());
  EXPECT_EQ(cellText(s, 1, 2, 55), "\xDA\xC4\xC4\xC4\xC4\xC2" + std::string(7, '\xC4') + "\xC2" +
                                       std::string(7, '\xC4') + "\xC2" + std::string(11, '\xC4') + "\xC2" +
                                       std::string(10, '\xC4') + "\xC2" + std::string(9, '\xC4') + "\xBF");
  EXPECT_EQ(cellText(s, 1, 3, 55), "\xB3 c. \xB3  NS   \xB3  EW   \xB3 vysledek  \xB3  skoreNS \xB3 skoreEW \xB3");
  EXPECT_EQ(cellText(s, 1, 4, 1), "\xC3");
  EXPECT_EQ(cellText(s, 55, 4, 1), "\xB4");
  EXPECT_EQ(cellText(s, 1, 24, 1), "\xC0");
  EXPECT_EQ(cellText(s, 55, 24, 1), "\xD9");
  EXPECT_EQ(cellText(s, 56, 6, 24), "F2    - smazat s posunem");
  EXPECT_EQ(cellText(s, 56, 23, 22), "Lze jen 40%, 50%, 60%.");
  EXPECT_EQ(cellText(s, 1, 25, 30), "Soubor T.LIS \"Zimni turnaj\"   ");
  EXPECT_EQ(cellText(s, 1, row(19), 6), "\xB3 19 \xB3");
}

TEST(ResultEntry, ShiftingMovesResultsNotSeats) {
  ScratchFolder tmp;
  makeTournament({}, [](int b, int s, Traveller& t) {
    if (b != 1 || s != 1) return;
    for (int k = 1; k <= 8; ++k) setResult(t.lines[static_cast<size_t>(k - 1)], {P, P, int16_t(k), int16_t(-k)});
  });
  // The screen opens on line 9 (the first without a result).
  const std::string keys = toEntry() +
                           "<Up><Up><Up><Up><F2>"  // line 5: 6,7,8 move up
                           "<Down><Ins>"           // line 6: room made, 7 and 8 move down
                           "<Up><F4>"              // line 5: emptied, nothing moves
                           "<Up><Up><Up><Up><F9>"  // line 1 played reversed, then line 2
                           + kLeave;
  EntryRun r = runEntry(keys);
  ASSERT_EQ(r.code, 0);
  Traveller t = travellerOnDisk("T.LIS", 1, 1, 1);
  const int want[] = {1, 2, 3, 4, 0, 0, 7, 8, 0};
  for (int k = 1; k <= 9; ++k) {
    const ResultLine& l = t.lines[static_cast<size_t>(k - 1)];
    EXPECT_EQ(l.holdsResult() ? l.scoreNS : 0, want[k - 1]) << k;
  }
  // Seats of lines 2..7 did not move; line 1 was swapped.
  for (int k = 2; k <= 7; ++k) EXPECT_EQ(t.lines[static_cast<size_t>(k - 1)].ns, k);
  EXPECT_EQ(t.lines[0].ns, 8);
  EXPECT_EQ(t.lines[0].ew, 1);
  std::string grid = shownAfter(r, keys.substr(0, keys.size() - std::string(kLeave).size()));
  EXPECT_EQ(cellText(grid, 7, row(1), 15), "  8    \xB3  1    ");
}

// Bytes 200-218 pasted into the score field are characters the field does
// not take, never F2 (delete), F10 (leave) or Ctrl+PgUp/PgDn (first and
// last board), whose one-byte codes they share.
TEST(ResultEntry, PastedBytesThatShareFunctionKeyCodesAreIgnored) {
  ScratchFolder tmp;
  makeTournament({}, [](int b, int s, Traveller& t) {
    if (b != 1 || s != 1) return;
    for (int k = 1; k <= 3; ++k) setResult(t.lines[static_cast<size_t>(k - 1)], {P, P, int16_t(k), int16_t(-k)});
  });
  // Opens on line 4; Up to line 3, then the pasted bytes, then 42.
  const std::string typed = toEntry() + "<Up><xC9><xD1><xD9><xDA><xC8>42<Enter>";
  EntryRun r = runEntry(typed + kLeave);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.beeps, 0);
  Traveller t = travellerOnDisk("T.LIS", 1, 1, 1);
  EXPECT_EQ(at(t, 1), (LineResult{P, P, 1, -1}));
  EXPECT_EQ(at(t, 2), (LineResult{P, P, 2, -2}));
  EXPECT_EQ(at(t, 3), (LineResult{P, P, 42, -42}));
  EXPECT_EQ(cellText(shownAfter(r, typed), 1, 1, 12), "  Rozdani  1");
}

TEST(ResultEntry, NavigationBeepsAtTheEndsAndFlushesOnLeaving) {
  ScratchFolder tmp;
  makeTournament({});
  const std::string typed = toEntry() +
                            "<PgUp><Home>"  // board 1 and section A: two beeps
                            "42<Enter>";
  const std::string keys = typed +
                           "<PgDn>"
                           "<End><End>"  // to board 2, section B; the second End beeps
                           "<Ctrl+PgDn>"
                           "<F7>"
                           "<Ctrl+PgUp>"
                           "<F8><F6><F5>" +
                           kLeave;  // F6 in B beeps
  bool onDiskWhileOnBoard2 = false, onDiskBeforeLeaving = false;
  const size_t leaveBoard1 = keyCount(typed), onBoard2 = keyCount(typed + "<PgDn>");
  EntryRun r = runEntry(keys, {"T.LIS"}, [&](size_t i, const console::HeadlessBackend&) {
    if (i == leaveBoard1) onDiskBeforeLeaving = travellerOnDisk("T.LIS", 1, 1, 1).lines[0].holdsResult();
    if (i == onBoard2) onDiskWhileOnBoard2 = travellerOnDisk("T.LIS", 1, 1, 1).lines[0].holdsResult();
  });
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(onDiskBeforeLeaving);
  EXPECT_TRUE(onDiskWhileOnBoard2);
  EXPECT_EQ(r.beeps, 4);
  EXPECT_EQ(cellText(shownAfter(r, typed + "<PgDn><End>"), 1, 1, 21), "  Rozdani  2  Sekce B");
  EXPECT_EQ(cellText(shownAfter(r, typed + "<PgDn><End><End><Ctrl+PgDn>"), 1, 1, 12), "  Rozdani 40");
  EXPECT_EQ(cellText(shownAfter(r, typed + "<PgDn><End><End><Ctrl+PgDn><F7>"), 1, 1, 12), "  Rozdani 39");
  EXPECT_EQ(cellText(shownAfter(r, typed + "<PgDn><End><End><Ctrl+PgDn><F7><Ctrl+PgUp>"), 1, 1, 21),
            "  Rozdani  1  Sekce B");
  EXPECT_EQ(cellText(shownAfter(r, typed + "<PgDn><End><End><Ctrl+PgDn><F7><Ctrl+PgUp><F8><F6><F5>"), 1, 1, 21),
            "  Rozdani  2  Sekce A");
}

TEST(ResultEntry, EnterJumpsToTheNextEmptyLineRoundTheTraveller) {
  ScratchFolder tmp;
  makeTournament({}, [](int b, int s, Traveller& t) {
    if (b == 1 && s == 1)
      for (int k : {1, 2, 5}) setResult(t.lines[static_cast<size_t>(k - 1)], {P, P, 10, -10});
  });
  // Opens on line 3; Down to 4 (no result just entered), Enter jumps to 6, then 7;
  // from 19 Enter goes round to 3.
  const std::string keys = toEntry() + "<Down><Enter>33<Enter>";
  EntryRun r = runEntry(keys + "<Ctrl+PgDn><Ctrl+PgUp><Down><Enter>" + kLeave);
  ASSERT_EQ(r.code, 0);
  Traveller t = travellerOnDisk("T.LIS", 1, 1, 1);
  EXPECT_FALSE(t.lines[3].holdsResult());
  EXPECT_EQ(at(t, 6), (LineResult{P, P, 33, -33}));
}

TEST(ResultEntry, ManualMovementAsksForPlayersOfAnIndividual) {
  ScratchFolder tmp;
  makeTournament({.kind = TournamentKind::Individual, .sections = 1, .tables = 0, .automatic = false});
  const std::string keys = toEntry() +
                           " "                                          // board 1: nothing to copy, beep
                           "1<Enter>2<Enter>3<Enter>4<Enter>42<Enter>"  // line 1: players, then the score
                           "5<Enter><Enter>6<Enter><Enter>0<Enter>"     // line 2: no South or West
                           "<PgDn> 17<Enter>"                           // board 2: the players of board 1's line 1
                           "<Ctrl+Left>9<Esc>";                         // a number typed then Esc is not stored
  EntryRun r = runEntry(keys + kLeave);
  ASSERT_EQ(r.code, 0);
  Traveller b1 = travellerOnDisk("T.LIS", 1, 1, 1), b2 = travellerOnDisk("T.LIS", 1, 2, 1);
  const ResultLine& l1 = b1.lines[0];
  EXPECT_EQ((std::array<int, 4>{l1.ns, l1.south, l1.ew, l1.west}), (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(at(b1, 1), (LineResult{P, P, 42, -42}));
  EXPECT_EQ(b1.lines[1].ns, 5);
  EXPECT_EQ(b1.lines[1].ew, 6);
  EXPECT_EQ(b1.lines[1].south, 0);
  EXPECT_EQ(at(b1, 2), (LineResult{P, P, 0, 0}));
  const ResultLine& m = b2.lines[0];
  EXPECT_EQ((std::array<int, 4>{m.ns, m.south, m.ew, m.west}), (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(at(b2, 1), (LineResult{P, P, 17, -17}));
  EXPECT_EQ(b2.lines[1].ns, 0);
  EXPECT_EQ(r.beeps, 1);
  std::string grid = shownAfter(r, toEntry() + " 1<Enter>2<Enter>3<Enter>4<Enter>42<Enter>");
  EXPECT_EQ(cellText(grid, 7, row(1), 15), "  1/  2\xB3  3/  4");
}

TEST(ResultEntry, RelayBeepsOnlyWhenSwitchedOn) {
  for (bool on : {false, true}) {
    ScratchFolder tmp;
    makeTournament({.sections = 1}, [](int, int, Traveller& t) { t.lines[0].relay = 1; });
    writeConfig([&](SettingsBlock& b) { b.setBeepAtRelay(on); });
    EntryRun r = runEntry(toEntry() + "<Up>" + kLeave);  // the field opens twice on line 1
    EXPECT_EQ(r.beeps, on ? 2 + 1 : 1) << on;            // Up on line 1 beeps as well
  }
}

TEST(ResultEntry, EndingTheProgramMidEntryKeepsWhatWasTyped) {
  for (const char* signal : {"<SIGHUP>", "<SIGTERM>"}) {
    ScratchFolder tmp;
    makeTournament({});
    EntryRun r = runEntry(toEntry() + "42<Enter><End>38<Enter>" + signal);
    EXPECT_NE(r.code, 0) << signal;
    EXPECT_EQ(at(travellerOnDisk("T.LIS", 1, 1, 1), 1), (LineResult{P, P, 42, -42})) << signal;
    EXPECT_EQ(at(travellerOnDisk("T.LIS", 1, 1, 2), 1), (LineResult{P, P, 38, -38})) << signal;
  }
}

// A kill or a power cut between two keys loses nothing stored: every
// change to the open traveller is in the file before the next key is read.
TEST(ResultEntry, EveryStoredChangeIsOnDiskBeforeTheNextKey) {
  ScratchFolder tmp;
  makeTournament({});
  struct Step {
    const char* keys;  // typed after the previous steps
    int line;
    LineResult onDisk;
  } steps[] = {
      {"42<Enter>", 1, {P, P, 42, -42}},   {"<Enter>", 2, {P, P, 42, -42}},  // the same again
      {"*45<Enter>", 3, {P, P, -45, 45}},  {"<Up><Ins>", 3, {}},             // line 3 opened up: its result moves down
      {"60%<Enter>", 3, {A60, A40, 0, 0}},
  };
  std::string keys = toEntry();
  std::vector<std::pair<size_t, const Step*>> checks;
  for (const Step& s : steps) {
    keys += s.keys;
    checks.emplace_back(keyCount(keys), &s);
  }
  std::vector<std::string> failures;
  EntryRun r = runEntry(keys + kLeave, {"T.LIS"}, [&](size_t i, const console::HeadlessBackend&) {
    for (auto [at_, step] : checks) {
      if (i != at_) continue;
      const Traveller t = travellerOnDisk("T.LIS", 1, 1, 1);
      const ResultLine& l = t.lines[static_cast<size_t>(step->line - 1)];
      // Scores count only where both sides played (an emptied or adjusted line keeps old score bytes).
      const LineResult got = resultOf(l), want = step->onDisk;
      const bool same = got.kindNS == want.kindNS && got.kindEW == want.kindEW &&
                        (want.kindNS != P || want.kindEW != P || got == want);
      if (!same) failures.push_back(std::string("after ") + step->keys);
    }
  });
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  const Traveller t = travellerOnDisk("T.LIS", 1, 1, 1);
  EXPECT_EQ(at(t, 2), (LineResult{P, P, 42, -42}));
  EXPECT_EQ(at(t, 4), (LineResult{P, P, -45, 45}));
}

TEST(ResultEntry, EnterAfterTheLastLineNeverCopiesOverIt) {
  ScratchFolder tmp;
  makeTournament({.tables = 19}, [](int b, int s, Traveller& t) {
    if (b == 1 && s == 1)
      for (int k = 1; k <= 18; ++k) setResult(t.lines[static_cast<size_t>(k - 1)], {P, P, 10, -10});
  });
  // The screen opens on line 19; 45 is stored there, Down beeps, Enter finds no empty line.
  EntryRun r = runEntry(toEntry() + "45<Enter><Enter>" + kLeave);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(at(travellerOnDisk("T.LIS", 1, 1, 1), 19), (LineResult{P, P, 45, -45}));
  EXPECT_EQ(r.beeps, 1);
}

TEST(ResultEntry, ATravellerThatCannotBeWrittenIsToldAndKept) {
  ScratchFolder tmp;
  makeTournament({});
  const std::string typed = toEntry() + "42<Enter>";
  const size_t storing = keyCount(typed) - 1;
  EntryRun r =
      runEntry(typed + "<Esc><PgDn><Esc><PgUp><Esc><Esc>", {"T.LIS"}, [&](size_t i, const console::HeadlessBackend&) {
        if (i == storing) std::filesystem::remove("T.LIS");  // the file is gone when the result is stored
      });
  EXPECT_TRUE(shownAfter(r, typed).find("listek 1A nebyl zapsan") != std::string::npos) << shownAfter(r, typed);
  // Leaving the board tries again and tells again; back on board 1 the
  // result is still there to be saved later.
  EXPECT_TRUE(shownAfter(r, typed + "<Esc><PgDn>").find("listek 1A nebyl zapsan") != std::string::npos);
  EXPECT_EQ(cellText(shownAfter(r, typed + "<Esc><PgDn><Esc><PgUp>"), 35, row(1), 7), "  420  ");
}

TEST(ResultEntry, FullBoardOfAnIndividualFromTheMovement) {
  ScratchFolder tmp;
  makeTournament({.kind = TournamentKind::Individual, .sections = 1, .tables = 5},
                 [](int b, int, Traveller& t) { t.lines[4].relay = b == 1 ? 1 : 0; });
  writeConfig();  // the defaults: relays beep
  const std::string board = toEntry() + "42<Enter>60%<Enter>42/-40<Enter>0<Enter>*11<Enter>";
  EntryRun r = runEntry(board + "<Up><Up><Up><F4>" + kLeave);  // line 3's split removed again
  ASSERT_EQ(r.code, 0);
  Traveller t = travellerOnDisk("T.LIS", 1, 1, 1);
  EXPECT_EQ(at(t, 1), (LineResult{P, P, 42, -42}));
  EXPECT_EQ(at(t, 2).kindNS, A60);
  EXPECT_FALSE(t.lines[2].holdsResult());
  EXPECT_EQ(at(t, 4), (LineResult{P, P, 0, 0}));
  EXPECT_EQ(at(t, 5), (LineResult{P, P, -11, 11}));
  EXPECT_EQ(t.lines[4].south, 55);
  const std::string grid = shownAfter(r, board);
  EXPECT_EQ(cellText(grid, 2, row(5), 3), "***");
  EXPECT_EQ(cellText(grid, 7, row(5), 15), "  5/ 55\xB3 25/ 75");
  EXPECT_EQ(cellText(grid, 35, row(3), 18), "  420 *   \xB3 -400 *");
  EXPECT_EQ(r.beeps, 3);  // the relay line's field each time it opens: before and after "*", and on the way up
}
