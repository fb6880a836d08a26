// The whole dialogue on the headless backend, in a scratch folder.
#include "boardturn/obrat.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <cerrno>
#include <csignal>
#include <filesystem>

#include "boardturn/messages.hpp"
#include "console/headless.hpp"
#include "scratch_folder.hpp"
#include "text/concat.hpp"

namespace boardturn {
namespace {

namespace fs = std::filesystem;
using sample::readFile;
using sample::writeFile;

// Joined at compile time, so the macro has to expand to a string literal.
const std::string kDataDir = SUITE_SOURCE_DIR "/boardturn/tests/data/";

using Names = std::set<std::string>;

// What one run left behind; exitCode stays -1 when the run was terminated, because runObrat then
// never returned a value.
struct Outcome {
  int exitCode = -1;
  bool terminated = false;  // the script ran out or asked the program to end
  std::string screen;       // the screen's lines, trailing blanks trimmed
};

// Runs the dialogue from a script of keys and looks at the exit code, the screen and the files.
// The tests name their files by relative paths and list them through folder_, so they count on the
// scratch folder being the current one.
class ObratDialogue : public ::testing::Test {
 protected:
  // In keys, '\n' ends an answer and the closing blank answers the "press any key" prompt. A test
  // that needs writes to fail passes its own io.
  Outcome run(std::string_view keys, fileio::Io& io = fileio::systemIo()) {
    console::HeadlessBackend backend(keys);
    console::Console con(backend);
    Outcome r;
    try {
      r.exitCode = runObrat(con, io);
    } catch (const console::Terminated&) {
      // Caught here so that the screen can still be collected after an early end.
      r.terminated = true;
    }
    con.present();
    r.screen = backend.text();
    return r;
  }
  // copy_file throws when the target exists, so a test that calls this in a loop has to remove the
  // movement before the next round.
  void putMovement(const std::string& name = "TURNAJ.PNU") { fs::copy_file(kDataDir + "TURNAJ.PNU", name); }
  // A set, because directory order is unspecified. Comparing the full listing also reveals a
  // leftover temporary file.
  std::set<std::string> folderListing() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_.path())) names.insert(e.path().filename().string());
    return names;
  }

  sample::ScratchFolder folder_;
};

std::string screenOf(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (auto l : lines) (s += l) += '\n';
  return s;
}

// The recommendation is advice only: 12 tables suggest round 8, yet the typed 3 decides, and the
// result must equal the AFTER3 sample. The movement itself must stay unchanged.
TEST_F(ObratDialogue, TurnsTheMovementAndSaysWhereTheCopyIs) {
  putMovement();
  Outcome r = run("TURNAJ\n12\n3\n ");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(readFile("TURNAJ.PNV"), readFile(kDataDir + "TURNAJ_AFTER3.PNV"));
  EXPECT_EQ(readFile("TURNAJ.PNU"), readFile(kDataDir + "TURNAJ.PNU"));
  const std::string want = screenOf({
      messages::kTitle,
      "",
      std::string(messages::kAskName) + "TURNAJ",
      std::string(messages::kAskTables) + "12",
      std::string(messages::kRecommended) + "8",
      std::string(messages::kAskRound) + "3",
      std::string(messages::kWrittenAs) + "TURNAJ.PNV",
      "",
      messages::kPressAnyKey,
  });
  // Only the beginning is compared; whatever the screen holds below the last prompt does not
  // matter.
  EXPECT_EQ(r.screen.substr(0, want.size()), want);
}

