// The file dialog on the headless console, in a scratch folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "suite_scratch_folder.hpp"
#include "screen_snapshot.hpp"
#include "talvo/ui/dialogs.hpp"
#include "talvo/ui/file_dialog.hpp"
#include "ui_fixture.hpp"

using namespace talvo::ui;
namespace fs = std::filesystem;
using suitetest::readFile;
using suitetest::writeFile;

namespace {

// What one scripted run leaves behind for the tests to compare: the result, the questions seen on
// the way and the last hint.
struct DialogRun {
  std::optional<TextFileChoice> choice;
  std::vector<std::string> questions;  // row 12 whenever the yes/no box waits
  // Taken from row 24 without trailing blanks. It shows whether the dialog went into another try,
  // which the choice alone cannot tell.
  std::string hintAtEnd;
};

// Plays the keys into a headless screen and watches it each time the dialog waits for one. The
// defaults propose STRIDANI.PNU, so a bare Enter accepts that name.
DialogRun runDialog(const std::string& keys, OpenMode mode, const char* name = "STRIDANI", const char* ext = ".PNU") {
  talvo::ui::testing::HeadlessUi ui(keys);
  Dialogs dialogs(ui.tk);
  DialogRun run;
  // Must be set before openTextFile, which consumes all the keys before it returns. The callback
  // holds run by reference, so run has to outlive the dialog.
  ui.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    // The callback also runs while the name is being typed, so row 12 counts as a question only
    // when one of these two marks is on the screen.
    if (b.line(8).substr(13, 5) == "\xC9\xCD\xCD\xCD\xBB" || b.contains("Vyberte odpoved")) {
      std::string q = b.line(12).substr(1, 60);
      // On a blank row the search gives npos, and npos + 1 is 0, so the whole string is erased and
      // an empty one remains.
      q.erase(q.find_last_not_of(' ') + 1);
      // The same box can wait for several keys, so a text equal to the last one recorded is not
      // added again.
      if (run.questions.empty() || run.questions.back() != q) run.questions.push_back(q);
    }
  });
  run.choice = openTextFile(dialogs, mode, name, ext);
  std::string hint = ui.row(24);
  hint.erase(hint.find_last_not_of(' ') + 1);
  run.hintAtEnd = hint;
  // A key left over means the dialog ended earlier than the script expected, so the other results
  // would belong to a different course of events.
  EXPECT_EQ(ui.backend.keysLeft(), 0u) << keys;
  return run;
}

// Reads the current folder at each call, so it is to be called after the test has entered its
// scratch folder.
std::string here(const std::string& leaf) { return (fs::current_path() / leaf).string(); }

}  // namespace

// Ctrl+Y clears the proposed name before another is typed. For sub/../sub/./x the dots are folded
// away to sub/x, and .PNU is added because no extension was given; Tab.txt keeps its own.
TEST(FileDialog, NamesAreExpandedWithTheirCaseKeptAndTheDefaultExtensionAdded) {
  suitetest::ScratchFolder folder("talvo-dialog");
  fs::create_directory("sub");
  struct Case {
    std::string keys;
    std::string path;
  };
  const Case cases[] = {
      {"<Enter>", here("STRIDANI.PNU")},
      {"<Ctrl+Y>tabulka<Enter>", here("tabulka.PNU")},  // not upper-cased: another file on this system
      {"<Ctrl+Y>Tab.txt<Enter>", here("Tab.txt")},
      {"<Ctrl+Y>sub/../sub/./x<Enter>", here("sub/x.PNU")},
      {"<Ctrl+Y>  spaced  <Enter>", here("spaced.PNU")},
      {"<Ctrl+Y>" + here("abs") + "<Enter>", here("abs.PNU")},
  };
  for (const Case& c : cases) {
    // Write mode on names that do not exist yet is the path without any question, so only the
    // expansion of the name is at work.
    DialogRun run = runDialog(c.keys, OpenMode::Write);
    ASSERT_TRUE(run.choice) << c.keys;
    EXPECT_EQ(run.choice->path, c.path) << c.keys;
    EXPECT_FALSE(run.choice->exists);
    EXPECT_TRUE(run.questions.empty()) << c.keys;
    EXPECT_FALSE(fs::exists(c.path)) << "the dialog creates nothing itself";
  }
}

