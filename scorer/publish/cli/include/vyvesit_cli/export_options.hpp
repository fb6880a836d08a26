#pragma once
// vyvesit's options for checking and for the federation's results file:
//   --check            the score checks only: the list on standard output,
//                      exit 3 when a score is impossible or its sign
//                      probably wrong (while publishing: the list on
//                      standard error, and the round is published)
//   --usebio FILE      the round as USEBIO 1.2 (pairs tournaments)
//   --club NAME, --club-id N   the club in the USEBIO file
//   --rounds 1-N       the combined ranking of rounds 1..N on the page
//                      and in the USEBIO file, each round's page beside it

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "vyvesit/gather.hpp"

namespace vyvesit {

inline constexpr int kExitSuspicious = 3;

struct ExportOptions {
  bool check = false;
  std::string usebio;
  std::string club, clubId;
  std::optional<int> lastRound;  // --rounds 1-N
  // Something to do besides the page and the PBN file.
  bool any() const { return check || !usebio.empty(); }
};

// The usage lines of these options.
extern const char* const kExportUsage;

// When args[i] is one of these options: takes it (and its value, moving
// i on) and returns true; problem is set when it is wrong.
bool takeExportOption(const std::vector<std::string>& args, size_t& i, ExportOptions& o, std::string& problem);

// What is wrong with these options beside the page and the PBN file, "" when nothing.
std::string exportOptionsProblem(const ExportOptions& o, const std::string& html, const std::string& pbn);

// The checks alone (--check without an output) of rounds first..last: the exit code.
int runCheckOnly(const std::string& tournamentFile, int first, int last, std::ostream& out, std::ostream& err);

// An individual tournament asked for USEBIO: told on err, true.
bool usebioRefused(const Publication& p, const ExportOptions& o, std::ostream& err);

// While publishing: the flags on standard error.
void tellScoreFlags(const std::string& tournamentFile, int round, std::ostream& err);

// The USEBIO file of a gathered round; false (told on err) when it cannot be written.
bool writeUsebioFile(const GatherOutcome& g, const ExportOptions& o, std::ostream& out, std::ostream& err);

// --rounds: every round 1..N gathered; the combined page at html (each
// round's page beside it) and the combined USEBIO file, the pages in the
// language given.  The exit code.
int runCombined(const GatherRequest& request, const std::string& html, Language language, const ExportOptions& o,
                std::ostream& out, std::ostream& err);

}  // namespace vyvesit