// The copy takes its name from what was typed, up to the first '.', and not from the movement's
// spelling on disk: "turnaj.pnu" finds TURNAJ.PNU but writes turnaj.PNV. The last row needs a file
// system that tells letter cases apart.
TEST_F(ObratDialogue, TypedNameLosesItsExtensionFindsTheMovementInAnyCaseAndNamesTheCopy) {
  struct Case {
    const char* movement;  // on disk
    const char* oldCopy;   // on disk before the run
    const char* typed;
    const char* copy;  // written and named on screen
  };
  const Case cases[] = {
      {"turnaj.PNU", "turnaj.PNV", "turnaj.xyz.abc", "turnaj.PNV"},
      {"TURNAJ.PNU", nullptr, "turnaj.pnu", "turnaj.PNV"},
      // A copy in another letter case is another file: it stays as it was.
      {"Turnaj.pnu", "TURNAJ.pnv", "turnaj", "turnaj.PNV"},
  };
  for (const auto& c : cases) {
    putMovement(c.movement);
    // When the old copy has the new copy's name, as in the first row, the set holds it once and
    // the file is expected to be overwritten.
    Names want{c.movement, c.copy};
    if (c.oldCopy) {
      writeFile(c.oldCopy, "old copy\r\n");
      want.insert(c.oldCopy);
    }
    Outcome r = run(std::string(c.typed) + "\n8\n3\n ");
    EXPECT_EQ(r.exitCode, 0) << c.typed;
    EXPECT_EQ(readFile(c.copy), readFile(kDataDir + "TURNAJ_AFTER3.PNV")) << c.typed;
    // One side is made a std::string so that the contents are compared and not the pointers.
    if (c.oldCopy && c.oldCopy != std::string(c.copy)) {
      EXPECT_EQ(readFile(c.oldCopy), "old copy\r\n");
    }
    EXPECT_NE(r.screen.find(std::string(messages::kWrittenAs) + c.copy), std::string::npos) << r.screen;
    EXPECT_EQ(folderListing(), want) << c.typed;
    // Empties the folder, so that the next row's movement is the only one the name can match.
    for (const auto& name : want) fs::remove(name);
  }
}

// Takes both ends of the known range and their neighbours. A negative count is still a number, so
// it is neither asked again nor refused; the run goes on and writes the copy.
TEST_F(ObratDialogue, RecommendationOnlyForSixToNineteenTables) {
  struct Case {
    const char* tables;
    const char* recommended;  // nullptr: none
  };
  const Case cases[] = {{"5", nullptr}, {"6", "2"}, {"19", "12"}, {"20", nullptr}, {"-4", nullptr}};
  for (const auto& c : cases) {
    putMovement();
    Outcome r = run(std::string("TURNAJ\n") + c.tables + "\n3\n ");
    const std::string asked = std::string(messages::kAskTables) + c.tables + "\n";
    std::string next = std::string(messages::kAskRound) + "3";
    // The texts are searched for as one block, so a recommendation shown where none is expected
    // would separate the two questions and fail the test.
    if (c.recommended) next = text::concat({messages::kRecommended, c.recommended, "\n", next});
    EXPECT_NE(r.screen.find(asked + next), std::string::npos) << c.tables << "\n" << r.screen;
    EXPECT_TRUE(fs::exists("TURNAJ.PNV")) << c.tables;
    fs::remove("TURNAJ.PNU");
    fs::remove("TURNAJ.PNV");
  }
}

// The script answers the tables question with letters, then with nothing, then with 8, and the
// round question with "x3" and then 3. Each bad answer must bring the hint and the same question
// again, without starting the dialogue over.
TEST_F(ObratDialogue, WhatIsNotANumberIsAskedAgain) {
  putMovement();
  Outcome r = run("TURNAJ\nosm\n\n8\nx3\n3\n ");
  EXPECT_EQ(r.exitCode, 0);
  const std::string again = std::string(messages::kNotANumber) + "\n";
  // The screen's lines come with their trailing blanks trimmed.
  const std::string askedNothing(messages::kAskTables.substr(0, messages::kAskTables.size() - 1));
  // 8 tables give the recommendation 5.
  const std::string want = std::string(messages::kAskTables) + "osm\n" + again + askedNothing + "\n" + again +
                           std::string(messages::kAskTables) + "8\n" + std::string(messages::kRecommended) + "5\n" +
                           std::string(messages::kAskRound) + "x3\n" + again + std::string(messages::kAskRound) + "3\n";
  EXPECT_NE(r.screen.find(want), std::string::npos) << r.screen;
  EXPECT_EQ(readFile("TURNAJ.PNV"), readFile(kDataDir + "TURNAJ_AFTER3.PNV"));
}

// A refused answer still ends with exit code 0, unlike a copy that cannot be created or written,
// which gives 1. Rounds must be positive: 0 and -2 are both refused.
TEST_F(ObratDialogue, RefusalsEndWithTheirMessageAndNoCopy) {
  struct Case {
    const char* keys;
    std::string message;  // with the system's reason on its own line where a file is concerned
  };
  const Case cases[] = {
      {"NENI\n ", std::string(messages::kBadName) + "\nNo such file or directory"},
      {"\n ", std::string(messages::kBadName) + "\nNo such file or directory"},
      {"TURNAJ\n8\n0\n ", std::string(messages::kBadRound)},
      {"TURNAJ\n8\n-2\n ", std::string(messages::kBadRound)},
  };
  for (const auto& c : cases) {
    putMovement();
    Outcome r = run(c.keys);
    EXPECT_EQ(r.exitCode, 0) << c.keys;
    // The blank line and the key prompt are part of the search, so nothing else may be printed
    // after the refusal.
    EXPECT_NE(r.screen.find(c.message + "\n\n" + std::string(messages::kPressAnyKey)), std::string::npos)
        << c.keys << "\n"
        << r.screen;
    EXPECT_EQ(folderListing(), Names{"TURNAJ.PNU"}) << c.keys;
    fs::remove("TURNAJ.PNU");
  }
}

