#include "talvo/ui/description_files.hpp"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "fileio/file_names.hpp"
#include "fileio/fileio.hpp"
#include "talvo/description.hpp"
#include "talvo/ui/file_dialog.hpp"
#include "talvo/ui/keys.hpp"
#include "talvo/ui/run_window.hpp"
#include "talvo/ui/screens.hpp"
#include "talvo/ui/validation.hpp"
#include "text/concat.hpp"

namespace talvo::ui {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMessageRoom = 77;  // the message window's text area
constexpr size_t kMaxDescriptionBytes = size_t(4) << 20;

std::string leafName(const std::string& path) { return fs::path(path).filename().string(); }

// Names joined after a lead text as far as the message window holds them.
std::string namesMessage(const std::string& lead, const std::vector<std::string>& names) {
  std::string text = lead;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string next = (i == 0 ? "" : ", ") + shownFileName(names[i]);
    if (text.size() + next.size() + 4 > kMessageRoom) return text + ", ...";
    text += next;
  }
  return text + ".";
}

// The name of the file last saved or loaded is kept whole and proposed by
// the next "Ulozeni", so that it writes the same file again.
void keepWholeName(Movement& m, const std::string& leaf) {
  const fs::path name(leaf);
  m.fileName = leaf;
  m.namePart = name.stem().string();
  m.extensionPart = name.extension().string();
}

bool isRecoveryName(const std::string& name) {
  return name.size() == 12 && name.compare(0, 6, kRecoveryPrefix) == 0 &&
         std::isdigit(static_cast<unsigned char>(name[6])) && std::isdigit(static_cast<unsigned char>(name[7])) &&
         name.compare(8, 4, ".MDF") == 0;
}

