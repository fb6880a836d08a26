#include "talvo/ui/file_dialog.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "fileio/file_names.hpp"
#include "talvo/ui/keys.hpp"
#include "talvo/ui/run_window.hpp"
#include "talvo/ui/screens.hpp"
#include "text/trim.hpp"

namespace talvo::ui {

namespace {

constexpr size_t kMaxProposed = 79;
constexpr size_t kMessageRoom = 77;  // the message window's text area

// What the next round of the dialog shows: the full path when it fits the
// window's line, else the name as the user typed it.
std::string nextProposal(const std::string& full, const std::string& typed) {
  const size_t room = static_cast<size_t>(designerWindows()[win::FileName].lineLengthLimit) - 1;
  if (full.size() <= room) return full;
  return typed.substr(0, room);
}

// A file the director marked read-only, or may not write, is left alone:
// replacing it through a temporary name would succeed where writing it in
// place is refused (and would even drop the mark).
bool mayNotBeWritten(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

FileNameResult fileNameDialog(Dialogs& dialogs, std::string_view proposed) {
  WindowToolkit& tk = dialogs.toolkit();
  proposed = proposed.substr(0, kMaxProposed);
  tk.clearWindowText(win::FileName);
  tk.writeWindowLine(win::FileName, proposed);
  dialogs.checkWindowError();
  FileNameResult result;
  result.lastKey = runWindow(tk, win::FileName).key;
  dialogs.checkWindowError();
  if (result.lastKey == key::Esc) {
    result.name = std::string(proposed);
    return result;
  }
  tk.rewindWindowText(win::FileName);
  std::string typed = tk.readWindowLine(win::FileName, designerWindows()[win::FileName].areaSize);
  tk.takeWindowError();  // an emptied field reads as the end of its text
  text::trimSpaces(typed);
  result.name = typed.empty() ? std::string() : fileio::expandPath(typed);
  return result;
}

std::optional<TextFileChoice> openTextFile(Dialogs& dialogs, OpenMode mode, std::string_view defaultName,
                                           std::string_view defaultExtension) {
  std::string proposed = std::string(defaultName) + std::string(defaultExtension);
  for (;;) {
    FileNameResult r = fileNameDialog(dialogs, proposed);
    if (r.lastKey == key::Esc) return std::nullopt;
    fileio::PathParts parts = fileio::splitPath(r.name);
    if (!parts.name.empty()) {
      if (parts.ext.empty()) parts.ext = std::string(defaultExtension);
      TextFileChoice choice{parts.dir + parts.name + parts.ext, mode, false};
      proposed = nextProposal(choice.path, parts.name + parts.ext);
      std::error_code ec;
      choice.exists = std::filesystem::exists(choice.path, ec);
      if (!choice.exists) {
        if (mode == OpenMode::Write || dialogs.askYesNo("Soubor neexistuje. Vytvorit?")) return choice;
      } else {
        if (mode == OpenMode::Append || dialogs.askYesNo("Takovy soubor existuje. Prepsat?")) return choice;
      }
    } else if (!r.name.empty()) {
      proposed = nextProposal(r.name, r.name);  // a folder alone: the next try starts from it
    }
    dialogs.showHint("Zadejte jine jmeno souboru nebo <ESC>.");
  }
}

fileio::Status writeTextFile(const TextFileChoice& file, std::string_view data, fileio::Io& io) {
  if (mayNotBeWritten(file.path)) return {EACCES, "write " + file.path};
  if (file.mode == OpenMode::Write) return fileio::writeWholeFile(file.path, data, io);
  std::string whole;
  std::error_code ec;
  // A device or a pipe takes what is appended as it comes; only a file has
  // old lines to keep.
  if (std::filesystem::is_regular_file(file.path, ec)) {
    fileio::Status read = fileio::readWholeFile(file.path, whole);
    if (!read.ok()) return read;
  }
  // An old last line without its end (a file saved by an editor) would
  // swallow the first line of what is appended.
  if (!whole.empty() && whole.back() != '\n') whole.append("\r\n");
  whole.append(data);
  return fileio::writeWholeFile(file.path, whole, io);
}

std::string fileMessage(const std::string& path, const std::string& after) {
  auto message = [&](const std::string& name) { return "Soubor " + name + after; };
  std::string full = message(path);
  if (full.size() <= kMessageRoom) return full;
  std::string leaf = message(std::filesystem::path(path).filename().string());
  return leaf.substr(0, kMessageRoom);
}

std::string writeFailedMessage(const TextFileChoice& file, const fileio::Status& status) {
  return fileMessage(file.path, std::string(" nelze zapsat: ") + fileio::screenReadReason(status.error));
}

FileNameParts splitFileName(std::string_view path) {
  fileio::PathParts parts = fileio::splitPath(path);
  return {parts.name.substr(0, 8), parts.ext.substr(0, 4)};
}

}  // namespace talvo::ui
