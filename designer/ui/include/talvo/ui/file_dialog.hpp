#pragma once
// The file dialog of "Ulozeni", "Export" and "Tisk": the name is edited
// in the file name window, expanded to a full path (letter case kept as
// typed), given the default extension when it has none, and checked
// against the folder, asking before a file is created by an append or
// overwritten.  Nothing is opened or created by the dialog itself: the
// chosen file is written later with writeTextFile, whole through a
// temporary name, so a failure never leaves a partly written file under
// the real name and an append never changes the old bytes until the new
// file is complete.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fileio/fileio.hpp"
#include "talvo/ui/dialogs.hpp"

namespace talvo::ui {

enum class OpenMode { Append, Write };

struct FileNameResult {
  Key lastKey = Key::None;
  std::string name;  // full path; the proposed name unchanged after Escape
};

// Shows the proposed name in the file name window and lets the user edit it.
FileNameResult fileNameDialog(Dialogs& dialogs, std::string_view proposed);

struct TextFileChoice {
  std::string path;  // full path with its extension
  OpenMode mode = OpenMode::Write;
  bool exists = false;  // the file was there when it was chosen
};

// Runs the dialog until a file is chosen (the create and overwrite
// questions answered) or the user gives up with Escape (nullopt).
std::optional<TextFileChoice> openTextFile(Dialogs& dialogs, OpenMode mode, std::string_view defaultName,
                                           std::string_view defaultExtension);

// Writes the chosen file: the data alone (write), or the old bytes with
// the data after them (append).
fileio::Status writeTextFile(const TextFileChoice& file, std::string_view data, fileio::Io& io = fileio::systemIo());

// "Soubor " + the path + after, with the file's name alone when the path
// makes it too long for the message window.
std::string fileMessage(const std::string& path, const std::string& after);

// The message for a failed write: which file and why, short enough for
// the message window.
std::string writeFailedMessage(const TextFileChoice& file, const fileio::Status& status);

// Name part (up to 8 characters) and extension part (up to 4, with its
// dot) of a path; folder dropped.
struct FileNameParts {
  std::string name;
  std::string extension;
};
FileNameParts splitFileName(std::string_view path);

}  // namespace talvo::ui