// The names of description files in a folder, in name order.
std::vector<std::string> descriptionFileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (isDescriptionFileName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> recoveryNamesIn(const std::string& folder) {
  std::vector<std::string> found;
  for (const std::string& name : descriptionFileNamesIn(folder))
    if (isRecoveryName(name)) found.push_back(name);
  return found;
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

bool sameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

std::optional<std::string> writeRecoveryIn(const std::string& folder, std::string_view bytes, fileio::Io& io) {
  for (int n = 1; n <= 99; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d.MDF", std::string(kRecoveryPrefix).c_str(), n);
    const std::string path = (fs::path(folder) / name).string();
    std::error_code ec;
    if (fs::exists(path, ec) || ec) continue;
    // Claimed, never replaced: another talvo ended at the same moment may
    // have taken the name since it was seen free; the next one is tried.
    const fileio::Status written = fileio::writeNewFile(path, bytes, io);
    if (written.ok()) return std::string(name);
    if (written.error != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

DescriptionFiles::DescriptionFiles(console::Console& con, Dialogs& dialogs, Movement& movement, std::string folder)
    : con_(con), dialogs_(dialogs), movement_(movement), folder_(std::move(folder)) {
  con_.onTerminate([this](int) { writeRecovery(); });
}

std::string DescriptionFiles::pathOf(const std::string& fileName) const {
  return (fs::path(folder_) / fileName).string();
}

std::vector<std::string> DescriptionFiles::descriptionFileNames() const { return descriptionFileNamesIn(folder_); }

bool DescriptionFiles::buildCatalog() {
  dialogs_.showHint("Vytvari se katalog TALVO.CAT.");
  std::vector<DescriptionSource> sources;
  for (const std::string& name : descriptionFileNames()) {
    DescriptionSource source{name, std::nullopt};
    std::error_code ec;
    // Only a regular file is read: a named pipe would wait for a writer.
    if (!fs::is_regular_file(pathOf(name), ec)) {
      source.unreadable = fs::is_directory(pathOf(name), ec) ? cat::kFolder : cat::kNoRegularFile;
    } else {
      std::string bytes;
      fileio::Status read = fileio::readWholeFile(pathOf(name), bytes, kMaxDescriptionBytes);
      if (read.ok())
        source.bytes = std::move(bytes);
      else
        source.unreadable = text::concat({"nelze precist: ", std::strerror(read.error)});
    }
    sources.push_back(std::move(source));
  }
  CatalogText catalog = buildCatalogText(sources);
  leftOut_.clear();
  for (const LeftOut& out : catalog.leftOut) leftOut_.push_back(out.fileName);
  lastBuilt_ = catalog.text;
  fileio::Status status = fileio::writeWholeFile(pathOf(std::string(kCatalogFileName)), catalog.text);
  tellLeftOut(catalog.leftOut);
  if (!status.ok()) {
    dialogs_.showMessage(
        ("Katalog TALVO.CAT nelze zapsat: " + std::string(std::strerror(status.error))).substr(0, kMessageRoom));
    return false;
  }
  return true;
}

// Each file left out with its reason; past the first few, the others by name.
void DescriptionFiles::tellLeftOut(const std::vector<LeftOut>& leftOut) {
  constexpr size_t kWithReason = 3;
  for (size_t i = 0; i < leftOut.size() && i < kWithReason; ++i) {
    const std::string why = shownFileName(leftOut[i].fileName) + ": " + leftOut[i].reason;
    const std::string note = "Mimo katalog: " + why;
    dialogs_.showMessage((note.size() <= kMessageRoom ? note : why).substr(0, kMessageRoom));
  }
  if (leftOut.size() <= kWithReason) return;
  std::vector<std::string> others;
  for (size_t i = kWithReason; i < leftOut.size(); ++i) others.push_back(leftOut[i].fileName);
  dialogs_.showMessage(namesMessage("Mimo katalog take: ", others));
}

// The catalog in memory stands for the folder as long as it names exactly
// the description files there (with those it had to leave out) and none of
// them changed after it was written.
bool DescriptionFiles::catalogIsCurrent() const {
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(pathOf(std::string(kCatalogFileName)), ec);
  if (ec) return false;
  std::vector<std::string> names = descriptionFileNames();
  std::vector<std::string> listed;
  for (const CatalogEntry& e : catalog_) listed.push_back(e.fileName);
  listed.insert(listed.end(), leftOut_.begin(), leftOut_.end());  // already named to the director
  std::sort(listed.begin(), listed.end());
  if (listed != names) return false;
  for (const std::string& name : names) {
    fs::file_time_type changed = fs::last_write_time(pathOf(name), ec);
    if (ec || changed > written) return false;
  }
  return true;
}

void DescriptionFiles::ensureCatalog() {
  // A list that could not be written serves while the folder holds the same files.
  const bool unwrittenStillServes = unwrittenFor_ && *unwrittenFor_ == descriptionFileNames();
  if (movement_.catalogLoaded && (unwrittenStillServes || catalogIsCurrent())) return;
  movement_.catalogLoaded = true;
  // The catalog file as it stands, when it can be read and still names the folder.
  std::string text;
  if (fileio::readWholeFile(pathOf(std::string(kCatalogFileName)), text).ok()) {
    if (std::optional<std::vector<CatalogEntry>> entries = readCatalogText(text)) {
      catalog_ = std::move(*entries);
      if (catalogIsCurrent()) return;
    }
  }
  // Otherwise it is built again; in a folder where it cannot be written
  // the list is still the one just built.
  if (buildCatalog())
    unwrittenFor_.reset();
  else
    unwrittenFor_ = descriptionFileNames();
  catalog_ = readCatalogText(lastBuilt_).value_or(std::vector<CatalogEntry>{});
}

int DescriptionFiles::askSize(int row, const char* hint, const char* label) {
  dialogs_.showHint(hint);
  dialogs_.showHint2("ESC = vyskok");
  writeTextAt(con_, 1, row, label);
  const FieldResult<int> wanted = dialogs_.editNumberAt(17, row, 0);
  return wanted.key == key::Esc ? -1 : wanted.value;
}

std::optional<std::string> DescriptionFiles::chooseMovement() {
  ensureCatalog();
  WindowToolkit& tk = dialogs_.toolkit();
  for (;;) {
    writeTextAt(con_, 1, 3, std::string(80, ' '));
    writeTextAt(con_, 1, 4, std::string(80, ' '));
    int tables = askSize(3, "Udejte pozadovany pocet stolu (0 nebo <CR> = libovolny pocet)", "Pocet stolu  : ");
    if (tables < 0) return std::nullopt;
    int rounds = askSize(4, "Udejte pozadovany pocet sestav (0 nebo <CR> = libovolny pocet)", "Pocet sestav : ");
    if (rounds < 0) return std::nullopt;

    const int selected = selectEntries(catalog_, tables, rounds);
    dialogs_.showHint("Vyber stridani");
    // Every selected movement, the list scrolling through them.
    std::vector<const CatalogEntry*> listed;
    std::vector<std::string> lines;
    int listSize = 0;
    for (const CatalogEntry& e : catalog_) {
      if (!e.selected) continue;
      lines.push_back(listLine(e).substr(0, kMessageRoom));
      listSize += static_cast<int>(lines.back().size()) + 1;
      listed.push_back(&e);
    }
    tk.growArea(win::List, listSize);
    tk.clearWindowText(win::List);
    for (const std::string& line : lines) tk.writeWindowLine(win::List, line);
    dialogs_.checkWindowError();
    if (selected == 0) {
      dialogs_.showMessage("Takove stridani neexistuje.");
      continue;
    }
    dialogs_.showHint2("Svisle sipky, CR - vyber; ESC - vyskok");
    runWindow(tk, win::List);
    uint8_t error = tk.takeWindowError();
    tk.closeWindow(win::List);
    if (error != werr::MenuReturn) continue;
    const size_t line = static_cast<size_t>(chosenLine(tk.window(win::List)));
    if (line < 1 || line > listed.size()) continue;
    return pathOf(listed[line - 1]->fileName);
  }
}

bool DescriptionFiles::saveMovement() {
  Movement& m = movement_;
  if (!m.exists) {
    dialogs_.showMessage("Neni co ukladat.");
    return false;
  }
  if (!m.valid) {
    dialogs_.showMessage("Stridani neni v poradku, nebude ulozeno.");
    return false;
  }
  if (std::string_view refusal = saveRefusal(m); !refusal.empty()) {
    dialogs_.showMessage(refusal);
    return false;
  }
  dialogs_.showHint("Zadejte jmeno souboru pro ulozeni stridani");
  dialogs_.showHint2("ESC  vyskok");
  const std::string name = m.namePart.empty() ? "BEZJMENA" : m.namePart;
  const std::string extension = m.extensionPart.empty() ? ".MDF" : m.extensionPart;
  std::optional<TextFileChoice> file = openTextFile(dialogs_, OpenMode::Write, name, extension);
  if (!file) return false;
  const std::string leaf = leafName(file->path);
  dialogs_.showHint("Cekejte, zapisuje se " + leaf + ".");
  fileio::Status status = writeTextFile(*file, writeDescription(m));
  if (!status.ok()) {
    dialogs_.showMessage(writeFailedMessage(*file, status));
    return false;
  }
  keepWholeName(m, leaf);
  m.saved = true;
  m.catalogLoaded = false;
  // The movement in memory stays cyclic; the file lists its rounds.
  if (listedRoundByRound(m)) dialogs_.showMessage(mdf::kSavedAsGeneral);
  buildCatalog();
  return true;
}

void DescriptionFiles::loadMovement() {
  // After "Ano" the movement is replaced only once it has been saved.
  if (movement_.exists && !movement_.saved && dialogs_.askYesNo(unsavedQuestion(movement_) + " ") && !saveMovement())
    return;
  std::optional<std::string> path = chooseMovement();
  if (!path) return;
  const std::string leaf = leafName(*path);
  const std::string shown = shownFileName(leaf);
  dialogs_.showHint("Cekejte, nacita se " + shown + ".");
  std::string bytes;
  fileio::Status status = fileio::readWholeFile(*path, bytes, kMaxDescriptionBytes);
  if (!status.ok()) {
    dialogs_.showMessage(
        ("Soubor " + shown + " nelze precist: " + fileio::screenReadReason(status.error)).substr(0, kMessageRoom));
    return;
  }
  DescriptionRead read = readDescription(bytes);
  if (read.otherVersion) dialogs_.showMessage(mdf::kOtherVersion);
  if (!read.ok) {
    // The movement in memory stays as it was; the director can pick another file.
    std::string where = shown + ", radek " + std::to_string(read.line) + ": ";
    if (where.size() + read.error.size() <= kMessageRoom) {
      dialogs_.showMessage(where + read.error);
    } else {
      dialogs_.showMessage(read.error);
      dialogs_.showMessage(("Stridani nenacteno: " + where.substr(0, where.size() - 2) + ".").substr(0, kMessageRoom));
    }
    return;
  }
  const bool catalogLoaded = movement_.catalogLoaded;
  movement_ = read.movement;
  movement_.catalogLoaded = catalogLoaded;
  keepWholeName(movement_, leaf);
  movement_.exists = true;
  movement_.saved = true;
  validateMovement(dialogs_, movement_);
}

std::optional<std::string> DescriptionFiles::writeRecovery() {
  if (!movement_.exists || movement_.saved) return std::nullopt;
  // A movement that would not read back (one caught half made by the
  // signal, in the middle of "Vytvoreni") is no recovery: nothing is written.
  const std::optional<std::string> bytes = recoveryDescription(movement_);
  if (!bytes) return std::nullopt;
  if (std::optional<std::string> name = writeRecoveryIn(folder_, *bytes)) return name;
  // A folder that takes no file (gone, read-only): the director's home.
  const std::string home = homeFolder();
  if (home.empty() || sameFolder(home, folder_)) return std::nullopt;
  if (std::optional<std::string> name = writeRecoveryIn(home, *bytes)) return (fs::path(home) / *name).string();
  return std::nullopt;
}

void DescriptionFiles::announceRecovery() {
  std::vector<std::string> found = recoveryNamesIn(folder_);
  if (!found.empty()) dialogs_.showMessage(namesMessage("Zachranene stridani (nactete volbou Nacteni): ", found));
  const std::string home = homeFolder();
  if (home.empty() || sameFolder(home, folder_)) return;
  std::vector<std::string> inHome = recoveryNamesIn(home);
  // Loaded by starting the program there; a long home is named by its variable.
  std::string lead = "Zachranene stridani v " + home + " (nactete tam volbou Nacteni): ";
  if (lead.size() + 13 > kMessageRoom) lead = "Zachranene stridani v $HOME (nactete tam volbou Nacteni): ";
  if (!inHome.empty()) dialogs_.showMessage(namesMessage(lead, inHome));
}

void DescriptionFiles::announceStrayTemporaries() {
  // Nothing of this run has been written yet.
  const auto runStart = std::chrono::system_clock::now();
  const auto owned = [](std::string_view name) {
    return isDescriptionFileName(name) || name == kCatalogFileName || name == "STRIDANI.PNU" || name == "LISTKY.DAT" ||
           name == "KAM.DAT";
  };
  std::vector<std::string> found;
  for (const fileio::StrayTemporary& t : fileio::strayTemporariesIn(folder_, owned, runStart))
    found.push_back(leafName(t.path) + " (" + fileio::ageText(t.ageSeconds) + ")");
  if (!found.empty()) dialogs_.showMessage(namesMessage("Zbyly po prerusenem zapisu: ", found));
}

}  // namespace talvo::ui
