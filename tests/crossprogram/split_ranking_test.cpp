// A round ranked "by lines" (NS and EW lists) on movements of the library,
// loaded as the scorer loads them, every board played and scored: a
// Howell, whose pairs change direction, is ranked in one list with a note
// in the scorer's report and refused by the publisher's --lists 2; a
// Mitchell whose last round is an arrow switch keeps its two lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "scorer/ranking.hpp"
#include "scorer/results_report.hpp"
#include "scorer_load.hpp"
#include "scratch_round.hpp"
#include "talvo/description.hpp"
#include "talvo/export.hpp"
#include "vyvesit_cli/run.hpp"

namespace {

namespace fs = std::filesystem;

using vyvesit::testing::readBytes;

talvo::Movement libraryMovement(const std::string& name) {
  talvo::DescriptionRead read =
      talvo::readDescription(readBytes(fs::path(SUITE_SOURCE_DIR) / "examples/movements" / name));
  EXPECT_TRUE(read.ok) << name << ": " << read.error;
  return read.movement;
}

// The movement's last round played the other way round: the pairs that
// sat NS sit EW and the other way round.
std::string withArrowSwitchInLastRound(const talvo::Movement& m) {
  std::vector<movefile::Block> blocks = talvo::exportBlocks(m, talvo::RowOrder::FromTop);
  for (movefile::Block& b : blocks)
    for (movefile::SeatingLine& l : b.lines)
      if (l.round == m.roundCount) std::swap(l.north, l.east);
  return movefile::formatMovement(blocks);
}

class SplitRanking : public vyvesit::testing::ScratchRound {
 protected:
  // A one-round pairs tournament with the movement file loaded into its
  // round, a score on every line, scored as "Tisk", "Vysledky" scores it.
  scorer::RoundResults playAndScore(const std::string& movementText) {
    makeTournament(scorer::TournamentKind::Pairs, 1);
    scorer::TravellerStore store(1);
    movefile::ReadResult r = crossprogram::loadIntoScorer(movementText, 1, false, store);
    EXPECT_EQ(r.outcome, movefile::ReadOutcome::Loaded) << r.note;
    for (int board = 1; board <= scorer::kBoardsPerRound; ++board) {
      int k = 0;
      for (scorer::ResultLine& l : store.at(board, 1).lines) {
        if (l.ns == 0) continue;
        ++k;
        // Different scores, so that the pairs' percentages differ.
        l.scoreNS = static_cast<int16_t>(((board * 7 + k * 13) % 9 - 4) * 10 + k);
        l.scoreEW = static_cast<int16_t>(-l.scoreNS);
        l.kindNS = l.kindEW = scorer::ResultKind::Played;
      }
      store.at(board, 1).saved = false;
      EXPECT_TRUE(scorer::flushTraveller(path(kTournament), 1, board, 1, store).ok());
    }
    scoreRound(1);
    return scorer::parseRoundResults(readBytes(scorer::roundResultsFileName(path(kTournament), 1)));
  }

  struct Published {
    int code = -1;
    std::string err;
  };
  Published publish(std::vector<std::string> extra) {
    std::vector<std::string> args = {kTournament, "1", "--html", "round1.html", "--no-analysis", "--threads", "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    std::ostringstream out, err;
    Published p;
    p.code = vyvesit::runVyvesit(args, vyvesit::Date{2027, 1, 5}, out, err);
    p.err = err.str();
    fs::current_path(before);
    return p;
  }
};

TEST_F(SplitRanking, HowellByLinesIsOneListWithANoteAndThePublisherRefusesTwoLists) {
  const scorer::RoundResults results =
      playAndScore(talvo::exportMovementText(libraryMovement("HOWELL4.MDF"), talvo::RowOrder::FromTop));

  // The scorer's report with "Po linkach?" answered A: every pair ranked.
  const scorer::RoundRanking ranking = scorer::rankRound(results, 1, 2);
  ASSERT_EQ(ranking.lists.size(), 1u);
  EXPECT_EQ(ranking.lists[0].size(), 8u);
  EXPECT_EQ(ranking.leftOutOfLists, 7);
  const std::string report = scorer::singleRoundReport(ranking, scorer::ReportStyle{}, nullptr);
  EXPECT_NE(report.find("     Klub\r\n     ====\r\n"
                        "One list: 7 of 8 pairs played under 5/6 of their boards in one direction\r\n"
                        "\r\n"
                        "Rank   No          Pair"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("***"), std::string::npos);
  // Not asked to split: no note, the same list.
  const std::string plain = scorer::singleRoundReport(scorer::rankRound(results, 1, 1), {}, nullptr);
  EXPECT_EQ(plain.find("One list"), std::string::npos);
  EXPECT_EQ(report.substr(report.find("Rank")), plain.substr(plain.find("Rank")));

  const Published two = publish({"--lists", "2"});
  EXPECT_EQ(two.code, vyvesit::kExitUsage);
  EXPECT_EQ(two.err,
            "vyvesit: Round 1 cannot be split into NS and EW lists: 7 of 8 pairs played under five sixths of their "
            "boards in one direction and would be left out of every list (publish it as one list: --lists 1)\n");
  EXPECT_FALSE(fs::exists(dir_ / "round1.html"));
  // Without --lists it is published as the one list it is.
  EXPECT_EQ(publish({}).code, vyvesit::kExitWritten);
  const std::string page = readBytes(dir_ / "round1.html");
  for (int pair = 1; pair <= 8; ++pair)
    EXPECT_NE(page.find("id=\"p" + std::to_string(pair) + "\""), std::string::npos) << pair;
}

TEST_F(SplitRanking, ArrowSwitchMitchellKeepsItsTwoLists) {
  const talvo::Movement mitchell = libraryMovement("MITCH07.MDF");
  const scorer::RoundResults results = playAndScore(withArrowSwitchInLastRound(mitchell));
  // 24 of 28 boards in the home direction: five sixths and more.
  for (const scorer::RoundResultEntry& e : results.entries) {
    if (e.boards == 0) continue;
    EXPECT_EQ(e.boards, 28) << e.number;
    EXPECT_EQ(e.number < 100 ? e.north : e.east, 24) << e.number;
  }

  const scorer::RoundRanking ranking = scorer::rankRound(results, 1, 2);
  EXPECT_EQ(ranking.leftOutOfLists, 0);
  ASSERT_EQ(ranking.lists.size(), 2u);
  EXPECT_EQ(ranking.lists[0].size(), 7u);
  EXPECT_EQ(ranking.lists[1].size(), 7u);
  for (const scorer::RankedCompetitor& c : ranking.lists[0]) EXPECT_LE(c.number, 7);
  for (const scorer::RankedCompetitor& c : ranking.lists[1]) EXPECT_GT(c.number, 100);
  const std::string report = scorer::singleRoundReport(ranking, scorer::ReportStyle{}, nullptr);
  EXPECT_NE(report.find(" *** North *** "), std::string::npos);
  EXPECT_NE(report.find(" *** East *** "), std::string::npos);
  EXPECT_EQ(report.find("One list"), std::string::npos);

  const Published two = publish({"--lists", "2"});
  EXPECT_EQ(two.code, vyvesit::kExitWritten) << two.err;
}

}  // namespace
