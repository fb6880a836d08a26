#include "scorer/ui/print_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/saved_area.hpp"
#include "console/state_guard.hpp"
#include "fileio/file_names.hpp"
#include "fileio/fileio.hpp"
#include "text/concat.hpp"
#include "scorer/corrections_file.hpp"
#include "scorer/deal_file.hpp"
#include "scorer/names_file.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/ui/print_viewer.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

namespace {

constexpr const char* kDefaultPrintFile = "TISK.TXT";

std::string errorText(int error) { return std::to_string(error) + " (" + std::strerror(error) + ")"; }

// Opens the print file for appending, creating it when missing.  A pipe
// without a reader must not hang the program, so the open does not block.
// Nor do the writes to a pipe or a device: one that stalls is waited for
// together with a request to end the program.  A regular file is written
// plainly.
int openForAppend(const std::string& name, bool& regular, off_t& size, int& error) {
  int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat st {};
  regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  size = regular ? st.st_size : 0;
  if (regular) {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  return fd;
}

// The printer's box: its two lines, then the system's reason on a row of
// its own.  A spooler that is not installed cannot be put right at the
// printer: the box says what is missing instead.
void printerFailure(Scorer& app, int error, bool spoolerMissing) {
  if (spoolerMissing) {
    app.forms().messageBox(10, 13, 70, 16, "", "Tisk neni mozny: chybi program lp (balik cups-client). Stisknete ESC.",
                           key::KeySet({Key::Esc}));
    return;
  }
  app.forms().messageBox(10, 13, 70, 16, "",
                         "Chyba pri pokusu o tisk. Zkontrolujte, zda je tiskarna\non-line. Stisknete ESC.\n" +
                             errorText(error),
                         key::KeySet({Key::Esc}));
}

// Asked in a box of its own, so the screen behind (the entry grid) stays whole.
std::string askPrintFileName(Forms& forms, const std::string& proposal) {
  console::Console& con = forms.console();
  const console::ConsoleStateGuard guard(con);
  const console::SavedArea saved(con, console::Rect{5, 12, 76, 14});
  forms.drawFrame(6, 13, 75, 13);
  // A file name is typed in letters, also from the entry screen's digit keypad.
  const bool entryMode = forms.entryMode;
  forms.entryMode = false;
  std::string name =
      forms.editText("Soubor pro tisk: ", proposal, static_cast<int>(SettingsBlock::kPrintFileMax), {Key::Enter}).value;
  forms.entryMode = entryMode;
  saved.restore(con);
  return name;
}

// What the print file would be among the tournament's own files, or ""
// when it is none of them.  Appending printouts to one of them would spoil
// what the scorer or the director reads from it.
std::string ownFileRole(Scorer& app, const std::string& printFile) {
  const ScorerState& st = app.state();
  const Header& h = st.header;
  auto is = [&printFile](const std::string& own) { return !own.empty() && fileio::sameFile(printFile, own); };
  if (is(st.fileName)) return "soubor turnaje";
  if (is(kNamesFile)) return "seznam jmen";
  if (is(correctionsFileName(st.fileName))) return "soubor korekci";
  if (is(app.settingsPath())) return "soubor nastaveni programu";
  for (int round = 1; round <= std::max(h.rounds(), 1); ++round) {
    if (is(roundResultsFileName(st.fileName, round))) return "soubor vysledku kola " + std::to_string(round);
    if (is(dealFileName(h.settings().dealFile(), h.rounds(), round))) return "soubor rozdani";
  }
  return {};
}

// Takes a part-written printout out of the print file again.  The failure
// that called for it is reported already; a cut that fails as well leaves
// the part in the file, which is all that can be done.
void cutBack(int fd, off_t size) {
  if (::ftruncate(fd, size) != 0) return;
}
// The same once the file is closed.
void cutBack(const std::string& name, off_t size) {
  if (::truncate(name.c_str(), size) != 0) return;
}

}  // namespace

PrintOutput::~PrintOutput() { abandon(); }

bool PrintOutput::open(Scorer& app) {
  if (open_) {
    ++nested_;  // a printout inside another one writes on
    return true;
  }
  error_ = 0;
  lines_ = 0;
  screenText_.clear();
  console::Console& con = app.console();
  waitWritable_ = [&con](int fd) { con.waitWritable(fd); };
  SettingsBlock block = app.state().header.settings();
  switch (block.output()) {
    case Output::Printer: {
      int err = printer_.open(waitWritable_);
      if (err == 0) err = printer_.write("\r\n");
      if (err != 0) {
        if (printer_.isOpen()) printer_.close();
        printerFailure(app, err, printer_.spoolerMissing());
        return false;
      }
      target_ = Target::Printer;
      break;
    }
    case Output::File:
      if (!openFile(app)) return false;
      target_ = Target::File;
      break;
    case Output::Screen: target_ = Target::Screen; break;
  }
  open_ = true;
  return true;
}

bool PrintOutput::openFile(Scorer& app) {
  Header& h = app.state().header;
  SettingsBlock block = h.settings();
  std::string name = block.printFile();
  if (name.empty()) name = kDefaultPrintFile;

  name = askPrintFileName(app.forms(), name);
  if (name.empty()) name = kDefaultPrintFile;
  block.setPrintFile(name);
  h.setSettings(block);

  if (const std::string role = ownFileRole(app, name); !role.empty()) {
    // Not offered again: the next printout proposes the usual print file.
    block.setPrintFile("");
    h.setSettings(block);
    app.notice("Soubor pro tisk " + name + " je " + role + ", tisk by jej poskodil. Stisknete ESC.");
    return false;
  }
  fileName_ = fileio::resolveExisting(name);
  int error = 0;
  fileFd_ = openForAppend(fileName_, fileIsRegular_, sizeBefore_, error);
  if (fileFd_ < 0) {
    app.notice("Soubor pro tisk " + name + " nelze otevrit: chyba " + errorText(error) + ". Stisknete ESC.");
    return false;
  }
  return true;
}

void PrintOutput::write(std::string_view text) {
  if (!open_ || error_ != 0) return;  // after a failure the rest of the printout is dropped, once told
  const AbandonOnThrow guard(*this);
  lines_ += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  switch (target_) {
    case Target::Printer: error_ = printer_.write(text); break;
    case Target::File:
      error_ = fileIsRegular_ ? fileio::writeAll(*io_, fileFd_, text, fileName_).error
                              : fileio::writeAllWaiting(*io_, fileFd_, text, fileName_, waitWritable_).error;
      break;
    case Target::Screen: screenText_.append(text); break;
    case Target::None: break;
  }
}

// The program is ending in the middle of a printout (asked to while the
// output stalled): nothing more goes out, and a part-written print file
// is cut back as after a failed write.
void PrintOutput::abandon() {
  open_ = false;
  nested_ = 0;
  target_ = Target::None;
  printer_.abandon();
  if (fileFd_ >= 0) {
    if (fileIsRegular_) cutBack(fileFd_, sizeBefore_);
    io_->close(fileFd_);
    fileFd_ = -1;
  }
  screenText_.clear();
}

void PrintOutput::closeFile() {
  if (fileFd_ < 0) return;
  // A printout that failed part-way is taken out again, so the file ends
  // in the last whole printout rather than half a report.
  if (error_ != 0 && fileIsRegular_) cutBack(fileFd_, sizeBefore_);
  // A printout can be made again from the files it was made of, so it is
  // not waited for onto the disk (the tournament's own files are).  A
  // file system that tells of a failed write only at the close (NFS, a
  // full disk there) gets the printout cut back all the same.
  const int fd = fileFd_;
  fileFd_ = -1;
  if (io_->close(fd) != 0 && error_ == 0) {
    error_ = errno;
    if (fileIsRegular_) cutBack(fileName_, sizeBefore_);
  }
}

std::string PrintOutput::destination() const {
  switch (target_) {
    case Target::Printer: return text::concat({"na tiskarnu (", printer::PrinterStream::destination(), ")"});
    case Target::File: return "do " + fileName_;
    case Target::Screen: return "na obrazovku";
    case Target::None: break;
  }
  return {};
}

void PrintOutput::cancel() {
  if (!open_) return;
  if (nested_ > 0) {
    --nested_;
    return;
  }
  abandon();
}

bool PrintOutput::close(Scorer& app) {
  if (!open_) return true;
  if (nested_ > 0) {
    --nested_;
    return error_ == 0;
  }
  closed_.any = true;
  closed_.lines += lines_;
  closed_.destination = destination();
  const bool ok = closeStream(app);
  if (!ok) closed_.failed = true;
  return ok;
}

bool PrintOutput::closeStream(Scorer& app) {
  open_ = false;
  const AbandonOnThrow guard(*this);
  const Target target = target_;
  target_ = Target::None;
  switch (target) {
    case Target::Printer: {
      int err = printer_.close();
      if (error_ == 0) error_ = err;
      break;
    }
    case Target::File: closeFile(); break;
    case Target::Screen:
      showPrintout(app.forms(), screenText_);
      screenText_.clear();
      break;
    case Target::None: break;
  }
  if (error_ == 0) return true;
  const int err = error_;
  error_ = 0;
  if (target == Target::Printer)
    printerFailure(app, err, printer_.spoolerMissing());
  else
    app.notice("Chyba pri zapisu do souboru " + fileName_ + ": " + errorText(err) + ". Stisknete ESC.");
  return false;
}

}  // namespace scorer
