// The USEBIO 1.2 export: the demo round's bytes, read back by a reader of
// its own against the round results file and the travellers, and well
// formed as xmllint reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "run_program.hpp"
#include "scorer/round_results_file.hpp"
#include "text/columns.hpp"
#include "usebio_reader.hpp"

namespace vyvesit::testing {
namespace {

class Usebio : public ScratchRound {
 protected:
  RunResult run(const std::vector<std::string>& args) { return runProgram("vyvesit", args, dir_); }
  // The fixed date and the analysis left out keep the file's bytes the same from run to run; extra
  // adds the options one test needs.
  RunResult exportRound(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {kTournament, "1",          "--usebio",     "round1.xml",
                                     "--date",    "2026-12-23", "--no-analysis"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }
  XmlElement readBack(const std::string& file = "round1.xml") {
    XmlReader reader(readBytes(dir_ / file));
    XmlElement root = reader.read();
    EXPECT_EQ(reader.error(), "");
    return root;
  }
  // xmllint's verdict: "" when well formed; nullopt when it is not installed.
  std::optional<std::string> xmllint(const std::string& file) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return std::nullopt;
    const std::string out = (dir_ / ".xmllint").string();
    const int rc = std::system(("xmllint --noout '" + (dir_ / file).string() + "' 2>'" + out + "'").c_str());
    return rc == 0 ? std::string() : "xmllint failed: " + readBytes(out);
  }
};

// Fails the test when there is no such child or more than one. The reference points into e, so e
// must outlive it; a missing child gives a static empty element, which lets nested calls go on to
// further checks instead of crashing.
const XmlElement& only(const XmlElement& e, const std::string& name) {
  static const XmlElement none;
  auto found = e.all(name);
  EXPECT_EQ(found.size(), 1u) << name << " in " << e.name;
  return found.empty() ? none : *found.front();
}

TEST_F(Usebio, TheDemoRoundGivesTheGoldenFileAndIsWellFormed) {
  scoreRound();
  RunResult r = exportRound({"--club", "Bridzovy klub Brno", "--club-id", "1234"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, kDemoScoreFlags);
  EXPECT_NE(r.out.find("vyvesit: wrote round1.xml\n"), std::string::npos) << r.out;
  expectGolden("demo_round1.usebio.xml", readBytes(dir_ / "round1.xml"));
  // The skip comes last, when the messages and the golden bytes have already been compared, so
  // without xmllint only its own check is lost.
  if (auto verdict = xmllint("round1.xml"))
    EXPECT_EQ(*verdict, "");
  else
    GTEST_SKIP() << "xmllint (Debian's libxml2-utils) is not installed: the file's form is not checked by it";
}

// Compares the export with two sources: its lines and matchpoints with the travellers loaded and
// scored here, its totals and percentages with the results file. The loops walk the exported file,
// so the counts at the end are what reveal a board or section left out of it.
TEST_F(Usebio, EveryTravellerLineAndTotalComesBack) {
  scoreRound();
  ASSERT_EQ(exportRound().code, 0);
  const XmlElement root = readBack();
  ASSERT_EQ(root.name, "USEBIO");
  EXPECT_EQ(root.attribute("Version"), "1.2");
  const XmlElement& event = only(root, "EVENT");
  EXPECT_EQ(event.attribute("EVENT_TYPE"), "PAIRS");
  EXPECT_EQ(event.value("DATE"), "23/12/2026");
  EXPECT_EQ(event.value("WINNER_TYPE"), "2");  // a Mitchell: NS and EW ranked apart
  EXPECT_EQ(event.value("SESSION_COUNT"), "1");
  EXPECT_EQ(event.value("SECTION_COUNT"), "2");
  EXPECT_EQ(event.value("BOARDS_PLAYED"), "14");

  // The travellers as the tournament file holds them, matchpointed.
  scorer::Header h;
  scorer::TravellerStore store;
  ASSERT_TRUE(scorer::loadRound(path(kTournament), h, 1, store).ok());
  // The fixture copies no DEMO.kor, so the results file was made without corrections too; both
  // scorings must use the same lists to agree.
  scorer::Corrections none;
  ASSERT_FALSE(scorer::scoreRound(store, h.kind(), 1, none).fault);
  const scorer::RoundResults results = scorer::parseRoundResults(readBytes(dir_ / "DEMO.VY1"));

  std::map<int, int> matchpoints, played;  // by pair, from the file read back
  std::map<int, std::string> percentages;
  size_t lines = 0, adjusted = 0;
  const XmlElement& session = only(event, "SESSION");
  for (const XmlElement* section : session.all("SECTION")) {
    // The section letter becomes the store's number: 'B' - 'A' + 1 = 2.
    const int s = section->attribute("SECTION_ID")[0] - 'A' + 1;
    // Starts afresh for each section, so a line naming a pair declared only in the other section
    // fails below.
    std::map<int, const XmlElement*> declared;
    for (const XmlElement* pair : only(*section, "PARTICIPANTS").all("PAIR")) {
      declared[std::stoi(pair->value("PAIR_NUMBER"))] = pair;
      EXPECT_EQ(pair->all("PLAYER").size(), 2u);
    }
    for (const XmlElement* board : section->all("BOARD")) {
      const int b = std::stoi(board->value("BOARD_NUMBER"));
      const int top = store.slot(b).top();
      std::vector<const scorer::ResultLine*> held;
      for (const scorer::ResultLine& l : store.at(b, s).lines)
        if (l.holdsResult()) held.push_back(&l);
      const auto written = board->all("TRAVELLER_LINE");
      // Lines are matched by position, so the export must keep the traveller's order; unequal
      // counts stop here before held is indexed.
      ASSERT_EQ(written.size(), held.size()) << "board " << b << " section " << s;
      for (size_t i = 0; i < written.size(); ++i) {
        const XmlElement& t = *written[i];
        const scorer::ResultLine& l = *held[i];
        const int ns = std::stoi(t.value("NS_PAIR_NUMBER")), ew = std::stoi(t.value("EW_PAIR_NUMBER"));
        EXPECT_EQ(ns, l.ns);
        EXPECT_EQ(ew, l.ew);
        EXPECT_TRUE(declared.count(ns) && declared.count(ew)) << "board " << b << ": " << ns << " or " << ew;
        // Looked up only after count(): operator[] would add a null pointer for an unknown pair,
        // and the loop over declared below would follow it.
        EXPECT_EQ(declared.count(ns) ? declared[ns]->value("DIRECTION") : "", "NS");
        const int mpNS = std::stoi(t.value("NS_MATCH_POINTS")), mpEW = std::stoi(t.value("EW_MATCH_POINTS"));
        EXPECT_EQ(mpNS, l.matchpointsNS);
        EXPECT_EQ(mpEW, l.matchpointsEW);
        // Added up under the pair number alone across the sections, so a number may belong to only
        // one pair of the round.
        matchpoints[ns] += mpNS;
        matchpoints[ew] += mpEW;
        const std::string score = t.value("SCORE");
        if (l.kindNS == scorer::ResultKind::Played) {
          // Scores are stored in tens: 42 is written as 420, -5 as -50.
          EXPECT_EQ(score, std::to_string(l.scoreNS * 10));
          EXPECT_EQ(mpNS + mpEW, top) << "board " << b;
          ++played[ns];
          ++played[ew];
        } else {
          // An adjusted line must carry a five-character code beginning with A in place of points,
          // and it does not count towards BOARDS_PLAYED.
          ++adjusted;
          EXPECT_EQ(score.size(), 5u);
          EXPECT_EQ(score[0], 'A');
          EXPECT_TRUE(t.all("CONTRACT").empty() || t.value("CONTRACT").empty());
        }
        ++lines;
      }
    }
    for (const auto& [n, pair] : declared) {
      EXPECT_EQ(pair->value("BOARDS_PLAYED"), std::to_string(played[n])) << "pair " << n;
      percentages[n] = pair->value("PERCENTAGE");
    }
  }
  EXPECT_GT(adjusted, 0u);  // the demo's adjusted board 5
  size_t inFile = 0;
  for (const scorer::RoundResultEntry& e : results.entries) {
    if (e.number == 0) continue;
    ++inFile;
    // For a pair missing from the export operator[] gives 0 here and "" below, and "" never equals
    // a formatted percentage, so the omission shows.
    EXPECT_EQ(matchpoints[e.number], e.matchpoints) << "pair " << e.number;
    EXPECT_EQ(percentages[e.number], text::formatted("%.2f", e.percentage)) << "pair " << e.number;
  }
  // The other direction: an exported pair that the results file lacks would make the map larger.
  EXPECT_EQ(inFile, matchpoints.size());
  // Counted over the whole store, not just the sections and boards found in the export: one
  // missing there leaves lines smaller.
  size_t held = 0;
  for (int b = 1; b <= scorer::kBoardsPerRound; ++b)
    for (int s = 1; s <= store.sections(); ++s)
      for (const scorer::ResultLine& l : store.at(b, s).lines) held += l.holdsResult();
  EXPECT_EQ(lines, held);
}

TEST_F(Usebio, NamesComeBackWholeAndTiesAreMarked) {
  scoreRound();
  // Pair 1 brings all five characters that the reader knows as entities, pair 7 has one name only,
  // and pair 2 is not listed.
  writeBytes(dir_ / "JMENA.TXT", "1 Novák & <Syn> - O'Brien \"Jr\"\r\n7 Horáček\r\n");
  ASSERT_EQ(exportRound({"--lists", "1", "--club", "Klub & spol.", "--club-id", "7"}).code, 0);
  if (auto verdict = xmllint("round1.xml")) {
    EXPECT_EQ(*verdict, "");
  }
  const XmlElement root = readBack();
  EXPECT_EQ(only(only(root, "CLUB"), "CLUB_NAME").text, "Klub & spol.");
  EXPECT_EQ(only(root, "CLUB").value("CLUB_ID_NUMBER"), "7");
  const XmlElement& event = only(root, "EVENT");
  // One list was asked for, so there is a single ranking: 1 here, against 2 in the test above.
  EXPECT_EQ(event.value("WINNER_TYPE"), "1");
  std::map<int, std::vector<std::string>> names;
  std::vector<std::string> places;
  for (const XmlElement* section : only(event, "SESSION").all("SECTION"))
    for (const XmlElement* pair : only(*section, "PARTICIPANTS").all("PAIR")) {
      for (const XmlElement* player : pair->all("PLAYER"))
        names[std::stoi(pair->value("PAIR_NUMBER"))].push_back(player->value("PLAYER_NAME"));
      places.push_back(pair->value("PLACE"));
    }
  EXPECT_EQ(names[1], (std::vector<std::string>{"Novák & <Syn>", "O'Brien \"Jr\""}));
  EXPECT_EQ(names[7], (std::vector<std::string>{"Horáček", ""}));
  EXPECT_EQ(names[2], (std::vector<std::string>{"", ""}));
  // Pairs 1, 7 and 9 share third place (60.44 %).
  EXPECT_EQ(std::count(places.begin(), places.end(), "3="), 3);
  // One first place over both sections; separate NS and EW lists would each have their own.
  EXPECT_EQ(std::count(places.begin(), places.end(), "1"), 1);
}

// The refusal must come before any output: the page asked for in the same command is not written
// either. The round is scored first, so a missing results file cannot be what ends the program
// with 1.
TEST_F(Usebio, AnIndividualIsRefusedAndNothingIsWritten) {
  makeTournament(scorer::TournamentKind::Individual, 1);
  playBoard(1, 1, {{1, 2, 3, 4, 42}, {5, 6, 7, 8, -5}});
  scoreRound();
  RunResult r = run({kTournament, "1", "--usebio", "round1.xml", "--html", "round1.html", "--no-analysis"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "vyvesit: --usebio is for pairs tournaments: USEBIO's individual events are not written\n");
  EXPECT_FALSE(fs::exists(dir_ / "round1.xml"));
  EXPECT_FALSE(fs::exists(dir_ / "round1.html"));
}

}  // namespace
}  // namespace vyvesit::testing