TEST_F(ObratDialogue, AnythingButARegularFileUnderTheNameIsABadName) {
  // A folder, and a pipe with no writer: opening it must not wait.
  fs::create_directory("SLOZKA.PNU");
  ASSERT_EQ(::mkfifo("ROURA.PNU", 0600), 0);
  // The two reasons differ: the folder gets the system's own error text, while the pipe is
  // reported as not being a regular file.
  for (auto [keys, why] : {std::pair{"SLOZKA\n ", "Is a directory"}, std::pair{"ROURA\n ", "Not a regular file"}}) {
    Outcome r = run(keys);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.screen.find(std::string(messages::kBadName) + "\n" + why + "\n"), std::string::npos) << keys << "\n"
                                                                                                     << r.screen;
  }
  EXPECT_FALSE(fs::exists("SLOZKA.PNV"));
  EXPECT_FALSE(fs::exists("ROURA.PNV"));
}

// The names differ but lead to the same data, so writing the copy could destroy the movement being
// read. Both kinds of link are tried, because a hard link has no target to resolve and comparing
// resolved paths would miss it.
TEST_F(ObratDialogue, CopyThatIsTheMovementItselfIsRefused) {
  putMovement();
  fs::create_symlink("TURNAJ.PNU", "TURNAJ.PNV");
  Outcome r = run("TURNAJ\n8\n3\n ");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.screen.find(messages::kSameFile), std::string::npos) << r.screen;
  EXPECT_EQ(readFile("TURNAJ.PNU"), readFile(kDataDir + "TURNAJ.PNU"));

  // Removes the link alone; the movement it points to stays for the second half.
  fs::remove("TURNAJ.PNV");
  fs::create_hard_link("TURNAJ.PNU", "TURNAJ.PNV");
  r = run("TURNAJ\n8\n3\n ");
  EXPECT_NE(r.screen.find(messages::kSameFile), std::string::npos) << r.screen;
  EXPECT_EQ(readFile("TURNAJ.PNU"), readFile(kDataDir + "TURNAJ.PNU"));
}

TEST_F(ObratDialogue, CopyThatCannotBeCreatedIsReported) {
  putMovement();
  // A folder under the copy's name makes creation fail for any user, root included.
  fs::create_directory("TURNAJ.PNV");
  Outcome r = run("TURNAJ\n8\n3\n ");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.screen.find(std::string(messages::kCannotCreate) + "\nIs a directory\n"), std::string::npos) << r.screen;
  EXPECT_EQ(r.screen.find(messages::kWrittenAs), std::string::npos) << r.screen;

  // A read-only copy is not replaced behind the director's back (as an
  // ordinary user; root may write any file).
  if (::geteuid() != 0) {
    fs::remove("TURNAJ.PNV");
    writeFile("TURNAJ.PNV", "keep");
    // Renaming a new file over this one would need write permission on the folder only, so the
    // refusal has to come from the permissions of the old copy itself.
    fs::permissions("TURNAJ.PNV", fs::perms::owner_read);
    r = run("TURNAJ\n8\n3\n ");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.screen.find(std::string(messages::kCannotCreate) + "\nPermission denied\n"), std::string::npos)
        << r.screen;
    EXPECT_EQ(readFile("TURNAJ.PNV"), "keep");
  }
}

// Writes fail with "disk full" once the given number of bytes is written.
class DiskFillsUp : public fileio::Io {
 public:
  explicit DiskFillsUp(size_t room) : room_(room) {}
  // A write that crosses the limit is cut short and succeeds; the next one fails. With 100 bytes
  // of room and 4096 asked, 100 are written and the following call gives -1 with ENOSPC. The
  // caller therefore meets a partial write before the error.
  ssize_t write(int fd, const void* data, size_t n) override {
    if (room_ == 0) {
      errno = ENOSPC;
      return -1;
    }
    size_t now = std::min(n, room_);
    room_ -= now;
    return fileio::Io::write(fd, data, now);
  }

 private:
  size_t room_;
};

