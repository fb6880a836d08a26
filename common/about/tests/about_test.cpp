/*
 * Checks which argument lists count as an information option, and what is then written and
 * returned. The replies go to real descriptors: a pipe to read the text back, and /dev/full to
 * make the write fail.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "about/about.hpp"

namespace {

using about::InfoOption;

TEST(InfoOption, OnlyASoleExactOptionCounts) {
  struct Case {
    std::vector<std::string> args;
    InfoOption expected;
  };
  const Case cases[] = {
      {{"--help"}, InfoOption::kHelp},
      {{"--version"}, InfoOption::kVersion},
      {{}, InfoOption::kNone},
      // A file or mode given with it: the program's own rules apply.
      {{"--help", "OUT.TXT"}, InfoOption::kNone},
      {{"D", "--version"}, InfoOption::kNone},
      {{"--version", "--help"}, InfoOption::kNone},
      // Near misses are names like any other.
      {{"-h"}, InfoOption::kNone},
      {{"--HELP"}, InfoOption::kNone},
      {{"--help "}, InfoOption::kNone},
      {{"--vers"}, InfoOption::kNone},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The brackets make an empty list and a trailing blank visible in a failure, as in "[--help
    // ]".
    for (const std::string& a : c.args) shown += "[" + a + "]";
    EXPECT_EQ(about::infoOption(c.args), c.expected) << shown;
  }
}

// What answerInfoOption writes on a pipe, and its result.
struct Answered {
  std::optional<int> code;
  std::string out;
};
// Nothing reads the pipe until answerInfoOption has returned, so the reply must fit in the pipe's
// buffer or the write would block.
Answered answerOnPipe(const std::vector<std::string>& args) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  Answered a;
  a.code = about::answerInfoOption(args, "talvo", "Usage: talvo\n", fds[1]);
  // The write end has to be closed before reading, or read would wait for more instead of
  // reporting the end.
  close(fds[1]);
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) a.out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  return a;
}

TEST(AnswerInfoOption, HelpAndVersionAreAnsweredAndEverythingElseIsLeftToTheProgram) {
  Answered help = answerOnPipe({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, "Usage: talvo\n");

  Answered version = answerOnPipe({"--version"});
  EXPECT_EQ(version.code, 0);
  // Compared with versionText and not a literal, so a new version number does not break the test.
  EXPECT_EQ(version.out, about::versionText("talvo"));
  EXPECT_EQ(version.out.rfind("talvo (", 0), 0u) << version.out;
  EXPECT_EQ(version.out.back(), '\n');

  Answered other = answerOnPipe({"TURNAJ.LIS"});
  EXPECT_FALSE(other.code.has_value());
  EXPECT_EQ(other.out, "");
}

TEST(AnswerInfoOption, AFullStandardOutputIsAFailure) {
  // Opening /dev/full works, but writes to it fail with ENOSPC, as on a full disk.
  const int full = open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "/dev/full is not available";
  testing::internal::CaptureStderr();
  EXPECT_EQ(about::answerInfoOption({"--help"}, "talvo", "Usage: talvo\n", full), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  close(full);
  // Only the fixed start of the message is checked, since the reason after it comes from strerror.
  EXPECT_NE(err.find("talvo: cannot write"), std::string::npos) << err;
}

}  // namespace
