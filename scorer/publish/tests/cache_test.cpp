// The double-dummy cache beside the tournament: its bytes read back, a
// second publication that solves nothing, a damaged cache told and
// rebuilt; and the solver's default threads.
#include <gtest/gtest.h>

#include "scratch_round.hpp"
#include "vyvesit/dd_cache.hpp"

namespace vyvesit::testing {
namespace {

// Given in place of the solver where the cache should answer everything. ADD_FAILURE does not stop
// the function, so it still returns an outcome with an error.
ddsolve::BatchOutcome solverFails(std::span<const ddsolve::BoardDeal> deals) {
  ADD_FAILURE() << "the solver was asked for " << deals.size() << " deals";
  ddsolve::BatchOutcome out;
  out.error = "the solver is not to be called";
  return out;
}

// A deal: card k to hand k % 4.
CachedDeal sample(int shift, char vulnerability, char dealer) {
  // The shift turns the deal round the table: card 3 goes to hand 3 with shift 0 and to hand 0
  // with shift 1. Each hand gets 13 cards either way, so the deal is complete.
  CachedDeal e;
  for (int card = 1; card <= dealcore::kCards; ++card) e.deal.cards.give(card, (card + shift) % 4);
  e.deal.vulnerability = vulnerability;
  e.deal.dealer = dealer;
  // Runs through 0 to 13 and starts again: strain 3, seat 2 gives 14 % 14 = 0. All values stay
  // possible trick counts, and neighbouring places differ, so a swapped strain or seat would show.
  for (size_t s = 0; s < 5; ++s)
    for (size_t seat = 0; seat < 4; ++seat) e.analysis.table.tricks[s][seat] = static_cast<int>((s * 4 + seat) % 14);
  // A negative score exercises the signed field, and the shift makes it differ between entries.
  e.analysis.par.scoreNS = -1430 + shift;
  // Two names of different lengths, both shorter than a slot, so the padding has to come off again
  // on reading.
  e.analysis.par.contracts = {"6NX-EW-1", "7C-N"};
  return e;
}

TEST(DdCache, EntriesReadBackAsWritten) {
  const std::vector<CachedDeal> entries = {sample(0, '-', 'N'), sample(1, 'B', 'W'), sample(2, 'E', 'S')};
  const std::string bytes = writeDdCache(entries);
  // 24 + 3 * 140 = 444 bytes.
  ASSERT_EQ(bytes.size(), kCacheHeaderSize + 3 * kCacheEntrySize);
  const CacheRead r = readDdCache(bytes);
  EXPECT_EQ(r.problem, "");
  // Has to be fatal: the loop below indexes three entries.
  ASSERT_EQ(r.entries.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(cacheKey(r.entries[i].deal), cacheKey(entries[i].deal));
    EXPECT_EQ(r.entries[i].analysis.table, entries[i].analysis.table);
    EXPECT_EQ(r.entries[i].analysis.par.scoreNS, entries[i].analysis.par.scoreNS);
    EXPECT_EQ(r.entries[i].analysis.par.contracts, entries[i].analysis.par.contracts);
  }
  // The key tells deals, vulnerabilities and dealers apart.
  EXPECT_NE(cacheKey(sample(0, '-', 'N').deal), cacheKey(sample(0, 'N', 'N').deal));
  EXPECT_NE(cacheKey(sample(0, '-', 'N').deal), cacheKey(sample(0, '-', 'E').deal));
  EXPECT_NE(cacheKey(sample(0, '-', 'N').deal), cacheKey(sample(1, '-', 'N').deal));
  // A cache without entries is sound, not damaged.
  EXPECT_EQ(readDdCache(writeDdCache({})).problem, "");
}

TEST(DdCache, AnyChangedByteOrCutIsToldAndGivesNoEntries) {
  // Two entries make 24 + 2 * 140 = 304 bytes, and the loop changes each of them in turn, header
  // included.
  const std::string good = writeDdCache(std::vector<CachedDeal>{sample(0, '-', 'N'), sample(3, 'N', 'E')});
  for (size_t at = 0; at < good.size(); ++at) {
    std::string bad = good;
    // Flipping a bit always yields a different byte, so no round of the loop tests an unchanged
    // file.
    bad[at] = static_cast<char>(bad[at] ^ 0x10);
    const CacheRead r = readDdCache(bad);
    EXPECT_NE(r.problem, "") << "byte " << at;
    EXPECT_TRUE(r.entries.empty()) << "byte " << at;
  }
  // The header still announces two deals, but the file is a byte short of them.
  EXPECT_EQ(readDdCache(good.substr(0, good.size() - 1)).problem,
            "is damaged (its size does not fit its number of deals)");
  EXPECT_EQ(readDdCache("").problem, "is no double-dummy cache");
  std::string other = good;
  // Byte 7 is the format version, right after the seven letters of the magic. The checksum covers
  // only the entries, so it still fits.
  other[7] = 2;
  EXPECT_EQ(readDdCache(other).problem, "was written by another version of vyvesit");
}

// The seed files were written by a script of their own from the layout
// the header describes: they read, and write back byte for byte.
TEST(DdCache, FilesWrittenFromTheLayoutReadBack) {
  const fs::path seeds = sourcePath("scorer/publish/fuzz/corpus/dd_cache_fuzz");
  const std::string four = readBytes(seeds / "four_deals");
  const CacheRead r = readDdCache(four);
  EXPECT_EQ(r.problem, "");
  ASSERT_EQ(r.entries.size(), 4u);
  EXPECT_EQ(r.entries[1].deal.vulnerability, 'N');
  EXPECT_EQ(r.entries[3].deal.dealer, 'W');
  // Comparing the bytes also pins the layout: a change made alike in reader and writer would pass
  // the round trip above but fail here.
  EXPECT_EQ(writeDdCache(r.entries), four);
  EXPECT_EQ(readDdCache(readBytes(seeds / "damaged")).problem, "is damaged (its checksum does not match)");
  // Its checksum sound, a byte where the writer leaves none: damage all the same.
  EXPECT_EQ(readDdCache(readBytes(seeds / "padding_not_blank")).problem,
            "is damaged (deal 1 has bytes where none belong)");
}

TEST(DdCache, AParTooLongForAnEntryIsLeftOut) {
  CachedDeal many = sample(0, '-', 'N');
  // One contract more than the ten slots of an entry.
  many.analysis.par.contracts.assign(11, "1C-N");
  CachedDeal longName = sample(1, '-', 'N');
  // Eleven characters, one more than a slot holds.
  longName.analysis.par.contracts = {"7NXX-NESW+0"};
  // The entry that fits stands between the two that do not, so leaving out must neither stop the
  // writing nor upset the count in the header.
  const CacheRead r = readDdCache(writeDdCache(std::vector<CachedDeal>{many, sample(2, '-', 'N'), longName}));
  EXPECT_EQ(r.problem, "");
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(cacheKey(r.entries[0].deal), cacheKey(sample(2, '-', 'N').deal));
}

TEST(DefaultSolverThreads, TheCoresAtMostEightAndWhatMemoryHolds) {
  // The memory one thread is reckoned to need, a quarter above kSolverThreadBytes. Five times this
  // allows five threads, one byte less only four, and even no memory at all leaves one.
  const long long thread = static_cast<long long>(1.25 * kSolverThreadBytes);
  const struct {
    int cores;
    long long available;
    int threads;
  } cases[] = {
      {15, 64LL << 30, 8}, {4, 64LL << 30, 4},  {15, 5 * thread, 5}, {15, 5 * thread - 1, 4},
      {1, 64LL << 30, 1},  {15, thread / 2, 1}, {2, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(defaultSolverThreads(c.cores, c.available), c.threads) << c.cores << " cores, " << c.available;
  // The result without arguments depends on the machine running the test, so only its bounds can
  // be checked.
  EXPECT_GE(defaultSolverThreads(), 1);
  EXPECT_LE(defaultSolverThreads(), kMostDefaultThreads);
}

class Cache : public ScratchRound {
 protected:
  // Takes a plain function pointer, so a lambda passed here cannot capture anything.
  GatherOutcome gatherWith(ddsolve::BatchOutcome (*solve)(std::span<const ddsolve::BoardDeal>)) {
    const fs::path before = fs::current_path();
    // The tournament is named without a folder, so the gathering has to run in the scratch folder.
    // The old folder is restored afterwards for whatever runs next.
    fs::current_path(dir_);
    GatherRequest request;
    request.tournamentFile = kTournament;
    request.date = Date{2026, 12, 23};
    request.threads = 2;
    request.solve = solve;
    GatherOutcome out = gatherRound(request);
    fs::current_path(before);
    return out;
  }
  // Returns void because the fatal ASSERT macros need it. Such a failure leaves only this helper;
  // the calling test goes on.
  static void expectSameAnalyses(const GatherOutcome& a, const GatherOutcome& b) {
    ASSERT_EQ(a.publication.boards.size(), b.publication.boards.size());
    for (size_t i = 0; i < a.publication.boards.size(); ++i) {
      const Board &x = a.publication.boards[i], &y = b.publication.boards[i];
      // Both analyses must be there before the lines below dereference them.
      ASSERT_TRUE(x.analysis && y.analysis) << "board " << x.number;
      EXPECT_EQ(x.analysis->table, y.analysis->table) << "board " << x.number;
      EXPECT_EQ(x.analysis->par.scoreNS, y.analysis->par.scoreNS) << "board " << x.number;
      EXPECT_EQ(x.analysis->par.contracts, y.analysis->par.contracts) << "board " << x.number;
    }
  }
};

TEST_F(Cache, ASecondPublicationSolvesNothingAndADamagedCacheIsRebuilt) {
  scoreRound();
  const GatherOutcome first = gatherWith(ddsolve::analyse);
  ASSERT_EQ(first.failure, GatherFailure::None) << first.message;
  EXPECT_EQ(first.dealsSolved, 14);
  EXPECT_EQ(first.dealsFromCache, 0);
  EXPECT_TRUE(first.warnings.empty());
  const std::string cache = readBytes(dir_ / "DEMO.ddc");
  // 24 + 14 * 140 = 1984 bytes, one entry for each deal of the round.
  ASSERT_EQ(cache.size(), kCacheHeaderSize + 14 * kCacheEntrySize);

  // Every solve fails now: the cache alone gives every table.
  const GatherOutcome second = gatherWith(solverFails);
  ASSERT_EQ(second.failure, GatherFailure::None) << second.message;
  EXPECT_EQ(second.dealsFromCache, 14);
  // Deals taken from the cache count as solved too, hence 14 in both numbers.
  EXPECT_EQ(second.dealsSolved, 14);
  EXPECT_TRUE(second.warnings.empty()) << second.warnings.front();
  expectSameAnalyses(first, second);
  EXPECT_EQ(readBytes(dir_ / "DEMO.ddc"), cache);  // nothing new: not written again

  // One byte changed: told, ignored, solved again and written anew.
  std::string damaged = cache;
  // Byte 17 of the sixth entry is a trick count, as the tricks start at byte 15. Flipping its
  // lowest bit keeps it within 0 to 13, so only the checksum can tell.
  damaged[kCacheHeaderSize + 5 * kCacheEntrySize + 17] ^= 1;
  writeBytes(dir_ / "DEMO.ddc", damaged);
  const GatherOutcome third = gatherWith(ddsolve::analyse);
  ASSERT_EQ(third.warnings.size(), 1u);
  EXPECT_EQ(third.warnings[0],
            "The double-dummy cache DEMO.ddc is damaged (its checksum does not match): it is ignored and written anew");
  // One bad byte costs all 14 entries, not just the one it is in.
  EXPECT_EQ(third.dealsFromCache, 0);
  expectSameAnalyses(first, third);
  // Solving again must give the very same bytes, so the order of the entries has to be the same
  // from run to run.
  EXPECT_EQ(readBytes(dir_ / "DEMO.ddc"), cache);
}

// Deals the cache does not hold yet go to the solver; a failing solver
// leaves only them without analysis.
TEST_F(Cache, OnlyTheDealsNotInTheCacheAreSolved) {
  scoreRound();
  // Fills the cache with the round's 14 deals before one of them is changed.
  ASSERT_EQ(gatherWith(ddsolve::analyse).dealsSolved, 14);
  std::string deals = readBytes(dir_ / kDeals);
  // Board 2 with North's and South's hands exchanged: another deal.
  const std::string board2 = " 2 N E QT3;K6;A52;97543; A4;AT754;K86;JT8; 7652;Q32;QJT9;AQ; KJ98;J98;743;K62; ";
  const size_t at = deals.find(board2);
  ASSERT_NE(at, std::string::npos);
  // The cards are part of the cache key, so the exchanged hands no longer match the stored entry
  // although number, dealer and vulnerability stay.
  deals.replace(at, board2.size(), " 2 N E A4;AT754;K86;JT8; QT3;K6;A52;97543; 7652;Q32;QJT9;AQ; KJ98;J98;743;K62; ");
  writeBytes(dir_ / kDeals, deals);
  const GatherOutcome g = gatherWith([](std::span<const ddsolve::BoardDeal> d) {
    // The 13 unchanged deals must not reach the solver.
    EXPECT_EQ(d.size(), 1u);
    ddsolve::BatchOutcome out;
    out.error = "solver down";
    return out;
  });
  EXPECT_EQ(g.dealsFromCache, 13);
  ASSERT_EQ(g.warnings.size(), 1u) << g.message;
  EXPECT_EQ(g.warnings[0], "solver down: published without double-dummy analysis of the deals not in the cache");
  // Index 1 is board 2, the changed deal; board 1 at index 0 still has its analysis from the
  // cache.
  EXPECT_FALSE(g.publication.boards[1].analysis);
  EXPECT_TRUE(g.publication.boards[0].analysis);
}

}  // namespace
}  // namespace vyvesit::testing
