/*
 * Turns the command line into one run of vyvesit: a parsed request is gathered into a publication,
 * which is written as the files asked for, and an exit code tells how it went. The arguments are
 * parsed completely before any file is touched, and outputs are compared with the tournament's own
 * files before the work starts. A run for the checks alone or for combined rounds branches off
 * before the single round is gathered. Otherwise the gathered publication feeds each writer in
 * turn, and the first write that fails ends the run. Errors and warnings go to err, results to
 * out.
 */
#include "vyvesit_cli/run.hpp"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ostream>

#include "about/about.hpp"
#include "ddsolve/ddsolve.hpp"
#include "fileio/fileio.hpp"
#include "fileio/name_on_disk.hpp"
#include "scorer/corrections_file.hpp"
#include "scorer/deal_file.hpp"
#include "scorer/round_results_file.hpp"
#include "text/whole_number.hpp"
#include "vyvesit/gather.hpp"
#include "vyvesit/html_writer.hpp"
#include "vyvesit/pbn_writer.hpp"
#include "vyvesit_cli/export_options.hpp"

namespace vyvesit {

namespace {

// Shown by --help and after a usage error, each time followed by kExportUsage. The values it names
// for --lists are enforced in parse, so the two change together.
constexpr const char* kUsage =
    "Usage: vyvesit TOURNAMENT ROUND [--html FILE] [--pbn FILE] [options]\n"
    "Publishes a scored round of a rezudid tournament file as one HTML page\n"
    "and as PBN 2.1.  Run it in the tournament's folder: the round's deal file\n"
    "and JMENA.TXT are found there as rezudid finds them.\n"
    "  --html FILE     the results page (UTF-8, self-contained)\n"
    "  --pbn FILE      the PBN 2.1 export\n"
    "  --lists N       ranking lists: 1, 2 (NS and EW, pairs) or 4 (each\n"
    "                  seat, individuals);\n"
    "                  by default split by direction when the round's\n"
    "                  competitors each played in one direction\n"
    "  --date Y-M-D    the session's date (default the day the round was\n"
    "                  scored)\n"
    "  --names FILE    the names file (default JMENA.TXT)\n"
    "  --no-analysis   no double-dummy analysis\n"
    "  --threads N     the double-dummy solver's threads (default every core;\n"
    "                  each takes some 50 MB)\n";

// Filled by parse. An empty html, pbn or exports.usebio means that output was not asked for; the
// checks and the writing below rely on it.
struct Arguments {
  GatherRequest request;
  std::string html, pbn;
  ExportOptions exports;
};

// Sets d only once every test has passed, so a refused text leaves it as it was.
bool parseDate(const std::string& text, Date& d) {
  int y = 0, m = 0, day = 0;
  char tail = 0;
  // The %c catches anything after the day: "2026-12-23x" makes four conversions instead of three
  // and is refused.
  if (std::sscanf(text.c_str(), "%d-%d-%d%c", &y, &m, &day, &tail) != 3) return false;
  if (y < 1900 || y > 9999 || m < 1 || m > 12 || day < 1) return false;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return false;  // 31 April, 29 February of a common year
  d = Date{y, m, day};
  return true;
}

// The error text, or "" when the arguments are sound.
std::string parse(const std::vector<std::string>& args, const Date& today, Arguments& a) {
  std::vector<std::string> positional;
  a.request.today = today;
  for (size_t i = 0; i < args.size(); ++i) {
    // The export options get the first look at each argument. A wrong one still counts as taken,
    // so problem has to be looked at before going on.
    if (std::string problem; takeExportOption(args, i, a.exports, problem)) {
      if (!problem.empty()) return problem;
      continue;
    }
    const std::string& arg = args[i];
    // Moves i to the value so that the loop does not read it again as an argument. arg is bound to
    // the option's own element and still names the option in the messages below.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (arg == "--html" || arg == "--pbn" || arg == "--lists" || arg == "--date" || arg == "--names" ||
        arg == "--threads") {
      std::string v;
      // An empty value is refused like a missing one, because an empty path would later pass for
      // an output nobody asked for.
      if (!value(v) || v.empty()) return arg + " needs a value";
      if (arg == "--html") a.html = v;
      if (arg == "--pbn") a.pbn = v;
      if (arg == "--names") a.request.namesFile = v;
      if (arg == "--lists") {
        auto n = text::wholeNumber(v);
        if (!n || (*n != 1 && *n != 2 && *n != 4)) return "--lists takes 1, 2 or 4, not " + v;
        a.request.lists = static_cast<int>(*n);
      }
      if (arg == "--date") {
        Date d;
        if (!parseDate(v, d)) return "--date takes a date as 2026-12-23, not " + v;
        a.request.date = d;
      }
      if (arg == "--threads") {
        auto n = text::wholeNumber(v);
        if (!n || *n < 1 || *n > 256) return "--threads takes a number from 1 to 256, not " + v;
        a.request.threads = static_cast<int>(*n);
      }
    } else if (arg == "--no-analysis") {
      a.request.analyse = false;
    } else if (arg.size() > 1 && arg[0] == '-' && !text::wholeNumber(arg)) {
      // A dash alone, or a dashed text that reads as a whole number, does not end here: it becomes
      // a positional argument, and a bad round then gets the round's own message.
      return "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
  }
  // With --rounds the round may be left out: "DEMO.LIS --rounds 1-5" goes on as if round 5 had
  // been given, and passes the same range check.
  if (positional.size() == 1 && a.exports.lastRound) positional.push_back(std::to_string(*a.exports.lastRound));
  if (positional.size() != 2) return "give the tournament file and the round";
  a.request.tournamentFile = positional[0];
  auto round = text::wholeNumber(positional[1]);
  if (!round || *round < 1 || *round > 255) return "the round must be a number from 1, not " + positional[1];
  a.request.round = static_cast<int>(*round);
  // --check or --usebio is enough on its own, so a run without a page and a PBN file can still be
  // valid.
  if (a.html.empty() && a.pbn.empty() && !a.exports.any()) return "nothing to write: give --html FILE, --pbn FILE or both";
  if (!a.html.empty() && a.html == a.pbn) return "--html and --pbn name the same file";
  return exportOptionsProblem(a.exports, a.html, a.pbn);
}

// Compares device and inode instead of the text, so two spellings of a path or a link to the file
// still match. A file that does not exist yet matches nothing, which lets new outputs through.
bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// An output that would replace one of the tournament's own files.
std::string overwritesInput(const std::string& output, const Arguments& a) {
  // The results and corrections names are built from the resolved tournament name, not from the
  // text the user typed.
  const std::string t = fileio::resolveExisting(a.request.tournamentFile);
  std::vector<std::string> inputs = {t, scorer::roundResultsFileName(t, a.request.round), scorer::correctionsFileName(t),
                                     a.request.namesFile};
  // sameFile can only match a name that stat finds, so every input is resolved before the
  // comparison.
  for (std::string& in : inputs) in = fileio::resolveExisting(in);
  for (const std::string& in : inputs)
    if (sameFile(output, in)) return in;
  return "";
}

}  // namespace

// The order matters: help and version need no valid arguments, and the comparison with the inputs
// comes before anything that could write.
int runVyvesit(const std::vector<std::string>& args, const Date& today, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage << kExportUsage;
    return kExitWritten;
  }
  if (about::infoOption(args) == about::InfoOption::kVersion) {
    out << about::versionText("vyvesit");
    return kExitWritten;
  }
  Arguments a;
  if (std::string problem = parse(args, today, a); !problem.empty()) {
    err << "vyvesit: " << problem << "\n" << kUsage << kExportUsage;
    return kExitUsage;
  }
  for (const std::string& output : {a.html, a.pbn, a.exports.usebio}) {
    if (output.empty()) continue;
    if (std::string in = overwritesInput(output, a); !in.empty()) {
      err << "vyvesit: " << output << " is the tournament's file " << in << ": it is never written\n";
      return kExitUsage;
    }
  }

