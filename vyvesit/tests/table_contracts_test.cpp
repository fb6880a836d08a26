// The tables' contracts (the session's table journal) on the published
// round: the page's traveller, the PBN ScoreTable and the USEBIO lines;
// a round without a journal publishes as before (the demo's golden files).
#include <gtest/gtest.h>

#include "pbn_reader.hpp"
#include "run_program.hpp"

namespace vyvesit::testing {
namespace {

class TableContracts : public ScratchRound {
 protected:
  RunResult publish() {
    return runProgram("vyvesit",
                      {kTournament, "1", "--html", "round1.html", "--pbn", "round1.pbn", "--usebio", "round1.xml",
                       "--date", "2026-12-23", "--no-analysis"},
                      dir_);
  }
};

TEST_F(TableContracts, ShownOnThePageAndWrittenIntoPbnAndUsebio) {
  roundWithTableResults();
  RunResult r = publish();
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("journal"), std::string::npos) << r.err;
  expectGolden("table_contracts.html", readBytes(dir_ / "round1.html"));
  expectGolden("table_contracts.pbn", readBytes(dir_ / "round1.pbn"));
  expectGolden("table_contracts.usebio.xml", readBytes(dir_ / "round1.xml"));
  EXPECT_TRUE(readPbn(readBytes(dir_ / "round1.pbn")).problems.empty());
}

TEST_F(TableContracts, OnlyTheRowsWhoseScoreTheTableGave) {
  roundWithTableResults();
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  ASSERT_EQ(g.publication.boards.size(), 2u);
  const auto& b1 = g.publication.boards[0].rows;
  const auto& b2 = g.publication.boards[1].rows;
  ASSERT_TRUE(b1[0].contract);  // the table's correction, not its first entry
  EXPECT_EQ(b1[0].contract->tricks, 10);
  EXPECT_EQ(scorer::contractText(b1[0].contract->contract), "4S");
  ASSERT_TRUE(b1[1].contract);
  EXPECT_FALSE(b1[2].contract);  // the director kept the typed -50
  ASSERT_TRUE(b2[0].contract);
  EXPECT_EQ(b2[0].contract->declarer, 'S');
  ASSERT_TRUE(b2[1].contract);
  EXPECT_EQ(b2[1].contract->contract.kind, scorer::TableContract::Kind::PassedOut);
  EXPECT_FALSE(b2[2].contract);  // a score typed directly has no contract
}

TEST_F(TableContracts, ADamagedJournalIsToldAndPublishesWithoutThem) {
  roundWithTableResults();
  std::string bytes = readBytes(dir_ / "DEMO.T1");
  bytes[bytes.find("4H")] = '5';  // that line's check sum no longer holds; lines follow it
  writeBytes(dir_ / "DEMO.T1", bytes);
  RunResult r = publish();
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("DEMO.T1: line 5 is damaged (its check sum does not match): published without the "
                       "tables' contracts"),
            std::string::npos)
      << r.err;
  const std::string withJournalDamaged = readBytes(dir_ / "round1.pbn");
  fs::remove(dir_ / "DEMO.T1");
  ASSERT_EQ(publish().code, 0);
  EXPECT_EQ(withJournalDamaged, readBytes(dir_ / "round1.pbn"));
  EXPECT_EQ(withJournalDamaged.find("Contract\\4R"), std::string::npos);
}

}  // namespace
}  // namespace vyvesit::testing