// Each mode asks about the opposite situation: Write when the file exists, Append when it does
// not. A refusal leads back to the name, not out of the dialog.
TEST(FileDialog, QuestionsBeforeCreatingByAppendOrOverwriting) {
  suitetest::ScratchFolder folder("talvo-dialog");
  // The name runDialog proposes, so a bare Enter meets an existing file.
  writeFile("STRIDANI.PNU", "old");
  // This hint appears only for a further try, so comparing it with the last hint tells whether the
  // dialog asked again.
  const std::string again = "Zadejte jine jmeno souboru nebo <ESC>.";
  struct Case {
    const char* what;
    OpenMode mode;
    std::string keys;
    bool chosen;
    std::vector<std::string> questions;
    bool askedAgain;
  };
  // In the yes/no box a means yes, n means no, and Enter alone takes no. So Enter, Enter, Esc
  // accepts the name, declines the overwriting and gives up at the second try.
  const Case cases[] = {
      {"overwrite: yes", OpenMode::Write, "<Enter>a", true, {"Takovy soubor existuje. Prepsat?"}, false},
      {"overwrite: no, then Escape",
       OpenMode::Write,
       "<Enter><Enter><Esc>",
       false,
       {"Takovy soubor existuje. Prepsat?"},
       true},
      {"overwrite: no, then another name",
       OpenMode::Write,
       "<Enter><Enter><Ctrl+Y>jiny<Enter>",
       true,
       {"Takovy soubor existuje. Prepsat?"},
       true},
      {"append to an existing file: no question", OpenMode::Append, "<Enter>", true, {}, false},
      {"append to a new file: yes",
       OpenMode::Append,
       "<Ctrl+Y>NOVY<Enter>a",
       true,
       {"Soubor neexistuje. Vytvorit?"},
       false},
      {"append to a new file: no",
       OpenMode::Append,
       "<Ctrl+Y>NOVY<Enter>n<Esc>",
       false,
       {"Soubor neexistuje. Vytvorit?"},
       true},
      {"Escape at once", OpenMode::Write, "<Esc>", false, {}, false},
      {"an emptied name asks again", OpenMode::Write, "<Ctrl+Y><Enter><Esc>", false, {}, true},
  };
  for (const Case& c : cases) {
    DialogRun run = runDialog(c.keys, c.mode);
    EXPECT_EQ(run.choice.has_value(), c.chosen) << c.what;
    EXPECT_EQ(run.questions, c.questions) << c.what;
    EXPECT_EQ(run.hintAtEnd == again, c.askedAgain) << c.what << ": " << run.hintAtEnd;
  }
  // Even the runs that agreed to overwrite leave the bytes alone: the dialog only returns a
  // choice, and writeTextFile does the writing.
  EXPECT_EQ(readFile("STRIDANI.PNU"), "old");
}

TEST(FileDialog, ScreensOfTheNameTheOverwriteQuestionAndTheSecondTry) {
  suitetest::ScratchFolder folder("talvo-dialog");
  writeFile("KAM.DAT", "old");
  talvo::ui::testing::HeadlessUi ui("<Enter><Enter><Esc>");
  Dialogs dialogs(ui.tk);
  std::vector<console::testing::ScreenShot> shots;
  std::vector<std::string> dialogRows;
  // One shot and one copy of row 22 are taken at each wait, so both vectors share their indexes: 0
  // is the proposed name, 1 the question, 2 the second try.
  ui.backend.onKeyWait([&](const console::HeadlessBackend& b) {
    shots.push_back(console::testing::ScreenShot::of(b));
    dialogRows.push_back(b.line(22));
  });
  // The caller's hints must stand before the dialog opens, since they belong to the screens
  // compared below.
  dialogs.showHint("Zadejte jmeno souboru pro orientacni listky.");
  dialogs.showHint2("ESC  vyskok");
  EXPECT_FALSE(openTextFile(dialogs, OpenMode::Write, "KAM", ".DAT"));
  // Has to stop the test on a wrong count, because the lines below index the shots directly.
  ASSERT_EQ(shots.size(), 3u);
  console::testing::expectScreen(shots[0], "designer/tests/screens/file_dialog_proposed.screen", {true});
  console::testing::expectScreen(shots[1], "designer/tests/screens/file_dialog_overwrite.screen");
  // The second try proposes the full path of the first.
  EXPECT_NE(dialogRows[2].find(here("KAM.DAT")), std::string::npos) << dialogRows[2];
  EXPECT_EQ(readFile("KAM.DAT"), "old");
}

