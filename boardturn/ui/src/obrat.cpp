#include "boardturn/obrat.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "boardturn/messages.hpp"
#include "boardturn/recommend.hpp"
#include "boardturn/turn_file.hpp"
#include "boardturn/typed.hpp"
#include "console/key.hpp"
#include "fileio/input_file.hpp"
#include "fileio/name_on_disk.hpp"

namespace boardturn {

namespace {

using console::Console;

constexpr size_t kLongestName = 200;
constexpr size_t kLongestNumber = 20;

// The last message stays on screen until a key is pressed: once the
// program ends the terminal is restored and the screen is gone.
int finish(Console& con, int exitCode) {
  con.writeLine();
  con.write(messages::kPressAnyKey);
  console::key::readKey(con);
  return exitCode;
}

int refuse(Console& con, std::string_view message) {
  con.writeLine(message);
  return finish(con, 0);
}

// A file that could not be used: the message as it stands, then the
// system's reason on its own line.
int refuseFile(Console& con, std::string_view message, int error, int exitCode) {
  con.writeLine(message);
  con.writeLine(fileio::readReason(error, "Not a regular file"));
  return finish(con, exitCode);
}

// Asks until a whole number is typed: a slip of the finger should not end
// the run or pass for a number.
int askNumber(Console& con, std::string_view prompt) {
  for (;;) {
    con.write(prompt);
    if (auto n = parseWholeNumber(con.readLine(kLongestNumber))) return *n;
    con.writeLine(messages::kNotANumber);
  }
}

int reportFailure(Console& con, std::string_view what, const std::string& fileName, int error) {
  con.write(what);
  con.write(toConsoleText(fileName));
  con.write(messages::kErrorCode);
  con.writeLine(std::to_string(error));
  con.writeLine(messages::kNotCreated);
  return finish(con, 1);
}

}  // namespace

int runObrat(Console& con, fileio::Io& io) {
  con.clearWindow();
  con.writeLine(messages::kTitle);
  con.writeLine();

  con.write(messages::kAskName);
  const std::string base = toFileSystemName(withoutExtension(con.readLine(kLongestName)));
  const std::string inName = fileio::resolveExisting(base + ".PNU");
  fileio::InputFile in(inName, fileio::InputKinds::kRegularOnly);
  if (!in.isOpen()) return refuseFile(con, messages::kBadName, in.error(), 0);

  const int tables = askNumber(con, messages::kAskTables);
  if (auto round = recommendedTurnRound(tables)) {
    con.write(messages::kRecommended);
    con.writeLine(std::to_string(*round));
  }

  const int turnRound = askNumber(con, messages::kAskRound);
  if (turnRound < 1) return refuse(con, messages::kBadRound);

  // The movement is looked for in any letter case; the copy gets exactly
  // the name typed, like every file the programs create.
  const std::string outName = base + ".PNV";
  if (in.isSameFileAs(outName)) return refuse(con, messages::kSameFile);
  fileio::AtomicOutput out;
  if (fileio::Status st = out.open(outName, io); !st.ok()) return refuseFile(con, messages::kCannotCreate, st.error, 1);

  TurnFileResult result = turnFile(in, out, turnRound);
  if (result.failure == TurnFileResult::Failure::Read)
    return reportFailure(con, messages::kReadFailed, inName, result.error);
  if (result.failure == TurnFileResult::Failure::Write)
    return reportFailure(con, messages::kWriteFailed, outName, result.error);

  // Said only once the file is complete under its name.
  con.write(messages::kWrittenAs);
  con.writeLine(toConsoleText(outName));
  return finish(con, 0);
}

}  // namespace boardturn
