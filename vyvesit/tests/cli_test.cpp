// The real program on a scratch copy of the demo tournament: outputs,
// messages and exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "run_program.hpp"
#include "scorer/round_results_file.hpp"

namespace vyvesit::testing {
namespace {

class Vyvesit : public ScratchRound {
 protected:
  RunResult run(const std::vector<std::string>& args) { return runProgram("vyvesit", args, dir_); }
  RunResult publish(std::vector<std::string> extra = {}) {
    // Two solver threads are plenty on a shared machine.
    std::vector<std::string> args = {kTournament,  "1",      "--html",     "round1.html", "--pbn",
                                     "round1.pbn", "--date", "2026-12-23", "--threads",   "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }
  // A new tournament of two rounds with the deal file setting given: in
  // the round, board 1 is played and scored, and its file (named onDisk)
  // holds board 1 of the demo deals.  Returns that file's bytes.
  std::string oneBoardRound(int round, const std::string& setting, const std::string& onDisk) {
    const std::string deals = readBytes(dir_ / kDeals);
    std::string board1 = deals.substr(0, deals.find("\r\n") + 2);
    makeTournament(scorer::TournamentKind::Pairs, 2);
    nameDealFile(setting);
    playBoard(round, 1, {{1, 0, 2, 0, 42}, {3, 0, 4, 0, -5}});
    writeBytes(dir_ / onDisk, board1);
    scoreRound(round);
    return board1;
  }
};

TEST_F(Vyvesit, TheDemoRoundWithItsDealsGivesTheGoldenPageAndExport) {
  scoreRound();
  const std::string tournamentBefore = readBytes(dir_ / kTournament);
  RunResult r = publish();
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, kDemoScoreFlags);
  EXPECT_EQ(r.out,
            "vyvesit: wrote round1.html\nvyvesit: wrote round1.pbn\n"
            "vyvesit: round 1: 14 boards, 14 with hands, 14 analysed double dummy\n");
  expectGolden("demo_round1.html", readBytes(dir_ / "round1.html"));
  expectGolden("demo_round1.pbn", readBytes(dir_ / "round1.pbn"));
  EXPECT_EQ(readBytes(dir_ / kTournament), tournamentBefore);
  // The same page in English, with only its words changed.
  RunResult english = publish({"--lang", "en"});
  ASSERT_EQ(english.code, 0) << english.err;
  // Published again, every deal comes from the cache beside the tournament.
  EXPECT_NE(english.out.find("14 analysed double dummy (14 from DEMO.ddc)\n"), std::string::npos) << english.out;
  expectGolden("demo_round1_en.html", readBytes(dir_ / "round1.html"));
  EXPECT_EQ(readBytes(dir_ / "round1.pbn"), readBytes(goldenPath("demo_round1.pbn")));
}

// An old DOS names file: its page is told and its names stand with their
// Czech letters on the page and without accents in the PBN export.
TEST_F(Vyvesit, ACp852OrKamenickyNamesFileIsDecodedAndSaidSo) {
  scoreRound();
  const struct {
    std::string bytes, told;
  } files[] = {
      {"1 R\x85\xA7i\x9F"
       "ka - Dvo\xFD\xA0k\r\n8 \xE6\x9C"
       "astn\xEC - \xAC"
       "erm\xA0k\r\n",
       "vyvesit: JMENA.TXT is not UTF-8: its names are read as CP852, which puts fewer characters out of place "
       "inside words than Kamenicky (--names-cp kam reads it so)\n"},
      {"1 R\x96\x91i\x87ka - Dvo\xA9\xA0k\r\n8 \x9B\x9F"
       "astn\x98 - \x80"
       "erm\xA0k\r\n",
       "vyvesit: JMENA.TXT is not UTF-8: its names are read as Kamenicky, which puts fewer characters out of place "
       "inside words than CP852 (--names-cp 852 reads it so)\n"},
  };
  for (const auto& f : files) {
    writeBytes(dir_ / "JMENA.TXT", f.bytes);
    RunResult r = publish();
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, f.told + kDemoScoreFlags);
    const std::string html = readBytes(dir_ / "round1.html");
    EXPECT_NE(html.find("<h3>Pár 1: Růžička - Dvořák</h3>"), std::string::npos);
    EXPECT_NE(html.find("<h3>Pár 8: Šťastný - Čermák</h3>"), std::string::npos);
    EXPECT_NE(readBytes(dir_ / "round1.pbn").find("\"Ruzicka - Dvorak\""), std::string::npos);
  }
  // Told the other way, the director gets what he asked for, and the
  // names the page cannot show are named.
  RunResult forced = publish({"--names-cp", "852"});
  EXPECT_EQ(forced.code, 0);
  EXPECT_NE(readBytes(dir_ / "round1.html").find("<h3>Pár 1: RľĹiçka - Dvoęák</h3>"), std::string::npos);
  EXPECT_EQ(forced.err, kDemoScoreFlags);
  writeBytes(dir_ / "JMENA.TXT", "1 Nov\xC3\xA1k\x01\r\n");
  RunResult unreadable = publish();
  EXPECT_EQ(unreadable.err,
            "vyvesit: JMENA.TXT: the name of pair 1 has characters that cannot be read (shown as \"Novák?\")\n" +
                kDemoScoreFlags);
}

// The tournament's name is kept in the scorer's Kamenicky.
TEST_F(Vyvesit, TheTournamentsNameIsReadInKamenicky) {
  scorer::Header h;
  scorer::TravellerStore store;
  ASSERT_TRUE(scorer::loadRound(path(kTournament), h, 1, store).ok());
  h.setName(
      "P\xA9\x9D"
      "bram Ko\x9F");  // "PřÝbram Koť": capitals stay capitals
  ASSERT_TRUE(scorer::saveHeader(path(kTournament), h).ok());
  scoreRound();
  RunResult r = publish();
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(readBytes(dir_ / "round1.html").find("<h1 id=\"top\">PřÝbram Koť</h1>"), std::string::npos);
  EXPECT_NE(readBytes(dir_ / "round1.pbn").find("[Event \"PrYbram Kot\"]"), std::string::npos);
}

TEST_F(Vyvesit, ARoundThatIsNotScoredOrChangedSinceIsRefusedAndNothingIsWritten) {
  RunResult notScored = publish();
  EXPECT_EQ(notScored.code, 2);
  EXPECT_EQ(notScored.err,
            "vyvesit: Round 1 is not scored yet: there is no DEMO.VY1 (score it in rezudid: Tisk, Vysledky)\n");
  scoreRound();
  changeScore(3, 1, 2, 62);
  RunResult changed = publish();
  EXPECT_EQ(changed.code, 2);
  EXPECT_NE(
      changed.err.find("vyvesit: Round 1 was changed after DEMO.VY1 was written (the results file has competitor "),
      std::string::npos)
      << changed.err;
  EXPECT_NE(changed.err.find("): score it again in rezudid\n"), std::string::npos) << changed.err;
  RunResult noRound = run({kTournament, "2", "--html", "x.html"});
  EXPECT_EQ(noRound.code, 2);
  EXPECT_EQ(noRound.err, "vyvesit: Tournament DEMO.LIS has no round 2 (it has 1)\n");
  EXPECT_FALSE(fs::exists(dir_ / "round1.html"));
  EXPECT_FALSE(fs::exists(dir_ / "round1.pbn"));
  EXPECT_FALSE(fs::exists(dir_ / "x.html"));
}

TEST_F(Vyvesit, ARoundWhoseTravellersFailTheScorersChecksNamesTheLine) {
  scoreRound();
  scorer::Header h;
  scorer::TravellerStore store;
  ASSERT_TRUE(scorer::loadRound(path(kTournament), h, 1, store).ok());
  store.at(4, 2).lines[2].kindEW = scorer::ResultKind::None;  // a result on one side only
  store.at(4, 2).saved = false;
  ASSERT_TRUE(scorer::flushTraveller(path(kTournament), 1, 4, 2, store).ok());
  RunResult r = publish();
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err,
            "vyvesit: Round 1 cannot be scored now: board 4, section B, line 3: Chybi vysledek. (correct it in rezudid "
            "and score the round again)\n");
  EXPECT_FALSE(fs::exists(dir_ / "round1.html"));
}

TEST_F(Vyvesit, ALaterRoundReadsItsOwnDealFileAndNamesItsSession) {
  oneBoardRound(2, "KOLO#.ROZ", "KOLO2.ROZ");
  RunResult r = run({kTournament, "2", "--html", "r2.html", "--pbn", "r2.pbn", "--threads", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("round 2: 1 board, 1 with hands, 1 analysed"), std::string::npos) << r.out;
  EXPECT_NE(readBytes(dir_ / "r2.html").find("<p>Kolo 2, "), std::string::npos);
  EXPECT_NE(readBytes(dir_ / "r2.pbn").find("[Round \"2\"]\r\n"), std::string::npos);
  RunResult first = run({kTournament, "1", "--html", "r1.html"});
  EXPECT_EQ(first.code, 2);  // round 1 was never scored
}

// The setting "T#.ROZ" names round 1's file t1.roz on disk.
TEST_F(Vyvesit, ARoundsDealFileInLowerCaseGivesItsHandsAndIsNeverAnOutput) {
  const std::string deal = oneBoardRound(1, "T#.ROZ", "t1.roz");
  RunResult r = run({kTournament, "1", "--html", "r1.html", "--pbn", "r1.pbn", "--threads", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("round 1: 1 board, 1 with hands, 1 analysed"), std::string::npos) << r.out;
  EXPECT_NE(readBytes(dir_ / "r1.pbn")
                .find("[Deal \"N:J32.KQ942.A6.QT9 T874.T.85.J87432 A965.A753.732.K5 KQ.J86.KQJT94.A6\"]"),
            std::string::npos);
  EXPECT_EQ(readBytes(dir_ / "r1.html").find("No hands"), std::string::npos);
  // Under its name on disk it is still never an output.
  RunResult over = run({kTournament, "1", "--pbn", "t1.roz"});
  EXPECT_EQ(over.code, 1);
  EXPECT_EQ(over.err, "vyvesit: t1.roz is the round's deal file: it is never written\n");
  EXPECT_EQ(readBytes(dir_ / "t1.roz"), deal);
}

// A file-size limit fails the page's write like a full disk: told, no
// page and no temporary left, never a kill by SIGXFSZ.
// The temporary adds seven bytes to an output's name, so of the 255 a
// name may have the output's own name takes 248.
TEST_F(Vyvesit, OutputNamesUpToTheLimitTheManPageGives) {
  scoreRound();
  const std::string longest(248, 'x'), tooLong(249, 'y');
  RunResult ok = run({kTournament, "1", "--pbn", longest, "--date", "2026-12-23", "--no-analysis"});
  EXPECT_EQ(ok.code, 0) << ok.err;
  EXPECT_TRUE(fs::exists(dir_ / longest));
  RunResult refused = run({kTournament, "1", "--pbn", tooLong, "--date", "2026-12-23", "--no-analysis"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("File name too long"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists(dir_ / tooLong));
}

TEST_F(Vyvesit, AFileSizeLimitIsToldLikeAFullDisk) {
  scoreRound();
  std::vector<std::string> args = {kTournament, "1", "--html", "round1.html", "--date", "2026-12-23", "--threads", "2"};
  RunResult r = runProgram("vyvesit", args, dir_, 4096);
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("vyvesit: can't write round1.html:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "round1.html"));
  EXPECT_TRUE(fileio::temporariesOf((dir_ / "round1.html").string()).empty());
}

TEST_F(Vyvesit, BadArgumentsAreNamedWithTheUsageAndExitCodeOne) {
  scoreRound();
  const struct {
    std::vector<std::string> args;
    std::string firstLine;
  } cases[] = {
      {{}, "vyvesit: give the tournament file and the round"},
      {{kTournament, "1"}, "vyvesit: nothing to write: give --html FILE, --pbn FILE or both"},
      {{kTournament, "x", "--html", "a.html"}, "vyvesit: the round must be a number from 1, not x"},
      {{kTournament, "0", "--html", "a.html"}, "vyvesit: the round must be a number from 1, not 0"},
      {{kTournament, "1", "--html"}, "vyvesit: --html needs a value"},
      {{kTournament, "1", "--html", "a", "--pbn", "a"}, "vyvesit: --html and --pbn name the same file"},
      {{kTournament, "1", "--html", "a", "--lists", "3"}, "vyvesit: --lists takes 1, 2 or 4, not 3"},
      {{kTournament, "1", "--html", "a", "--date", "23.12.2026"},
       "vyvesit: --date takes a date as 2026-12-23, not 23.12.2026"},
      {{kTournament, "1", "--html", "a", "--date", "2026-02-31"},
       "vyvesit: --date takes a date as 2026-12-23, not 2026-02-31"},
      {{kTournament, "1", "--html", "a", "--date", "2025-02-29"},
       "vyvesit: --date takes a date as 2026-12-23, not 2025-02-29"},
      {{kTournament, "1", "--html", "a", "--date", "2026-04-31"},
       "vyvesit: --date takes a date as 2026-12-23, not 2026-04-31"},
      {{kTournament, "1", "--html", "a", "--date", "2026-12-23x"},
       "vyvesit: --date takes a date as 2026-12-23, not 2026-12-23x"},
      {{kTournament, "1", "--html", "a", "--date", "2026-12"},
       "vyvesit: --date takes a date as 2026-12-23, not 2026-12"},
      {{kTournament, "1", "--html", "a", "--date", "4294969322-12-23"},  // 2026 beyond 32 bits
       "vyvesit: --date takes a date as 2026-12-23, not 4294969322-12-23"},
      {{kTournament, "1", "--html", "a", "--colour"}, "vyvesit: unknown option --colour"},
      {{kTournament, "1", "--usebio", "a", "--usebio", "b"}, "vyvesit: --usebio is given twice"},
      {{kTournament, "1", "--html", "a", "--threads", "0"}, "vyvesit: --threads takes a number from 1 to 256, not 0"},
      {{kTournament, "1", "--html", "a", "--html", "b"}, "vyvesit: --html is given twice"},
      {{kTournament, "1", "--html", "a", "--no-analysis", "--no-analysis"}, "vyvesit: --no-analysis is given twice"},
      {{kTournament, "1", "--pbn", "a", "--threads", "2", "--threads", "2"}, "vyvesit: --threads is given twice"},
      {{kTournament, "1", "--check", "--watch"},
       "vyvesit: --watch publishes again: give --html FILE, --pbn FILE or --usebio FILE"},
      {{kTournament, "--rounds", "1-1", "--html", "a", "--watch"},
       "vyvesit: --watch publishes one round again and again: give it without --rounds"},
  };
  for (const auto& c : cases) {
    RunResult r = run(c.args);
    EXPECT_EQ(r.code, 1) << c.firstLine;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine);
    EXPECT_NE(r.err.find("Usage: vyvesit TOURNAMENT ROUND"), std::string::npos) << c.firstLine;
  }
  // Named without .LIS, as rezudid takes it.
  RunResult bare = run({"DEMO", "1", "--check"});
  EXPECT_EQ(bare.code, 3) << bare.err;
  EXPECT_EQ(bare.out.substr(0, bare.out.find('\n')), "vyvesit: round 1: suspicious scores:");
  RunResult missing = run({"NONE.LIS", "1", "--html", "a.html"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "vyvesit: Can't read tournament file NONE.LIS: open NONE.LIS: No such file or directory\n");
  RunResult help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.substr(0, 31), "Usage: vyvesit TOURNAMENT ROUND");
}

// A director adding --help to a command line gets the help, never a
// publication or an argument error.
TEST_F(Vyvesit, HelpBesideOtherArgumentsAnswersHelpAndWritesNothing) {
  scoreRound();
  const RunResult alone = run({"--help"});
  for (const std::vector<std::string>& args : {std::vector<std::string>{kTournament, "1", "--html", "a.html", "--help"},
                                               {"--help", kTournament},
                                               {"--html", "a.html", "--html", "b.html", "--help"},
                                               {"--colour", "--help"}}) {
    RunResult r = run(args);
    EXPECT_EQ(r.code, 0) << args.back();
    EXPECT_EQ(r.out, alone.out);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_FALSE(fs::exists(dir_ / "a.html"));
}

// A list per seat belongs to an individual, NS and EW lists to pairs:
// the other way round a list would stand empty or players would be left
// out of the ranking.
TEST_F(Vyvesit, DirectionListsThatDoNotFitTheTournamentAreRefused) {
  const struct {
    bool individual;
    const char *refused, *fitting, *message;
  } cases[] = {
      {false, "4", "2",
       "vyvesit: Tournament DEMO.LIS is a pairs tournament: --lists 4 (a list for each seat) is for "
       "individuals, use --lists 2\n"},
      {true, "2", "4",
       "vyvesit: Tournament DEMO.LIS is an individual: --lists 2 (NS and EW) would leave out the players "
       "who sat South and West, use --lists 4\n"},
  };
  for (const auto& c : cases) {
    if (c.individual) {
      makeTournament(scorer::TournamentKind::Individual, 1);
      playBoard(1, 1, {{1, 2, 3, 4, 42}, {5, 6, 7, 8, -5}});
    }
    scoreRound();  // the demo is a pairs tournament
    fs::remove(dir_ / "a.html");
    RunResult r = run({kTournament, "1", "--html", "a.html", "--lists", c.refused, "--threads", "2"});
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_EQ(r.err, c.message);
    EXPECT_FALSE(fs::exists(dir_ / "a.html")) << c.message;
    EXPECT_EQ(run({kTournament, "1", "--html", "a.html", "--lists", c.fitting, "--threads", "2"}).code, 0) << c.message;
  }
}

// What is wrong with a file given as the tournament: a damaged file of
// the director's is told apart from some other file.
TEST_F(Vyvesit, AFileThatIsNoWholeTournamentFileSaysWhy) {
  const std::string whole = readBytes(dir_ / kTournament);
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {whole.substr(0, 30000),
       "shorter than its header says (1 round of 2 sections): the file is damaged or cut short"},
      {whole.substr(0, 100), "shorter than a tournament file's header: not a tournament file"},
      {std::string(593 * 3, '\0'), "its header gives 0 sections: not a tournament file"},
  };
  for (const auto& c : cases) {
    writeBytes(dir_ / "BROKEN.LIS", c.bytes);
    RunResult r = run({"BROKEN.LIS", "1", "--html", "a.html"});
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_EQ(r.err, "vyvesit: Can't read tournament file BROKEN.LIS: " + c.message + "\n");
  }
}

// A write the scorer did not finish (its journal lies beside the file):
// the records may be torn until the scorer opens the file again.
TEST_F(Vyvesit, ATournamentWithAnInterruptedWriteIsLeftToTheScorer) {
  scoreRound();
  const std::string before = readBytes(dir_ / kTournament);
  writeBytes(dir_ / (std::string(kTournament) + "-journal"), "RZJOURNL");
  RunResult r = publish();
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "vyvesit: Can't read tournament file DEMO.LIS: interrupted write; open it in rezudid\n");
  EXPECT_FALSE(fs::exists(dir_ / "round1.html"));
  EXPECT_EQ(readBytes(dir_ / kTournament), before);
  EXPECT_TRUE(fs::exists(dir_ / (std::string(kTournament) + "-journal"))) << "only the scorer puts it right";
}

// A pipe given as the tournament, or under a file the publisher reads, is
// refused by name at once: the publisher never waits on it.
TEST_F(Vyvesit, APipeAmongTheInputsIsRefusedAsNoRegularFile) {
  ASSERT_EQ(::mkfifo((dir_ / "PIPE.LIS").c_str(), 0600), 0);
  RunResult tournament = run({"PIPE.LIS", "1", "--html", "a.html"});
  EXPECT_EQ(tournament.code, 1);
  EXPECT_EQ(tournament.err, "vyvesit: Can't read tournament file PIPE.LIS: not a regular file\n");
  scoreRound();
  const fs::path results = dir_ / "DEMO.VY1";
  fs::remove(results);
  ASSERT_EQ(::mkfifo(results.c_str(), 0600), 0);
  RunResult round = run({kTournament, "1", "--html", "a.html", "--no-analysis"});
  EXPECT_EQ(round.code, 1);
  EXPECT_EQ(round.err, "vyvesit: Can't read round results file DEMO.VY1: open DEMO.VY1: not a regular file\n");
  EXPECT_FALSE(fs::exists(dir_ / "a.html"));
}

// A corrections line the scorer cannot read is left out of the scoring
// by both programs alike; the publisher names it, as "Vysledky" does.
TEST_F(Vyvesit, CorrectionLinesThatCannotBeReadAreNamed) {
  writeBytes(dir_ / "DEMO.kor",
             "Pair Sess  Board Points TScore %       Reason\r\n"
             "  1     1     3    -6    26     0.00  Slow play\r\n"
             "  x\x1b[2J  1\r\n");
  scoreRound();
  RunResult r = run({kTournament, "1", "--html", "a.html", "--no-analysis"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "vyvesit: Corrections file DEMO.kor, line 3 cannot be read and is left out: chybny zapis korekce\n" +
                       kDemoScoreFlags);
  EXPECT_TRUE(fs::exists(dir_ / "a.html"));
}

// An empty or cut round results file is told as damaged, not as a round
// changed since it was scored.
TEST_F(Vyvesit, ADamagedRoundResultsFileIsToldAsDamaged) {
  scoreRound();
  const std::string whole = readBytes(dir_ / "DEMO.VY1");
  const size_t sumLine = whole.rfind("\r\n", whole.size() - 3) + 2;  // "    0" and the sum in 8 columns
  const std::string withoutSum = whole.substr(0, sumLine);
  std::string sum = whole.substr(sumLine + 5, 8);
  sum.erase(0, sum.find_first_not_of(' '));
  ASSERT_NE(sum, "1");
  std::string otherSum = whole;
  otherSum.replace(sumLine + 5, 8, "       1");
  // The stamp of the second line as a day that never was: 31 February.
  const size_t stampAt = whole.find("\r\n") + 2;
  const size_t stampEnd = whole.find("\r\n", stampAt);
  std::string unrealStamp = whole;
  unrealStamp.replace(stampAt, stampEnd - stampAt, "31.2.2026      13:50");
  const struct {
    std::string bytes, why;
  } cases[] = {
      {"", "it is empty"},
      {withoutSum, "it ends before its closing sum line"},
      {whole.substr(0, 200), "it ends before its closing sum line"},
      {otherSum, "its closing sum line gives 1 matchpoints, its lines " + sum},
      {unrealStamp, "its time stamp 31.2.2026      13:50 is no real date and time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    writeBytes(dir_ / "DEMO.VY1", c.bytes);
    fs::remove(dir_ / "a.html");
    RunResult r = run({kTournament, "1", "--html", "a.html", "--no-analysis"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err,
              "vyvesit: Round results file DEMO.VY1 is damaged (" + c.why + "): score round 1 again in rezudid\n");
    EXPECT_FALSE(fs::exists(dir_ / "a.html"));
  }
}

TEST_F(Vyvesit, TheTournamentsOwnFilesAreNeverOutputs) {
  scoreRound();
  ASSERT_EQ(publish().code, 0);  // the double-dummy cache is there too
  for (const char* input : {kTournament, "DEMO.VY1", "JMENA.TXT", kDeals, "DEMO.ddc"}) {
    const std::string before = readBytes(dir_ / input);
    RunResult r = run({kTournament, "1", "--pbn", input});
    EXPECT_EQ(r.code, 1) << input;
    EXPECT_NE(r.err.find("it is never written"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(dir_ / input), before) << input;
  }
  // Before the first analysis the cache is no file yet, and the page named
  // as it would stand where the cache is written.
  fs::remove(dir_ / "DEMO.ddc");
  RunResult r = run({kTournament, "1", "--html", "DEMO.ddc", "--threads", "2"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("it is never written"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "DEMO.ddc"));
}

TEST_F(Vyvesit, WithoutADealFileTheRoundIsPublishedWithoutHands) {
  scoreRound();
  fs::remove(dir_ / kDeals);
  RunResult r = publish();
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "vyvesit: No hands: can't read the deal file DEMO.ROZ\n" + kDemoScoreFlags);
  EXPECT_NE(r.out.find("14 boards, 0 with hands, 0 analysed"), std::string::npos) << r.out;
  const std::string html = readBytes(dir_ / "round1.html");
  EXPECT_NE(html.find("Bez karet: can't read the deal file DEMO.ROZ."), std::string::npos);
  const std::string pbn = readBytes(dir_ / "round1.pbn");
  EXPECT_NE(pbn.find("[Deal \"?\"]\r\n"), std::string::npos);
  EXPECT_EQ(pbn.find("OptimumScore"), std::string::npos);
}

// The round's deal file is found and read as the scorer's deal diagrams
// find and read it.
TEST_F(Vyvesit, TheDealFileIsFoundAndReadAsTheScorerDoes) {
  const std::string deals = readBytes(dir_ / kDeals);
  const struct {
    const char* name;
    std::string setting, bytes;
  } cases[] = {
      {"the setting in other letter case", "demo.roz", deals},
      {"a byte-order mark before board 1", kDeals, "\xEF\xBB\xBF" + deals},
  };
  for (const auto& c : cases) {
    nameDealFile(c.setting);
    writeBytes(dir_ / kDeals, c.bytes);
    scoreRound();
    RunResult r = publish();
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, kDemoScoreFlags) << c.name;
    EXPECT_NE(r.out.find("14 boards, 14 with hands, 14 analysed"), std::string::npos) << c.name << ": " << r.out;
  }
}

// Published after midnight, the results still carry the session's day:
// the day the round was scored, unless --date says otherwise.
TEST_F(Vyvesit, WithoutADateTheRoundCarriesTheDayItWasScored) {
  scoreRound();  // scored on 23 December 2026
  RunResult r = run({kTournament, "1", "--html", "round1.html", "--pbn", "round1.pbn", "--threads", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(readBytes(dir_ / "round1.pbn").find("[Date \"2026.12.23\"]\r\n"), std::string::npos);
  EXPECT_NE(readBytes(dir_ / "round1.html").find("<p>Výsledky, 23.12.2026</p>"), std::string::npos);
  r = run({kTournament, "1", "--pbn", "round1.pbn", "--threads", "2", "--date", "2026-12-20"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(readBytes(dir_ / "round1.pbn").find("[Date \"2026.12.20\"]\r\n"), std::string::npos);
}

// A deal file that is there but cannot be read: the director learns why.
TEST_F(Vyvesit, ADealFileThatCannotBeReadSaysWhy) {
  scoreRound();
  fs::remove(dir_ / kDeals);
  fs::create_directory(dir_ / kDeals);
  RunResult r = publish();
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err,
            "vyvesit: No hands: can't read the deal file DEMO.ROZ: open DEMO.ROZ: Is a directory\n" + kDemoScoreFlags);
}

TEST_F(Vyvesit, ShortAndBrokenDealLinesLeaveOnlyTheirBoardsWithoutHands) {
  scoreRound();
  std::string deals = readBytes(dir_ / kDeals);
  std::vector<std::string> lines;
  for (size_t at = 0; at < deals.size();) {
    size_t end = deals.find("\r\n", at);
    lines.push_back(deals.substr(at, end - at));
    at = end == std::string::npos ? deals.size() : end + 2;
  }
  lines[2][10] = 'x';   // board 3: a card that is no card
  lines[6].resize(40);  // board 7: hands cut off
  lines[8][23] = '2';   // board 9: North's last ";" typed over, the hand out of its columns
  lines.resize(12);     // boards 13 and 14: no lines
  std::string broken;
  for (const std::string& l : lines) broken += l + "\r\n";
  writeBytes(dir_ / kDeals, broken);
  RunResult r = publish();
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err,
            "vyvesit: No hands for boards 3, 7, 9, 13, 14: their lines of DEMO.ROZ are missing or not whole deals\n"
            "vyvesit: Board 9: hand 1 out of its columns\n" +
                kDemoScoreFlags);
  EXPECT_NE(r.out.find("14 boards, 9 with hands, 9 analysed"), std::string::npos) << r.out;
  const std::string html = readBytes(dir_ / "round1.html");
  EXPECT_NE(html.find("Bez karet: line 3 of DEMO.ROZ is not a whole deal."), std::string::npos);
  EXPECT_NE(html.find("Bez karet: DEMO.ROZ has no line 13."), std::string::npos);
  EXPECT_NE(html.find("Bez karet: line 9 of DEMO.ROZ is not a whole deal: hand 1 out of its columns."),
            std::string::npos);
}

}  // namespace
}  // namespace vyvesit::testing
