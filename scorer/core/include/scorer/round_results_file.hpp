#pragma once
// The round results file: BaseName + ".VY" + the round in decimal, a
// text file with the round's competitor totals that the results report
// reads back.  Both sides form the name with roundResultsFileName, so
// they agree for every round up to 10.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/fileio.hpp"
#include "scorer/scoring.hpp"

namespace scorer {

// The moment a file is written (day, month, year, hour, minute).
struct Moment {
  int day = 1, month = 1, year = 2000, hour = 0, minute = 0;
};

std::string roundResultsFileName(std::string_view tournamentFile, int round);
// The round of a round results file's name ("X.VY7" gives 7), 0 when
// the name is not one (a temporary file, another extension).
int roundOfResultsFile(std::string_view fileName);

struct RoundHeading {
  std::string title;
  int sections = 0, rounds = 0, round = 0;
};

// Whether a competitor of the totals has a line in the file: a board
// counted or matchpoints (a competitor with only bottoms too).
bool listedInRoundResults(const CompetitorTotal& c);

// The whole file.  Every competitor with a board counted or with
// matchpoints is listed (a competitor with only bottoms too); totals are
// written signed.
std::string formatRoundResults(const RoundHeading& heading, const RoundTotals& totals, const Moment& when);

// Writes it to a temporary file renamed into place.
fileio::Status writeRoundResults(const std::string& path, std::string_view text, fileio::Io& io = fileio::systemIo());

struct RoundResultEntry {
  int number = 0;
  int matchpoints = 0;
  double percentage = 0;
  int boards = 0;
  int north = 0, east = 0, south = 0, west = 0;
  // Boards in direction 1..4 (North, East, South, West).
  int inDirection(int d) const { return d == 1 ? north : d == 2 ? east : d == 3 ? south : west; }
};

struct RoundResults {
  std::string title;
  int rounds = 0;
  std::optional<Moment> scored;  // line 2, when it holds a real date and time
  // Line 2 as it stands when it has the form of a date and time that are
  // not real (31.2., 25:61): the file is damaged.
  std::optional<std::string> unrealStamp;
  std::vector<RoundResultEntry> entries;  // in file order; the closing sum line included
};

// A round results file read back for a report.  A file that is not
// there is Absent (the round has not been scored); one that is there but
// could not be read (permission, a folder, a disk error) is Failed, with
// the reason: a ranking must not be made as if it were absent.
struct RoundResultsRead {
  enum class Outcome { Absent, Read, Failed } outcome = Outcome::Absent;
  RoundResults results;   // when Read
  fileio::Status status;  // when Failed
};
RoundResultsRead readRoundResults(const std::string& path);

// Reads the file back: line 1 the title, line 2 the moment of scoring,
// line 4 the number of rounds,
// from line 8 whitespace-separated numbers (missing ones count as 0).
// Lines may end in CR LF, LF or CR alone.
RoundResults parseRoundResults(std::string_view text);

// What shows a results file read back to be damaged (cut short, emptied,
// edited): it ends with no closing sum line, or the sum line disagrees
// with the lines above it; nothing for a whole file.
std::optional<std::string> roundResultsDamage(const RoundResults& results);

}  // namespace scorer