TEST(FileDialog, AFolderWithoutAFileNameIsProposedAgainAsTyped) {
  suitetest::ScratchFolder folder("talvo-dialog");
  fs::create_directory("sub");
  // Empties the proposal, types a folder with its slash and no file name, then leaves the try that
  // follows.
  talvo::ui::testing::HeadlessUi ui("<Ctrl+Y>sub/<Enter><Esc>");
  Dialogs dialogs(ui.tk);
  std::vector<std::string> dialogRows;
  // Every typed character is a wait of its own, so the number of rows is not fixed; the last one
  // is what stood there when Esc was awaited.
  ui.backend.onKeyWait([&](const console::HeadlessBackend& b) { dialogRows.push_back(b.line(22)); });
  EXPECT_FALSE(openTextFile(dialogs, OpenMode::Write, "KAM", ".DAT"));
  ASSERT_GE(dialogRows.size(), 2u);
  // The second try starts from the folder the director named, not from KAM.DAT.
  EXPECT_NE(dialogRows.back().find(here("sub") + "/"), std::string::npos) << dialogRows.back();
  EXPECT_EQ(ui.backend.keysLeft(), 0u);
}

// The three writes build on one another: the append needs the first bytes, and the replacement
// must remove both lines.
TEST(FileDialog, WriteReplacesAndAppendKeepsTheOldBytes) {
  suitetest::ScratchFolder folder("talvo-dialog");
  writeFile("A.PNU", "first\r\n");
  ASSERT_TRUE(writeTextFile({here("A.PNU"), OpenMode::Append, true}, "second\r\n").ok());
  EXPECT_EQ(readFile("A.PNU"), "first\r\nsecond\r\n");
  ASSERT_TRUE(writeTextFile({here("A.PNU"), OpenMode::Write, true}, "new\r\n").ok());
  EXPECT_EQ(readFile("A.PNU"), "new\r\n");
  // Append with exists set to false has to create the file rather than fail for want of old bytes.
  ASSERT_TRUE(writeTextFile({here("B.PNU"), OpenMode::Append, false}, "made\r\n").ok());
  EXPECT_EQ(readFile("B.PNU"), "made\r\n");
}

namespace {
// Fails every write after the first n bytes.
class FullDisk : public fileio::Io {
 public:
  ssize_t write(int fd, const void* data, size_t n) override {
    // A call that would pass 4 bytes in total is refused whole, with nothing written. The 8 bytes
    // of the second line in one call fail at once, as 0 + 8 is more than 4.
    if (written_ + n > 4) {
      // Set as the system's write would set it, since the reason for the failure is read from
      // errno.
      errno = ENOSPC;
      return -1;
    }
    written_ += n;
    return fileio::Io::write(fd, data, n);
  }

 private:
  // Lasts as long as the object, so each attempt needs a new disk to start from 0.
  size_t written_ = 0;
};
}  // namespace

TEST(FileDialog, AFailedWriteLeavesTheOldFileAndNoPartialFile) {
  suitetest::ScratchFolder folder("talvo-dialog");
  writeFile("A.PNU", "first\r\n");
  for (OpenMode mode : {OpenMode::Append, OpenMode::Write}) {
    FullDisk disk;
    fileio::Status st = writeTextFile({here("A.PNU"), mode, true}, "second\r\n", disk);
    EXPECT_EQ(st.error, ENOSPC);
    EXPECT_EQ(readFile("A.PNU"), "first\r\n");
    // The folder must hold A.PNU and nothing else; a leftover temporary file would make the count
    // 2.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "a temporary file stayed";
  }
  FullDisk disk;
  // With no old file to keep, a failed write must leave no file under the new name either.
  EXPECT_FALSE(writeTextFile({here("NEW.DAT"), OpenMode::Write, false}, "cards\r\n", disk).ok());
  EXPECT_FALSE(fs::exists("NEW.DAT"));
}

namespace {
// The folder's fsync fails once the new file has its name.
class FolderSyncFails : public fileio::Io {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    const int fd = fileio::Io::open(path, flags, mode);
    // The folder is recognised by its open flag, and its descriptor is kept for fsync to compare
    // with.
    if ((flags & O_DIRECTORY) != 0) folder_ = fd;
    return fd;
  }
  int fsync(int fd) override {
    // Other descriptors are really synced, so the file's own data gets through and the failure
    // comes from the folder alone.
    if (fd != folder_) return fileio::Io::fsync(fd);
    errno = EIO;
    return -1;
  }

