// The print output from the entry screen's print key: appended to the
// print file (also a pipe), to the printer, or shown in the screen viewer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "entry_harness.hpp"
#include "scorer/ui/print_viewer.hpp"
#include "tests/core/golden.hpp"

using namespace scorer;
using namespace scorer::testing;
namespace fs = std::filesystem;

namespace {

const char* kLeave = "<Esc><Esc>A";

std::string fileText(const std::string& name) {
  std::string s;
  EXPECT_TRUE(fileio::readWholeFile(name, s).ok()) << name;
  return s;
}

// Points the printer stream at a file of the scratch folder for one test.
struct PrinterFile {
  std::string path = (fs::current_path() / "PRN.TXT").string();
  std::string old;
  bool had = false;
  PrinterFile() {
    if (const char* v = std::getenv("SUITE_PRINTER")) had = true, old = v;
    ::setenv("SUITE_PRINTER", path.c_str(), 1);
  }
  ~PrinterFile() {
    if (had)
      ::setenv("SUITE_PRINTER", old.c_str(), 1);
    else
      ::unsetenv("SUITE_PRINTER");
  }
};

void withOutput(uint8_t output) {
  writeConfig([&](SettingsBlock& b) { b.bytes[SettingsBlock::kOutput] = output; });
}

}  // namespace

// One table, so the board is complete (and printable) once line 1 is typed.
const TournamentSpec kOneTable{.sections = 1, .tables = 1};

TEST(PrintOutput, FileIsAppendedToAndItsNameKept) {
  ScratchFolder tmp;
  makeTournament(kOneTable);
  withOutput(2);
  ASSERT_TRUE(fileio::writeWholeFile("TISK.TXT", "earlier printout\r\n").ok());
  // The first print key takes the proposed TISK.TXT; the second is typed over
  // (letters stay letters although the entry screen turns some into digits).
  const std::string keys = toEntry() +
                           "42<Enter><F3><Enter>"
                           "<F3>VYSL.TXT<Enter>"
                           "<F3><Enter>";
  EntryRun r = runEntry(keys + kLeave);
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Soubor pro tisk: TISK.TXT"));
  const std::string tisk = fileText("TISK.TXT");
  EXPECT_EQ(tisk.rfind("earlier printout\r\n", 0), 0u);
  EXPECT_EQ(occurrences(tisk, "Board No  1 "), 1u);
  EXPECT_NE(tisk.find("\r\n    1       2         420                   0         0     0.00 %     0.00 %\r\n"),
            std::string::npos)
      << tisk;
  EXPECT_EQ(occurrences(fileText("VYSL.TXT"), "Board No  1"), 2u);  // the name typed is proposed next time
  EXPECT_EQ(headerOnDisk("T.LIS").settings().printFile(), "");      // kept in memory; the settings menu saves it
  // The grid is whole again after the prompt.
  EXPECT_EQ(cellText(shownAfter(r, keys), 1, 13, 30), cellText(shownAfter(r, toEntry() + "42<Enter>"), 1, 13, 30));
}