  // With --rounds 1-4 this checks rounds 1 to 4; without it first and last are both the round
  // given. --check together with an output does not stop here but publishes.
  if (a.exports.check && a.html.empty() && a.pbn.empty() && a.exports.usebio.empty())
    return runCheckOnly(a.request.tournamentFile, a.exports.lastRound ? 1 : a.request.round,
                        a.exports.lastRound.value_or(a.request.round), out, err);
  if (a.exports.lastRound) return runCombined(a.request, a.html, a.exports, out, err);

  // The deal file's name is known only from this outcome, so the outputs are compared with it
  // further down, still ahead of the first write.
  GatherOutcome g = gatherRound(a.request);
  switch (g.failure) {
    case GatherFailure::None: break;
    // Unreadable files and unsuitable lists count as usage errors; every other failure is put down
    // to the round and has its own exit code.
    case GatherFailure::CannotRead:
    case GatherFailure::WrongLists: err << "vyvesit: " << g.message << "\n"; return kExitUsage;
    default: err << "vyvesit: " << g.message << "\n"; return kExitRound;
  }
  if (usebioRefused(g.publication, a.exports, err)) return kExitUsage;
  for (const std::string& w : g.warnings) err << "vyvesit: " << w << "\n";
  tellScoreFlags(a.request.tournamentFile, a.request.round, err);
  // A deal file named as an output would be replaced too.
  for (const std::string& output : {a.html, a.pbn, a.exports.usebio})
    if (!output.empty() && !g.dealFile.empty() && sameFile(output, g.dealFile)) {
      err << "vyvesit: " << output << " is the round's deal file: it is never written\n";
      return kExitUsage;
    }

  const Publication& p = g.publication;
  // The paths are references into a, which outlives the table. The page comes first, so it stays
  // on disk when the PBN file then fails.
  struct Output {
    const std::string& path;
    std::string (*write)(const Publication&);
  } outputs[] = {{a.html, writeHtml}, {a.pbn, writePbn}};
  for (const Output& o : outputs) {
    if (o.path.empty()) continue;
    fileio::Status s = fileio::writeWholeFile(o.path, o.write(p));
    if (!s.ok()) {
      err << "vyvesit: can't write " << o.path << ": " << s.message() << "\n";
      return kExitUsage;
    }
    out << "vyvesit: wrote " << o.path << "\n";
  }
  // writeUsebioFile has already told the reason on err, so only the exit code is left to give.
  if (!a.exports.usebio.empty() && !writeUsebioFile(g, a.exports, out, err)) return kExitUsage;
  int withHands = 0;
  for (const Board& b : p.boards) withHands += b.cards.has_value();
  const size_t boards = p.boards.size();
  // dealsSolved also counts deals whose analysis came from the cache, so publishing again reports
  // the same number.
  out << "vyvesit: round " << p.round << ": " << boards << (boards == 1 ? " board, " : " boards, ") << withHands
      << " with hands, " << g.dealsSolved << " analysed double dummy\n";
  return kExitWritten;
}

}  // namespace vyvesit
