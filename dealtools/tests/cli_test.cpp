// End to end on the real programs: arguments, files, exit codes and the
// exact texts on standard output and standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "deal_generator.hpp"
#include "text/concat.hpp"

namespace fs = std::filesystem;

namespace {

// What one child run left behind: its exit status and everything it wrote on the two standard
// streams.
struct Result {
  // Not a status a child can end with, so a Result that run() never filled matches no expected
  // code.
  int code = -1;
  std::string out, err;
};

// Binary mode keeps "\r\n" and NUL bytes as they are, which the byte-for-byte comparisons need. A
// file that cannot be opened reads as an empty string, just like an empty file.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. Writing into an existing file leaves its permission bits alone, so a
// test that needs certain bits sets them after this call.
void spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class Programs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dealtools_cli_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path path(const std::string& name) const { return dir_ / name; }

  // Files of the test folder whose names begin with name + "." (a
  // temporary of the output name), apart from the ones listed.
  std::vector<std::string> leftovers(const std::string& name, const std::vector<std::string>& expected = {}) const {
    // The added dot leaves the output itself out: for "out.txt", a file "out.txt.abc" is found and
    // "out.txt" is not.
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      // rfind with position 0 can match only at the start of the name, so this is a prefix test.
      if (n.rfind(name + ".", 0) == 0 && std::find(expected.begin(), expected.end(), n) == expected.end())
        found.push_back(n);
    }
    return found;
  }

  bool asOrdinaryUser_ = false;
  static constexpr uid_t kOrdinaryUser = 65534;

  // The program as run: the build's own, or for the ordinary user a copy
  // in the test folder, since a checkout in a folder only its owner may
  // enter (a 0700 home) keeps the build out of the ordinary user's reach.
  std::string programPath(const std::string& program) const {
    std::string built = std::string(SUITE_BIN_DIR) + "/" + program;
    if (!asOrdinaryUser_ || ::geteuid() != 0) return built;
    const fs::path copy = dir_ / ".programs" / program;
    std::error_code ec;
    fs::create_directories(copy.parent_path(), ec);
    fs::copy_file(built, copy, fs::copy_options::overwrite_existing, ec);
    fs::permissions(copy.parent_path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    ec);
    return copy.string();
  }

  // Whether the ordinary user can run the copy of program (a test folder
  // under a TMPDIR of root's own, or on a noexec mount, cannot be).
  bool ordinaryUserCanRun(const std::string& program) const {
    const std::string exe = programPath(program);
    pid_t pid = ::fork();
    if (pid == 0) {
      if (::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0) ::_exit(2);
      ::_exit(::access(exe.c_str(), X_OK) == 0 && ::access(dir_.c_str(), W_OK | X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // Runs a program of the suite in the test folder, with a file-size
  // limit (as "ulimit -f" sets) when fileSizeLimit is not 0.
  Result run(const std::string& program, const std::vector<std::string>& args, rlim_t fileSizeLimit = 0) {
    const fs::path outFile = dir_ / ".stdout", errFile = dir_ / ".stderr";
    std::string exe = programPath(program);
    pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(126);
      if (fileSizeLimit != 0) {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
      }
      // Permissions are tested as an ordinary user would meet them.
      if (asOrdinaryUser_ && ::geteuid() == 0 && (::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0))
        ::_exit(126);
      int o = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(o, 1);
      ::dup2(e, 2);
      std::vector<char*> argv{exe.data()};
      std::vector<std::string> copy = args;
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(exe.c_str(), argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return r;
  }

  std::string fiveDeals() const { return slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/five_deals.roz"); }

  fs::path dir_;
};

// Stands before messages about files that cannot be opened. The messages about an unknown option
// or a failed write come without it.
const std::string kBanner = "TESSARON, version 1.1\n";
// Melvorin's texts start with a line break and do not end with one, so the expected standard error
// is built by simply appending messages to this.
const std::string kMelvorin = "\nDeals convertor MELVORIN, v. 1.0";
const std::string kMelvorinUsage =
    "\n\nCommand line:  melvorin D|R infile outfile [option]"
    "\n  D: ROZ -> DUP   options: from       - first board number"
    "\n                           to         - last board number"
    "\n                           duplicates - # of copies"
    "\n                           stop-card  - Y/N"
    "\n  e.g.: melvorin D deals.roz deals.dup 1 33 2 n"
    "\n\n  R: DUP -> ROZ   options: from       - first board number"
    "\n                           to         - last board number";

std::string tessaronUsage() { return slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/tessaron_usage.txt"); }

}  // namespace

// Refused arguments must give code 1 with their message on standard output, and must leave an
// existing output file untouched.
TEST_F(Programs, TessaronUsageAndArgumentErrors) {
  EXPECT_EQ(run("tessaron", {}).out, tessaronUsage());
  // in.roz does not exist yet at this point, so code 0 shows that a lone argument is not treated
  // as an input that failed to open.
  EXPECT_EQ(run("tessaron", {"in.roz"}).code, 0);
  spit(path("in.roz"), fiveDeals());
  spit(path("old.txt"), "old");
  // 0 and 17 lie just outside the range. 65540 is 65536 + 4 and would pass as 4 if cut to 16 bits;
  // the last value does not fit in 64 bits either.
  for (std::string width : {"0", "17", "4a", "-3", "", "65540", "99999999999999999999"}) {
    SCOPED_TRACE(width);
    Result r = run("tessaron", {"in.roz", "old.txt", width});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, tessaronUsage() + "\n*** ERROR: Wrong number of deals per line (1 .. 16): " + width + "\n");
    EXPECT_EQ(slurp(path("old.txt")), "old");  // a refused run leaves the output as it was
  }
  // The width is valid here, so the fourth argument is what gets refused, this time without the
  // usage text.
  Result opt = run("tessaron", {"in.roz", "old.txt", "4", "x"});
  EXPECT_EQ(opt.code, 1);
  EXPECT_EQ(opt.out, "*** ERROR: Unknown option: x\n");
  EXPECT_EQ(slurp(path("old.txt")), "old");
  EXPECT_EQ(leftovers("old.txt"), std::vector<std::string>{});
}

TEST_F(Programs, TessaronWithDdAddsTheDoubleDummyTableUnderEachDiagram) {
  // The five usage deals, a deal where each hand holds one suit, and a
  // line that is no whole deal: its diagram stands, its table says why.
  const std::string all = "AKQJT98765432";
  spit(path("in.roz"), fiveDeals() + " 6 - E " + all + ";;;; ;;" + all + ";; ;;;" + all + "; ;" + all + ";;; \r\n" +
                           " 7 - S AKQ;;;; ;;;; ;;;; ;;;;\r\n");
  Result r = run("tessaron", {"--dd", "in.roz", "out.txt", "4", "i"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(slurp(path("out.txt")),
            slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/seven_deals_dd_row4.txt"));
  // Without the option the output is the specified one, byte for byte.
  spit(path("five.roz"), fiveDeals());
  EXPECT_EQ(run("tessaron", {"five.roz", "plain.txt"}).code, 0);
  EXPECT_EQ(slurp(path("plain.txt")), slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/five_deals_row4.txt"));
  // The option keeps the other arguments' meaning and checks.
  Result usage = run("tessaron", {"--dd"});
  EXPECT_EQ(usage.out, tessaronUsage());
  Result width = run("tessaron", {"--dd", "in.roz", "out.txt", "17"});
  EXPECT_EQ(width.code, 1);
  EXPECT_EQ(width.out, tessaronUsage() + "\n*** ERROR: Wrong number of deals per line (1 .. 16): 17\n");
}

// An input that cannot be opened is reported right after the banner, an output with an empty line
// between. The system's reason follows on its own line in both cases.
TEST_F(Programs, TessaronFileErrors) {
  Result missing = run("tessaron", {"none.roz", "out.txt"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, kBanner + "*** ERROR: Can't open input file none.roz\nNo such file or directory\n");
  // On Linux a folder can be opened for reading and fails only when read, yet the program must
  // report it as an input it cannot open.
  fs::create_directory(path("folder"));
  Result folder = run("tessaron", {"folder", "out.txt"});
  EXPECT_EQ(folder.code, 1);
  EXPECT_EQ(folder.out, kBanner + "*** ERROR: Can't open input file folder\nIs a directory\n");
  spit(path("in.roz"), fiveDeals());
  Result noDir = run("tessaron", {"in.roz", "nowhere/out.txt"});
  EXPECT_EQ(noDir.code, 1);
  EXPECT_EQ(noDir.out, kBanner + "\n*** ERROR: Can't open output file nowhere/out.txt\nNo such file or directory\n");
  Result toFolder = run("tessaron", {"in.roz", "folder"});
  EXPECT_EQ(toFolder.out, kBanner + "\n*** ERROR: Can't open output file folder\nIs a directory\n");
  // The first two runs named out.txt but failed on their input, so no output may have been created
  // for them.
  EXPECT_FALSE(fs::exists(path("out.txt")));
}

// The temporary adds seven bytes to the output's name, so of the 255 a
// name may have the output's own name takes 248.
TEST_F(Programs, OutputNamesUpToTheLimitTheManPagesGive) {
  spit(path("in.roz"), fiveDeals());
  const std::string longest(248, 'x'), tooLong(249, 'y');
  struct Case {
    const char* program;
    std::vector<std::string> before;
    std::string refused;
  } cases[] = {{"tessaron", {"in.roz"}, "*** ERROR: Can't open output file " + tooLong + "\nFile name too long\n"},
               {"melvorin", {"D", "in.roz"}, "\nCannot open output file " + tooLong + "\nFile name too long"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    std::vector<std::string> ok = c.before, refused = c.before;
    ok.push_back(longest);
    refused.push_back(tooLong);
    EXPECT_EQ(run(c.program, ok).code, 0);
    EXPECT_TRUE(fs::exists(path(longest)));
    fs::remove(path(longest));
    Result r = run(c.program, refused);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE((r.out + r.err).find(c.refused), std::string::npos) << r.out << r.err;
    EXPECT_EQ(leftovers(tooLong), std::vector<std::string>{});
  }
}

TEST_F(Programs, TessaronWritesTheDiagrams) {
  spit(path("in.roz"), fiveDeals());
  Result r = run("tessaron", {"in.roz", "out.txt"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(slurp(path("out.txt")), slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/five_deals_row4.txt"));
  for (std::string option : {"i", "I"}) EXPECT_EQ(run("tessaron", {"in.roz", "out2.txt", "2", option}).code, 0);
}

// An empty input is told, and the output of an earlier run is kept.
TEST_F(Programs, AnEmptyInputIsToldAndTheOldOutputKept) {
  spit(path("empty.roz"), "");
  spit(path("empty.dup"), "");
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string out, err;
  } cases[] = {
      {"tessaron", {"empty.roz", "old.txt"}, kBanner + "*** ERROR: no deal in empty.roz\n", ""},
      {"tessaron", {"--dd", "empty.roz", "old.txt"}, kBanner + "*** ERROR: no deal in empty.roz\n", ""},
      {"melvorin", {"D", "empty.roz", "old.txt"}, "", kMelvorin + "\nno deal in empty.roz"},
      {"melvorin", {"R", "empty.dup", "old.txt"}, "", kMelvorin + "\nno deal in empty.dup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    spit(path("old.txt"), "the director's old output");
    Result r = run(c.program, c.args);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(slurp(path("old.txt")), "the director's old output");
    EXPECT_EQ(leftovers("old.txt"), std::vector<std::string>{});
  }
}

TEST_F(Programs, TessaronSurvivesHostileInput) {
  // The explicit length 5 is needed because a plain C string would end at the first NUL. The three
  // lines are the long run of Q, the NUL line ended by a bare "\n", and " 1".
  std::string hostile = std::string(100000, 'Q') + "\r\n" + std::string("\0\0\0;\n", 5) + " 1" + "\r\n";
  spit(path("bad.roz"), hostile);
  Result r = run("tessaron", {"bad.roz", "bad.txt", "16"});
  EXPECT_EQ(r.code, 0);
  // Three lines, three deals in one row.
  std::string text = slurp(path("bad.txt"));
  // With 16 deals per row all three diagrams share one row, so their top borders must follow each
  // other on the same line.
  EXPECT_NE(text.find("+--S------------------------------++--S------------------------------++--S"), std::string::npos);
  EXPECT_NE(r.out.find("*** WARNING: Too crazy board  QQ\n"), std::string::npos);
}

// Control bytes of a damaged deal file (an ESC sequence as the board
// number, in a holding) never reach the terminal or the output as they are.
TEST_F(Programs, TessaronShowsControlBytesOfTheFileAsQuestionMarks) {
  std::string line = slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/five_deals.roz");
  line = line.substr(0, line.find('\n') + 1);
  line[0] = '\x1b';
  line[1] = '\x07';
  line[line.find(';') - 1] = '\x1b';  // a card of North's spades
  spit(path("bad.roz"), line);
  Result r = run("tessaron", {"bad.roz", "bad.txt"});
  const std::string text = slurp(path("bad.txt"));
  for (const std::string& shown : {r.out, text}) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](char c) {
                              return (static_cast<unsigned char>(c) < 32 || c == 127) && c != '\r' && c != '\n';
                            }),
              0);
    EXPECT_NE(shown.find("??"), std::string::npos);
  }
  EXPECT_NE(text.find("| DEAL??     T976? "), std::string::npos) << text;
  EXPECT_NE(r.out.find("*** WARNING Board  ??: "), std::string::npos) << r.out;
}

TEST_F(Programs, MelvorinArgumentErrors) {
  spit(path("in.roz"), fiveDeals());
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{}, kMelvorinUsage},
      {{"D", "in.roz"}, kMelvorinUsage},
      {{"DD", "in.roz", "out.dup"}, "\nUnknown mode: DD"},
      {{"x", "in.roz", "out.dup"}, "\nUnknown mode: x"},
      {{"D", "none.roz", "out.dup"}, "\nCannot open input file none.roz\nNo such file or directory"},
      {{"D", "in.roz", "nowhere/out.dup"}, "\nCannot open output file nowhere/out.dup\nNo such file or directory"},
      {{"D", "in.roz", "out.dup", "0"}, "\nWrong first board number: 0"},
      {{"D", "in.roz", "out.dup", "65537"}, "\nWrong first board number: 65537"},
      {{"D", "in.roz", "out.dup", "100"}, "\nWrong first board number: 100"},
      {{"D", "in.roz", "out.dup", "5", "3"}, "\nWrong last  board number: 3"},
      {{"D", "in.roz", "out.dup", "1", "65536"}, "\nWrong last  board number: 65536"},
      {{"R", "in.roz", "out.dup", "1", "2", "3"}, "\nToo many parameters"},
      {{"D", "in.roz", "out.dup", "1", "2", "0"}, "\nWrong  number of duplicates: 0"},
      {{"D", "in.roz", "out.dup", "1", "2", "2", "yes"}, kMelvorinUsage},
      {{"D", "in.roz", "out.dup", "1", "2", "2", "x"}, "\nUnknown stop card mode: x"},
      {{"D", "in.roz", "out.dup", "1", "2", "2", "y", "z"}, "\nToo many parameters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Result r = run("melvorin", c.args);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, kMelvorin + c.message);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(path("out.dup")));
    EXPECT_EQ(leftovers("out.dup"), std::vector<std::string>{});
  }
  fs::create_directory(path("folder"));
  EXPECT_EQ(run("melvorin", {"D", "folder", "out.dup"}).err,
            kMelvorin + "\nCannot open input file folder\nIs a directory");
  EXPECT_EQ(run("melvorin", {"D", "in.roz", "folder"}).err,
            kMelvorin + "\nCannot open output file folder\nIs a directory");
}

TEST_F(Programs, MelvorinRoundTrip) {
  // The usage text's five deals, with the blank in column 79 the converter wants.
  std::string five = fiveDeals();
  spit(path("in.roz"), five);
  // The lower-case "d" checks that the mode letter is accepted in either case. The rest asks for
  // boards 1 to 5, two copies and the stop card.
  Result d = run("melvorin", {"d", "in.roz", "out.dup", "1", "5", "2", "Y"});
  EXPECT_EQ(d.code, 0);
  EXPECT_EQ(d.err, kMelvorin + "\nOK - line 1\nOK - line 2\nOK - line 3\nOK - line 4\nOK - line 5");
  std::string dup = slurp(path("out.dup"));
  // Fatal on a mismatch, because substr below throws when the text is shorter than 146 bytes.
  ASSERT_EQ(dup.size(), 5 * 156u);
  // The last ten bytes of a 156-byte record repeat the run's settings: after the first "Y" come
  // the stop card "Y", first board "1  ", copies "2 " and last board "5  ".
  EXPECT_EQ(dup.substr(146, 10), "YY1  2 5  ");
  // Without a range, mode R numbers from board 1 and takes every record, so the original file must
  // come back byte for byte.
  Result r = run("melvorin", {"R", "out.dup", "back.roz"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(slurp(path("back.roz")), five);
}

TEST_F(Programs, MelvorinLeftOutDealsAndDamagedFiles) {
  dealtest::DealGenerator generator(3);
  std::string roz;
  for (int b : {1, 2, 4}) dealcore::appendDealLine(b, generator.next(), roz);
  spit(path("gap.roz"), roz);
  Result gap = run("melvorin", {"D", "gap.roz", "gap.dup"});
  EXPECT_EQ(gap.code, 1);
  EXPECT_TRUE(gap.err.ends_with("\n*** Not all deals converted - first board left out: 4")) << gap.err;
  EXPECT_EQ(fs::file_size(path("gap.dup")), 2 * 156u);  // what was converted is kept
  spit(path("cut.dup"), generator.dupFile(2).substr(0, 200));
  Result cut = run("melvorin", {"R", "cut.dup", "cut.roz"});
  EXPECT_EQ(cut.code, 1);
  EXPECT_EQ(cut.err, kMelvorin +
                         "\nOK - line 1\n*** Incomplete record of 44 bytes - line 2 skipped"
                         "\n*** Not all deals converted - first board left out: 2");
}

TEST_F(Programs, WriteErrorsEndWithAMessageAndCodeOne) {
  dealtest::DealGenerator generator(5);
  spit(path("in.roz"), generator.dealFile(99));
  spit(path("in.dup"), generator.dupFile(99));
  // /dev/full opens normally and fails every write with "No space left on device", so this reaches
  // the write error and not the open error.
  Result t = run("tessaron", {"in.roz", "/dev/full"});
  EXPECT_EQ(t.code, 1);
  EXPECT_EQ(t.out, "*** ERROR: Can't write output file /dev/full: No space left on device\n");
  for (const char* mode : {"D", "R"}) {
    Result m = run("melvorin", {mode, mode[0] == 'D' ? "in.roz" : "in.dup", "/dev/full"});
    EXPECT_EQ(m.code, 1);
    // Only the end is compared, as lines about converted deals may come before it.
    EXPECT_TRUE(m.err.ends_with("\nCannot write output file /dev/full: No space left on device")) << m.err;
  }
}

// A file-size limit fails the write like a full disk: a message, exit 1,
// the old output intact and no temporary left, never a silent kill.
TEST_F(Programs, AFileSizeLimitIsReportedLikeAFullDisk) {
  dealtest::DealGenerator generator(5);
  spit(path("in.roz"), generator.dealFile(99));
  spit(path("in.dup"), generator.dupFile(99));
  struct Case {
    const char* program;
    std::vector<std::string> args;
  } cases[] = {{"tessaron", {"in.roz", "out.txt"}},
               {"melvorin", {"D", "in.roz", "out.txt"}},
               {"melvorin", {"R", "in.dup", "out.txt"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args[0]);
    spit(path("out.txt"), "old");
    Result r = run(c.program, c.args, 4096);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE((r.out + r.err).find("out.txt: File too large"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(slurp(path("out.txt")), "old");
    EXPECT_EQ(leftovers("out.txt"), std::vector<std::string>{});
  }
}

// A read-only output is refused as a shell redirection refuses it, and a
// replaced output keeps its permission bits.
TEST_F(Programs, AReadOnlyOutputIsRefusedAndPermissionsAreKept) {
  fs::permissions(dir_, fs::perms::all);
  spit(path("in.roz"), fiveDeals());
  dealtest::DealGenerator generator(5);
  spit(path("in.dup"), generator.dupFile(3));
  asOrdinaryUser_ = true;
  for (const char* program : {"tessaron", "melvorin"})
    if (::geteuid() == 0 && !ordinaryUserCanRun(program))
      GTEST_SKIP() << "the ordinary user (uid " << kOrdinaryUser << ") cannot run " << programPath(program) << " in "
                   << dir_ << ": the test folder lies out of its reach";
  spit(path("out.txt"), "keep");
  fs::permissions(path("out.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Result t = run("tessaron", {"in.roz", "out.txt"});
  EXPECT_EQ(t.code, 1);
  EXPECT_EQ(t.out, kBanner + "\n*** ERROR: Can't open output file out.txt\nPermission denied\n");
  for (const char* mode : {"D", "R"}) {
    Result m = run("melvorin", {mode, mode[0] == 'D' ? "in.roz" : "in.dup", "out.txt"});
    EXPECT_EQ(m.code, 1);
    EXPECT_TRUE(m.err.ends_with("\nCannot open output file out.txt\nPermission denied")) << m.err;
  }
  EXPECT_EQ(slurp(path("out.txt")), "keep");
  EXPECT_EQ(leftovers("out.txt"), std::vector<std::string>{});

  asOrdinaryUser_ = false;
  fs::remove(path("out.txt"));
  spit(path("out.txt"), "old");
  fs::permissions(path("out.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(run("tessaron", {"in.roz", "out.txt"}).code, 0);
  EXPECT_EQ(fs::status(path("out.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(run("melvorin", {"D", "in.roz", "out.txt"}).code, 0);
  EXPECT_EQ(fs::status(path("out.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Ended by a signal part-way, neither program leaves its temporary.  The
// run is held part-way by its messages: they go to a pipe nobody reads.
TEST_F(Programs, ASignalPartWayLeavesNoTemporary) {
  const std::string line = fiveDeals().substr(0, fiveDeals().find('\n') + 1);
  std::string deals, faulty;
  for (int i = 0; i < 20000; ++i) deals += line;          // each told "OK - line N" by melvorin
  for (int i = 0; i < 2000; ++i) faulty += " 1 - N\r\n";  // each told 53 findings by tessaron
  spit(path("deals.roz"), deals);
  spit(path("faulty.roz"), faulty);
  struct Case {
    const char* program;
    std::vector<std::string> args;
  } cases[] = {{"tessaron", {"faulty.roz", "out.txt"}}, {"melvorin", {"D", "deals.roz", "out.txt"}}};
  for (const Case& c : cases) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(std::string(c.program) + " signal " + std::to_string(sig));
      int messages[2];
      ASSERT_EQ(::pipe(messages), 0);
      ::fcntl(messages[1], F_SETPIPE_SZ, 4096);
      pid_t pid = ::fork();
      if (pid == 0) {
        if (::chdir(dir_.c_str()) != 0) ::_exit(126);
        ::dup2(messages[1], 1);
        ::dup2(messages[1], 2);
        ::close(messages[0]);
        std::string exe = std::string(SUITE_BIN_DIR) + "/" + c.program;
        std::vector<std::string> copy = c.args;
        std::vector<char*> argv{exe.data()};
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
      }
      ::close(messages[1]);
      // The temporary is there once the run is under way; the full pipe
      // then keeps the run from ending before the signal comes.
      bool started = false;
      std::vector<std::string> temporaries;
      for (int i = 0; i < 500 && !started; ++i) {
        temporaries = leftovers("out.txt");
        started = !temporaries.empty();
        if (!started) ::usleep(10000);
      }
      EXPECT_TRUE(started) << "no temporary while the run was under way";
      // The name the man pages give: the output's, a dot and six letters or digits.
      for (const std::string& t : temporaries)
        EXPECT_TRUE(std::regex_match(t, std::regex(R"(out\.txt\.[A-Za-z0-9]{6})"))) << t;
      ::kill(pid, sig);
      int status = 0;
      ::waitpid(pid, &status, 0);
      ::close(messages[0]);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
      EXPECT_EQ(leftovers("out.txt"), std::vector<std::string>{});
      EXPECT_FALSE(fs::exists(path("out.txt")));
    }
  }
}

// A temporary that a run killed part-way (SIGKILL, a power cut) left
// beside the output is named with its age at the next run, and neither
// removed nor read: it may hold the only copy of something.
TEST_F(Programs, ATemporaryLeftByARunCutShortIsNamedAndKept) {
  spit(path("in.roz"), fiveDeals());
  spit(path("out.txt.AbC123"), "cut short");
  spit(path("out.txt.ab-c12"), "not a temporary's name");
  spit(path("out.txt.Ab12"), "nor this");
  for (const char* name : {"out.txt.AbC123", "out.txt.ab-c12", "out.txt.Ab12"})
    fs::last_write_time(path(name), fs::file_time_type::clock::now() - std::chrono::minutes(125));
  Result t = run("tessaron", {"in.roz", "out.txt"});
  EXPECT_EQ(t.code, 0);
  EXPECT_EQ(t.out, "*** NOTE: out.txt.AbC123: a temporary left 2 h ago by a run cut short, kept as it is\n");
  EXPECT_EQ(slurp(path("out.txt")), slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/five_deals_row4.txt"));
  Result m = run("melvorin", {"D", "in.roz", "out.txt"});
  EXPECT_EQ(m.code, 0);
  EXPECT_TRUE(m.err.starts_with(kMelvorin +
                                "\nout.txt.AbC123: a temporary left 2 h ago by a run cut short, kept as it is\n"))
      << m.err;
  EXPECT_EQ(slurp(path("out.txt.AbC123")), "cut short");
  EXPECT_EQ(leftovers("out.txt", {"out.txt.AbC123", "out.txt.ab-c12", "out.txt.Ab12"}), std::vector<std::string>{});
}

// A pipe, a device or a socket as the input is refused by name at once:
// never waited on, never read as it comes.
TEST_F(Programs, AnInputThatIsNoRegularFileIsRefusedByName) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  for (const std::string in : {"fifo", "/dev/null"}) {
    SCOPED_TRACE(in);
    spit(path("old.txt"), "old");
    Result t = run("tessaron", {in, "old.txt"});
    EXPECT_EQ(t.code, 1);
    EXPECT_EQ(t.out, text::concat({kBanner, "*** ERROR: Can't open input file ", in, "\nnot a regular file\n"}));
    for (const char* mode : {"D", "R"}) {
      Result m = run("melvorin", {mode, in, "old.txt"});
      EXPECT_EQ(m.code, 1);
      EXPECT_EQ(m.err, text::concat({kMelvorin, "\nCannot open input file ", in, "\nnot a regular file"}));
    }
    EXPECT_EQ(slurp(path("old.txt")), "old");
    EXPECT_EQ(leftovers("old.txt"), std::vector<std::string>{});
  }
}

TEST_F(Programs, TheInputIsNeverItsOwnOutput) {
  const std::string five = fiveDeals();
  spit(path("in.roz"), five);
  fs::create_hard_link(path("in.roz"), path("hard.roz"));
  fs::create_symlink(path("in.roz"), path("soft.roz"));
  // The same file under its own name, a hard link, a symbolic link and another spelling. Comparing
  // the names as text would catch only the first.
  for (const char* out : {"in.roz", "hard.roz", "soft.roz", "./in.roz"}) {
    SCOPED_TRACE(out);
    Result m = run("melvorin", {"D", "in.roz", out});
    EXPECT_EQ(m.code, 1);
    EXPECT_EQ(m.err, kMelvorin + "\nInput and output are the same file: " + out);
    Result t = run("tessaron", {"in.roz", out});
    EXPECT_EQ(t.code, 1);
    EXPECT_EQ(t.out, kBanner + "\n*** ERROR: Input and output are the same file: " + out + "\n");
    // Checked after both programs have run, since opening the output for truncation would already
    // have destroyed the input.
    EXPECT_EQ(slurp(path("in.roz")), five);
  }
  // A file named like a temporary is an input like any other: the
  // output's temporary gets a fresh name and never touches it.
  spit(path("x.txt.tmp"), five);
  Result tmp = run("tessaron", {"x.txt.tmp", "x.txt"});
  EXPECT_EQ(tmp.code, 0);
  EXPECT_EQ(slurp(path("x.txt.tmp")), five);
  EXPECT_EQ(slurp(path("x.txt")), slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/five_deals_row4.txt"));
}

TEST_F(Programs, AnOutputThroughALinkReplacesTheFileAndKeepsTheLink) {
  spit(path("in.roz"), fiveDeals());
  spit(path("real.txt"), "old");
  fs::create_symlink(path("real.txt"), path("link.txt"));
  // Renaming a temporary over "link.txt" would replace the link with a plain file; the new content
  // has to reach the file the link points to.
  EXPECT_EQ(run("tessaron", {"in.roz", "link.txt"}).code, 0);
  EXPECT_TRUE(fs::is_symlink(path("link.txt")));
  EXPECT_EQ(slurp(path("real.txt")), slurp(fs::path(SUITE_SOURCE_DIR) / "dealtools/tests/golden/five_deals_row4.txt"));
}
