#pragma once
// vyvesit's command line:
//   vyvesit TOURNAMENT ROUND [--html FILE] [--pbn FILE] [options]
// Exit codes: 0 written (warnings on standard error), 1 bad arguments or
// a file that cannot be read or written, 2 the round cannot be published
// (no such round, not scored, changed since scoring, failing checks).

#include <iosfwd>
#include <string>
#include <vector>

#include "vyvesit/publication.hpp"

namespace vyvesit {

inline constexpr int kExitWritten = 0, kExitUsage = 1, kExitRound = 2;

// args: the arguments after the program name.  today: the date used
// when neither --date nor the round results file gives one.
int runVyvesit(const std::vector<std::string>& args, const Date& today, std::ostream& out, std::ostream& err);

}  // namespace vyvesit