// The old copy must survive with its contents, and the exact folder listing shows that the partly
// written output is gone as well.
TEST_F(ObratDialogue, WriteFailureLeavesTheOldCopyAndSaysSo) {
  // A movement larger than one write buffer, so the disk fills mid-way.
  std::string big;
  for (int i = 0; i < 3000; ++i) big += readFile(kDataDir + "TURNAJ.PNU");
  writeFile("VELKY.PNU", big);
  writeFile("VELKY.PNV", "old copy\r\n");
  // The room has to be smaller than the turned copy, or no write would fail.
  DiskFillsUp disk(100000);
  Outcome r = run("VELKY\n8\n3\n ", disk);
  EXPECT_EQ(r.exitCode, 1);
  // The number is taken from ENOSPC, since the message shows the errno value of the platform.
  const std::string want = std::string(messages::kWriteFailed) + "VELKY.PNV" + std::string(messages::kErrorCode) +
                           std::to_string(ENOSPC) + "\n" + std::string(messages::kNotCreated);
  EXPECT_NE(r.screen.find(want), std::string::npos) << r.screen;
  EXPECT_EQ(r.screen.find(messages::kWrittenAs), std::string::npos) << r.screen;
  EXPECT_EQ(readFile("VELKY.PNV"), "old copy\r\n");
  EXPECT_EQ(folderListing(), (Names{"VELKY.PNU", "VELKY.PNV"}));
}

// On Linux /dev/full can be opened but every write to it gives ENOSPC, so the failure must be
// reported as one of writing and not of creating.
TEST_F(ObratDialogue, FullDeviceAsTheCopyIsAWriteFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  putMovement();
  fs::create_symlink("/dev/full", "TURNAJ.PNV");
  Outcome r = run("TURNAJ\n8\n3\n ");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.screen.find(messages::kWriteFailed), std::string::npos) << r.screen;
  EXPECT_EQ(r.screen.find(messages::kWrittenAs), std::string::npos) << r.screen;
}

TEST_F(ObratDialogue, EmptyAndMalformedMovementsAreCopiedLineForLine) {
  writeFile("PRAZDNY.PNU", "");
  EXPECT_EQ(run("PRAZDNY\n8\n3\n ").exitCode, 0);
  // No input means no line, so not even a CR LF is written.
  EXPECT_EQ(readFile("PRAZDNY.PNV"), "");

  // A 100 000-byte line with a NUL, a line of NULs ended by LF alone, and a
  // last line of 46 characters without a line end that reads as round 9.
  std::string huge(100000, 'x');
  // A NUL inside the line would cut the copy short if the text were handled as a C string anywhere
  // on the way.
  huge[10] = '\0';
  // The length is given because a string built from the literal alone would end at its first NUL.
  const std::string nuls("\0\0\0", 3);
  writeFile("DIVNY.PNU", huge + "\r\n" + nuls + "\n" + "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQR 9");
  EXPECT_EQ(run("DIVNY\n8\n3\n ").exitCode, 0);
  // Round 9 comes after turn round 3, so the last line is turned: columns 12-14 "lmn" and 22-24
  // "vwx" change places. The lines ended by LF alone or by nothing gain a CR LF.
  EXPECT_EQ(readFile("DIVNY.PNV"),
            huge + "\r\n" + nuls + "\r\n" + "abcdefghijkvwxopqrstulmnyzABCDEFGHIJKLMNOPQR 9\r\n");
}

// The end is requested while the round is being asked for; neither a copy nor a temporary file may
// be in the folder afterwards.
TEST_F(ObratDialogue, EndRequestedInTheDialogueLeavesNoCopy) {
  putMovement();
  Outcome r = run("TURNAJ\n8\n<SIGTERM>");
  EXPECT_TRUE(r.terminated);
  EXPECT_EQ(folderListing(), Names{"TURNAJ.PNU"});
}

// The key script's <xA1> stands for the single Kamenicky byte of "í". The name has to become UTF-8
// to find the file, and Kamenicky again when the screen names the copy.
TEST_F(ObratDialogue, CzechLettersInTheTypedName) {
  const std::string utf8 = "Kol\u00EDn";  // "Kolín" on disk
  putMovement(utf8 + ".PNU");
  Outcome r = run("Kol<xA1>n\n8\n3\n ");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(readFile(utf8 + ".PNV"), readFile(kDataDir + "TURNAJ_AFTER3.PNV"));
  EXPECT_NE(r.screen.find(std::string(messages::kWrittenAs) + "Kol\xA1n.PNV"), std::string::npos) << r.screen;
}

}  // namespace
}  // namespace boardturn