 private:
  // No open descriptor is -1, so before the folder is opened every fsync goes through.
  int folder_ = -1;
};
}  // namespace

// The new file may already have its name, but a folder that could not be
// synced may lose it at a power cut: the write is told as failed.
TEST(FileDialog, AFolderThatCannotBeSyncedIsAFailedWrite) {
  suitetest::ScratchFolder folder("talvo-dialog");
  writeFile("A.PNU", "first\r\n");
  for (OpenMode mode : {OpenMode::Append, OpenMode::Write}) {
    FolderSyncFails io;
    const TextFileChoice file{here("A.PNU"), mode, true};
    const fileio::Status st = writeTextFile(file, "second\r\n", io);
    // The content of A.PNU is not checked, because the new bytes may already be in place; what
    // counts is that the caller hears of the failure.
    EXPECT_EQ(st.error, EIO);
    EXPECT_NE(writeFailedMessage(file, st).find(" nelze zapsat: "), std::string::npos);
  }
}

// Replacing a file by renaming another over it needs rights on the folder, not on the file, so the
// mark has to be respected in Write mode as well as in Append.
TEST(FileDialog, AFileMarkedReadOnlyIsNeitherReplacedNorAppendedTo) {
  suitetest::ScratchFolder folder("talvo-dialog");
  writeFile("A.PNU", "first\r\n");
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions("A.PNU", readOnly);
  for (OpenMode mode : {OpenMode::Append, OpenMode::Write}) {
    const TextFileChoice file{here("A.PNU"), mode, true};
    const fileio::Status st = writeTextFile(file, "second\r\n");
    EXPECT_EQ(st.error, EACCES);
    EXPECT_EQ(writeFailedMessage(file, st).substr(0, 7), "Soubor ");
    EXPECT_EQ(readFile("A.PNU"), "first\r\n");
    // The refusal must not alter the permissions on its way.
    EXPECT_EQ(fs::status("A.PNU").permissions() & fs::perms::all, readOnly);
  }
  fs::permissions("A.PNU", fs::perms::owner_all);
}

TEST(FileDialog, FailureMessagesNameTheFileAndTheReasonAndFitTheWindow) {
  suitetest::ScratchFolder folder("talvo-dialog");
  // A folder under the file's name makes the write fail for real, without a substitute Io.
  fs::create_directory("KAM.DAT");
  TextFileChoice dir{here("KAM.DAT"), OpenMode::Write, true};
  fileio::Status st = writeTextFile(dir, "x");
  ASSERT_FALSE(st.ok());
  std::string message = writeFailedMessage(dir, st);
  EXPECT_NE(message.find("KAM.DAT"), std::string::npos) << message;
  EXPECT_LE(message.size(), 77u);
  // The path alone has 102 characters, beyond the 77 allowed, so the message falls back to the
  // file name without its folders.
  TextFileChoice deep{"/" + std::string(90, 'd') + "/LISTKY.DAT", OpenMode::Write, false};
  // The status is made by hand, so nothing is written. The message takes its reason from the error
  // number and does not show the word open.
  message = writeFailedMessage(deep, {ENOENT, "open"});
  EXPECT_EQ(message, "Soubor LISTKY.DAT nelze zapsat: No such file or directory");
}

TEST(FileDialog, SplitFileNameGivesTheNameAndExtensionParts) {
  // The dot in the folder b.c must not be taken for the start of the extension.
  EXPECT_EQ(splitFileName("/a/b.c/MITCHELL.MDF").name, "MITCHELL");
  EXPECT_EQ(splitFileName("/a/b.c/MITCHELL.MDF").extension, ".MDF");
  // The name is cut to 8 characters and the extension to 4 with its dot, so VERYLONGNAME.MDFX
  // gives VERYLONG and .MDF.
  EXPECT_EQ(splitFileName("/a/VERYLONGNAME.MDFX").name, "VERYLONG");
  EXPECT_EQ(splitFileName("/a/VERYLONGNAME.MDFX").extension, ".MDF");
  EXPECT_EQ(splitFileName("plain").extension, "");
}