TEST(PrintOutput, PipeAndDeviceAreWrittenDirectly) {
  ScratchFolder tmp;
  makeTournament({.sections = 1, .tables = 1, .printFile = "PIPE"});
  ASSERT_EQ(::mkfifo("PIPE", 0644), 0);
  int reader = ::open("PIPE", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  withOutput(2);
  EntryRun r = runEntry(toEntry() + "42<Enter><F3><Enter>" + kLeave);
  ASSERT_EQ(r.code, 0);
  char buf[4096];
  ssize_t n = ::read(reader, buf, sizeof buf);
  ::close(reader);
  ASSERT_GT(n, 0);
  EXPECT_NE(std::string(buf, static_cast<size_t>(n)).find("Board No  1"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo("PIPE"));

  // A pipe nobody reads is refused at once instead of hanging the program.
  EntryRun none = runEntry(toEntry() + "<F3><Enter><Esc>" + kLeave);
  EXPECT_EQ(none.code, 0);
  EXPECT_TRUE(none.sawText("Soubor pro tisk PIPE nelze otevrit"));

  EntryRun dev = runEntry(toEntry() + "<F3>/dev/null<Enter>" + kLeave);
  EXPECT_EQ(dev.code, 0);
  EXPECT_FALSE(dev.sawText("Chyba"));
}

TEST(PrintOutput, PrinterGetsAnEmptyLineThenThePrintout) {
  ScratchFolder tmp;
  PrinterFile printer;
  makeTournament(kOneTable);
  withOutput(0);
  EntryRun r = runEntry(toEntry() + "42<Enter><F3>" + kLeave);
  ASSERT_EQ(r.code, 0);
  const std::string paper = fileText(printer.path);
  EXPECT_EQ(paper.rfind("\r\nZimni turnaj\r\nBoard No  1 ", 0), 0u) << paper;

  fs::remove(printer.path);
  fs::create_directory(printer.path);  // a printer that cannot be reached
  EntryRun off = runEntry(toEntry() + "<F3><Esc>" + kLeave);
  EXPECT_EQ(off.code, 0);
  EXPECT_TRUE(off.sawText("Chyba pri pokusu o tisk. Zkontrolujte, zda je tiskarna"));
  EXPECT_TRUE(off.sawText("on-line. Stisknete ESC."));
}

// The spooler refusing the printout is told in the printer's own box,
// the reason on the row below its two lines.
TEST(PrintOutput, ASpoolerThatFailsIsToldInThePrintersBox) {
  ScratchFolder tmp;
  makeTournament(kOneTable);
  withOutput(0);
  fs::create_directory("bin");
  ASSERT_TRUE(fileio::writeWholeFile("bin/lp", "#!/bin/sh\ncat >/dev/null\nexit 1\n").ok());
  fs::permissions("bin/lp", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::string printer = std::getenv("SUITE_PRINTER") ? std::getenv("SUITE_PRINTER") : "";
  ::setenv("PATH", (fs::current_path() / "bin").c_str(), 1);
  ::unsetenv("SUITE_PRINTER");
  EntryRun r = runEntry(toEntry() + "42<Enter><F3><Esc>" + kLeave);
  ::setenv("PATH", oldPath.c_str(), 1);
  ::setenv("SUITE_PRINTER", printer.c_str(), 1);
  EXPECT_EQ(r.code, 0);
  const std::string box = shownAfter(r, toEntry() + "42<Enter><F3>");
  EXPECT_EQ(cellText(box, 10, 14, 55),
            "\xBA"
            "Chyba pri pokusu o tisk. Zkontrolujte, zda je tiskarna")
      << box;
  EXPECT_EQ(cellText(box, 10, 15, 24),
            "\xBA"
            "on-line. Stisknete ESC.")
      << box;
  EXPECT_NE(cellText(box, 11, 16, 57).find("Input/output error"), std::string::npos) << box;
}

// A printout that cannot be appended whole is taken out again: the print
// file ends as it was before, not in half a report.
TEST(PrintOutput, AFailedAppendLeavesThePrintFileAsItWas) {
  ScratchFolder tmp;
  makeTournament(kOneTable);
  withOutput(2);
  // Longer than the tournament file, so only the print file meets the limit.
  const std::string earlier = std::string(40000, 'x') + "\r\n";
  ASSERT_TRUE(fileio::writeWholeFile("TISK.TXT", earlier).ok());
  fileio::ignoreFileSizeSignal();
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const rlimit limit{earlier.size() + 60, old.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  EntryRun r = runEntry(toEntry() + "42<Enter><F3><Enter><Esc>" + kLeave);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Chyba pri zapisu do souboru TISK.TXT"));
  const std::string after = fileText("TISK.TXT");
  EXPECT_EQ(after.size(), earlier.size());
  EXPECT_TRUE(after == earlier);
}

// Some file systems (NFS) tell of a write that failed only when the file
// is closed: the printout is taken out again all the same.
TEST(PrintOutput, AFailedCloseLeavesThePrintFileAsItWas) {
  ScratchFolder tmp;
  makeTournament(kOneTable);
  withOutput(2);
  const std::string earlier = "an earlier printout\r\n";
  ASSERT_TRUE(fileio::writeWholeFile("TISK.TXT", earlier).ok());
  struct FailingClose : fileio::Io {
    int close(int fd) override {
      fileio::Io::close(fd);
      errno = EIO;
      return -1;
    }
  } io;
  EntryRun r = runEntry(toEntry() + "42<Enter><F3><Enter><Esc>" + kLeave, {"T.LIS"}, {},
                        [&](Scorer& app) { app.state().print.useIo(io); });
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.sawText("Chyba pri zapisu do souboru TISK.TXT"));
  EXPECT_EQ(fileText("TISK.TXT"), earlier);
}

TEST(PrintOutput, ScreenViewerPagesAndGivesTheGridBack) {
  ScratchFolder tmp;
  makeTournament({.tables = 19}, [](int b, int, Traveller& t) {
    if (b == 1)
      for (auto& l : t.lines) l.kindNS = l.kindEW = ResultKind::Played, l.scoreNS = 42, l.scoreEW = -42;
  });
  withOutput(1);
  const std::string open = toEntry() + "<F3>";
  const std::string keys = open +
                           "<PgDn>"
                           "<End>"
                           "<Up>"
                           "<Home>"
                           "<Esc>";
  EntryRun r = runEntry(keys + kLeave);
  ASSERT_EQ(r.code, 0);
  // The traveller: six heading lines, two sections of 19 lines and two empty lines: 46 lines.
  EXPECT_EQ(cellText(shownAfter(r, open), 1, 1, 12), "Zimni turnaj");
  EXPECT_EQ(cellText(shownAfter(r, open), 1, 25, 24), " Tisk: radky 1-24 z 46  ");
  EXPECT_EQ(cellText(shownAfter(r, open + "<PgDn>"), 1, 25, 25), " Tisk: radky 23-46 z 46  ");
  EXPECT_EQ(cellText(shownAfter(r, open + "<PgDn><End><Up>"), 1, 25, 25), " Tisk: radky 22-45 z 46  ");
  EXPECT_EQ(cellText(shownAfter(r, open + "<PgDn><End><Up><Home>"), 1, 25, 24), " Tisk: radky 1-24 z 46  ");
  // The grid as it was, the note in the title row saying where the printout went.
  const std::string after = shownAfter(r, keys), before = shownAfter(r, toEntry());
  EXPECT_EQ(after.substr(after.find('\n')), before.substr(before.find('\n')));
  EXPECT_EQ(cellText(after, 1, 1, 58), cellText(before, 1, 1, 31) + "46 radku na obrazovku      ");
}

TEST(PrintOutput, PrintedLinesSplitAtEveryLineEnd) {
  EXPECT_EQ(printedLines("a\r\nb\nc\fd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(printedLines("\r\n\r\nx\r\n"), (std::vector<std::string>{"", "", "x"}));
  EXPECT_TRUE(printedLines("").empty());
}

// Printouts appended to one of the tournament's own files would spoil it:
// such a name is refused (found as the file itself, so another letter case
// or a link is caught too), the file keeps its bytes and nothing is printed.
TEST(PrintOutput, TheTournamentsOwnFilesAreRefusedAsThePrintFile) {
  struct Case {
    const char* typed;
    const char* role;
  };
  const Case cases[] = {
      {"T.LIS", "soubor turnaje"},
      {"t.lis", "soubor turnaje"},
      {"ODKAZ.TXT", "soubor turnaje"},  // a link to it
      {"JMENA.TXT", "seznam jmen"},
      {"T.VY1", "soubor vysledku kola 1"},
      {"T.VY2", "soubor vysledku kola 2"},  // not written yet
      {"T.KOR", "soubor korekci"},
      {"T1.ROZ", "soubor rozdani"},
      {"REZUDID.CFG", "soubor nastaveni programu"},
  };
  ScratchFolder tmp;
  makeTournament({.rounds = 2, .sections = 1, .tables = 1, .dealFile = "T#.ROZ"});
  withOutput(2);
  for (const char* own : {"JMENA.TXT", "T.VY1", "T.kor", "T1.ROZ"})
    ASSERT_TRUE(fileio::writeWholeFile(own, std::string(own) + " as it was\r\n").ok());
  fs::create_symlink("T.LIS", "ODKAZ.TXT");
  // Every file but the tournament file (and the link to it), which takes the score typed.
  auto others = [] {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : fs::directory_iterator(".")) {
      const std::string name = e.path().filename().string();
      if (name != "T.LIS" && name != "ODKAZ.TXT") files.emplace_back(name, fileText(name));
    }
    std::sort(files.begin(), files.end());
    return files;
  };
  const auto before = others();
  const uintmax_t tournamentSize = fs::file_size("T.LIS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EntryRun r = runEntry(toEntry() + "42<Enter><F3>" + c.typed + "<Enter><Esc>" + kLeave);
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.sawText(std::string("Soubor pro tisk ") + c.typed + " je " + c.role)) << r.last;
    EXPECT_TRUE(others() == before);
    EXPECT_EQ(fs::file_size("T.LIS"), tournamentSize);
  }
  // Another name is opened for the printout as always.
  EntryRun plain = runEntry(toEntry() + "<F3>T.TXT<Enter>" + kLeave);
  EXPECT_EQ(plain.code, 0);
  EXPECT_FALSE(plain.sawText("Soubor pro tisk T.TXT"));
  EXPECT_TRUE(fs::exists("T.TXT"));
}
