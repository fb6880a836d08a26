/*
 * Checks PrinterStream against a plain file and against an lp command faked by a shell script, so
 * no real printer is needed. Each test points SUITE_PRINTER at a path, or unsets it so that lp is
 * looked up through PATH, before it opens a stream, and then compares the codes returned, 0
 * meaning success. The environment belongs to the whole process, so the fixture saves
 * SUITE_PRINTER before each test and sets it again afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "printer/printer_stream.hpp"

using namespace printer;

namespace {

struct PrinterEnv : ::testing::Test {
  std::string saved;
  void SetUp() override {
    const char* v = std::getenv("SUITE_PRINTER");
    // getenv gives null for an unset variable, and a std::string must not be assigned from null.
    saved = v ? v : "";
  }
  void TearDown() override { ::setenv("SUITE_PRINTER", saved.c_str(), 1); }
};

}  // namespace

TEST_F(PrinterEnv, FileBindingAppends) {
  std::string path = std::filesystem::temp_directory_path() / ("prn_" + std::to_string(::getpid()));
  // A file left under the same process id would be appended to and spoil the exact comparison
  // below.
  std::filesystem::remove(path);
  ::setenv("SUITE_PRINTER", path.c_str(), 1);
  // A new stream for each text: if the second open truncated the file, only "two\r\n" would
  // remain.
  for (const char* text : {"one\r\n", "two\r\n"}) {
    PrinterStream prn;
    ASSERT_EQ(prn.open(), 0);
    EXPECT_EQ(prn.write(text), 0);
    EXPECT_EQ(prn.close(), 0);
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "one\r\ntwo\r\n");
  std::filesystem::remove(path);
}

TEST_F(PrinterEnv, UnavailablePrinterIsAnErrorCodeNotAnExit) {
  ::setenv("SUITE_PRINTER", "/nonexistent-folder/prn", 1);
  PrinterStream prn;
  EXPECT_NE(prn.open(), 0);
  EXPECT_FALSE(prn.isOpen());
  EXPECT_NE(prn.write("x"), 0);
}

TEST_F(PrinterEnv, SpoolerFailureIsReportedAtClose) {
  // An lp that always fails stands in for a spooler without a printer.
  auto bin = std::filesystem::temp_directory_path() / ("fakelp_" + std::to_string(::getpid()));
  std::filesystem::create_directories(bin);
  // The temporary ofstream closes at the end of the statement, so the script is complete on disk
  // before anything runs it.
  std::ofstream(bin / "lp") << "#!/bin/sh\ncat >/dev/null\nexit 1\n";
  std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
  std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  ::unsetenv("SUITE_PRINTER");
  PrinterStream prn;
  // Open and write succeed because lp exists; its exit status 1 shows only at close.
  ASSERT_EQ(prn.open(), 0);
  EXPECT_EQ(prn.write("page\r\n"), 0);
  EXPECT_NE(prn.close(), 0);
  ::setenv("PATH", oldPath.c_str(), 1);
  std::filesystem::remove_all(bin);
}

// A spooler that is not installed is told apart from one that fails: at
// the open when it is not on PATH, and at the close when it went away
// between the two (the start itself failed).  A failing one is not "missing".
TEST_F(PrinterEnv, AMissingSpoolerIsToldApartFromAFailingOne) {
  auto bin = std::filesystem::temp_directory_path() / ("nolp_" + std::to_string(::getpid()));
  std::filesystem::remove_all(bin);
  std::filesystem::create_directories(bin);
  // Copied into a string, since the setenv below may invalidate the pointer getenv returned.
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", bin.c_str(), 1);
  ::unsetenv("SUITE_PRINTER");
  {
    PrinterStream prn;
    EXPECT_EQ(prn.open(), ENOENT);
    EXPECT_TRUE(prn.spoolerMissing());
    EXPECT_FALSE(prn.isOpen());
  }
  std::ofstream(bin / "lp") << "#!/bin/sh\ncat >/dev/null\nexit 1\n";
  std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
  {
    PrinterStream prn;
    ASSERT_EQ(prn.open(), 0);
    EXPECT_FALSE(prn.spoolerMissing());
    EXPECT_EQ(prn.write("page\r\n"), 0);
    std::filesystem::remove(bin / "lp");
    EXPECT_EQ(prn.close(), ENOENT);
    EXPECT_TRUE(prn.spoolerMissing());
  }
  // The block above deleted the script, so it is written again for the case where lp runs and
  // fails.
  std::ofstream(bin / "lp") << "#!/bin/sh\ncat >/dev/null\nexit 1\n";
  std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
  {
    PrinterStream prn;
    ASSERT_EQ(prn.open(), 0);
    EXPECT_EQ(prn.write("page\r\n"), 0);
    EXPECT_EQ(prn.close(), EIO);
    EXPECT_FALSE(prn.spoolerMissing());
  }
  // SUITE_PRINTER is still unset here, which gives "lp"; the second call must see the new value
  // without any stream being opened.
  EXPECT_EQ(PrinterStream::destination(), "lp");
  ::setenv("SUITE_PRINTER", "/tmp/somewhere", 1);
  EXPECT_EQ(PrinterStream::destination(), "/tmp/somewhere");
  ::setenv("PATH", oldPath.c_str(), 1);
  std::filesystem::remove_all(bin);
}
