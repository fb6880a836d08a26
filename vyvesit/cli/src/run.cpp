/*
 * Turns the command line into one of four jobs: checking scores, publishing combined rounds,
 * publishing one round, or publishing it again at each change. parse fills an Arguments from the
 * options and leaves the file and round to takePositional, which also checks that the options go
 * together. Outputs are then compared with the tournament's own files, before anything is gathered
 * or written. The helpers that read arguments return an error text, empty when there is none, and
 * runVyvesit turns it into a message and an exit code.
 */
#include "vyvesit_cli/run.hpp"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <set>

#include "about/about.hpp"
#include "ddsolve/ddsolve.hpp"
#include "fileio/file_names.hpp"
#include "fileio/fileio.hpp"
#include "fileio/name_on_disk.hpp"
#include "scorer/corrections_file.hpp"
#include "scorer/deal_file.hpp"
#include "scorer/header.hpp"
#include "scorer/round_results_file.hpp"
#include "text/whole_number.hpp"
#include "vyvesit/dd_cache.hpp"
#include "vyvesit/gather.hpp"
#include "vyvesit/html_writer.hpp"
#include "vyvesit/pbn_writer.hpp"
#include "vyvesit_cli/export_options.hpp"
#include "vyvesit_cli/watch.hpp"
#include "scorer/table_journal.hpp"

namespace vyvesit {

namespace {

// kExportUsage is printed right after this text and continues its list, both for --help and after
// an argument error.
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
    "  --names-cp CP   its code page: utf8, kam (Kamenicky) or 852 (default\n"
    "                  UTF-8 when it is valid UTF-8, else the likelier page)\n"
    "  --lang cs|en    the page's language (default cs, Czech)\n"
    "  --no-analysis   no double-dummy analysis\n"
    "  --watch         publish again whenever the round's results file is\n"
    "                  replaced (rezudid: Tisk, Vysledky) or the tables'\n"
    "                  journal grows (stolek), until Ctrl+C\n"
    "  --threads N     the double-dummy solver's threads (default the cores,\n"
    "                  at most 8 and as many as free memory holds at 55 MB a\n"
    "                  thread); solved deals are kept in TOURNAMENT.ddc\n";

// Filled by parse and only read afterwards. An empty path means that the output was not asked for;
// request goes to the gathering as it stands.
struct Arguments {
  GatherRequest request;
  std::string html, pbn;
  ExportOptions exports;
  Language language = Language::Czech;
  bool watch = false;
};

// Three numbers joined by "-" and nothing after them, each with the
// blanks and sign the C library's %d takes before it.
bool parseDate(const std::string& text, Date& d) {
  // Kept wide until the ranges are checked, so that a huge number is refused and not cut down to a
  // plausible one.
  long long parts[3] = {};
  std::string_view rest = text;
  for (int k = 0; k < 3; ++k) {
    const auto n = text::leadingWholeNumber(rest, {.blanksBefore = text::kWhiteSpace});
    if (!n) return false;
    parts[k] = n->value;
    rest.remove_prefix(n->length);
    if (k < 2) {
      if (!rest.starts_with('-')) return false;
      // Just one "-" is dropped as the separator. In "2026--5-1" the second one is read as the
      // sign of -5, which the month's range then refuses.
      rest.remove_prefix(1);
    }
  }
  // These limits must come before the casts below: a negative number would turn into a large
  // unsigned one, and chrono's month and day are sure to keep only values up to 255.
  if (!rest.empty() || parts[0] < 1900 || parts[0] > 9999 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 ||
      parts[2] > 31)
    return false;
  const int y = static_cast<int>(parts[0]), m = static_cast<int>(parts[1]), day = static_cast<int>(parts[2]);
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return false;  // 31 April, 29 February of a common year
  d = Date{y, m, day};
  return true;
}

// Takes the value v of the option arg; the error text, or "" when v is sound.
std::string takeOptionValue(const std::string& arg, const std::string& v, Arguments& a) {
  // The name is one of those listed in parse, and the value is not empty. An option without a
  // branch here would be accepted and do nothing, so a new one has to be added in both places.
  if (arg == "--html") a.html = v;
  if (arg == "--pbn") a.pbn = v;
  if (arg == "--names") a.request.namesFile = v;
  if (arg == "--lang") {
    if (v != "cs" && v != "en") return "--lang takes cs or en, not " + v;
    a.language = v == "en" ? Language::English : Language::Czech;
  }
  if (arg == "--names-cp") {
    using scorer::NamesEncoding;
    if (v != "utf8" && v != "kam" && v != "852") return "--names-cp takes utf8, kam or 852, not " + v;
    a.request.namesEncoding = v == "utf8"  ? NamesEncoding::Utf8
                              : v == "kam" ? NamesEncoding::Kamenicky
                                           : NamesEncoding::Cp852;
  }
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
  return "";
}

// Takes the tournament file and the round, and checks the outputs asked
// for; the error text, or "" when the arguments are sound.
std::string takePositional(std::vector<std::string> positional, Arguments& a) {
  // With --rounds the round may be left out, and the last of the range stands in for it: "KLUB
  // --rounds 1-3" is read as round 3.
  if (positional.size() == 1 && a.exports.lastRound) positional.push_back(std::to_string(*a.exports.lastRound));
  if (positional.size() != 2) return "give the tournament file and the round";
  // The tournament named as rezudid takes its name: KLUB is KLUB.LIS.
  a.request.tournamentFile = scorer::tournamentFileName(positional[0]);
  auto round = text::wholeNumber(positional[1]);
  if (!round || *round < 1 || *round > 255) return "the round must be a number from 1, not " + positional[1];
  a.request.round = static_cast<int>(*round);
  if (a.html.empty() && a.pbn.empty() && !a.exports.any())
    return "nothing to write: give --html FILE, --pbn FILE or both";
  // Two empty names are equal as well, but that is no clash: the run may have only --usebio or
  // --check to serve.
  if (!a.html.empty() && a.html == a.pbn) return "--html and --pbn name the same file";
  // Watching would end at once in both cases, as if the watch were over.
  if (a.watch && a.exports.lastRound) return "--watch publishes one round again and again: give it without --rounds";
  // --check alone does not count as an output here, since it would leave the watch with nothing to
  // publish.
  if (a.watch && a.html.empty() && a.pbn.empty() && a.exports.usebio.empty())
    return "--watch publishes again: give --html FILE, --pbn FILE or --usebio FILE";
  // This comes last because it compares options with each other, which needs all of them read, in
  // whatever order they were typed.
  return exportOptionsProblem(a.exports, a.html, a.pbn);
}

// The error text, or "" when the arguments are sound.
std::string parse(const std::vector<std::string>& args, const Date& today, Arguments& a) {
  std::vector<std::string> positional;
  std::set<std::string> seen;
  a.request.today = today;
  for (size_t i = 0; i < args.size(); ++i) {
    // An option given twice would leave one of its values unused.
    if (args[i].starts_with("--") && !seen.insert(args[i]).second) return args[i] + " is given twice";
    // The export options get the first try. A taken argument ends this turn of the loop, with i
    // already on its value if it had one.
    if (std::string problem; takeExportOption(args, i, a.exports, problem)) {
      if (!problem.empty()) return problem;
      continue;
    }
    const std::string& arg = args[i];
    // Moves i on to the value, so the loop's own step passes it; arg still refers to the option
    // and can be named in the error.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (arg == "--html" || arg == "--pbn" || arg == "--lists" || arg == "--date" || arg == "--names" ||
        arg == "--threads" || arg == "--lang" || arg == "--names-cp") {
      std::string v;
      if (!value(v) || v.empty()) return arg + " needs a value";
      if (std::string problem = takeOptionValue(arg, v, a); !problem.empty()) return problem;
    } else if (arg == "--no-analysis") {
      a.request.analyse = false;
    } else if (arg == "--watch") {
      a.watch = true;
    } else if (arg.size() > 1 && arg[0] == '-' && !text::wholeNumber(arg)) {
      // A negative number is not taken for an option: "-5" goes on as a positional argument, and
      // as the round it is refused with a message about the round.
      return "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
  }
  return takePositional(std::move(positional), a);
}

// An output that would replace one of the tournament's own files.
std::string overwritesInput(const std::string& output, const Arguments& a) {
  // Returns the name of the input that would be lost, or "" when there is none. The round's deal
  // file is not in the list because its name comes with the gathered round; publishOnce compares
  // that one.
  const std::string t = fileio::resolveExisting(a.request.tournamentFile);
  std::vector<std::string> inputs = {t, scorer::roundResultsFileName(t, a.request.round),
                                     scorer::correctionsFileName(t), a.request.namesFile, ddCacheFileName(t)};
  // Inputs not there yet (the cache before the first analysis) are compared by name.
  for (std::string& in : inputs) in = fileio::resolveExisting(in);
  // The files are compared, not just the spelling of their names, so another path to the same file
  // should be caught too.
  for (const std::string& in : inputs)
    if (fileio::sameFile(output, in)) return in;
  return "";
}

// Gathers the round and writes its outputs, each replaced whole.
int publishOnce(const Arguments& a, std::ostream& out, std::ostream& err) {
  // Gathering comes first, then the refusals, and only then the writing, so a refused round leaves
  // the earlier outputs untouched. In watch mode this runs again for each change, starting from
  // the files each time.
  GatherOutcome g = gatherRound(a.request);
  switch (g.failure) {
    case GatherFailure::None: break;
    case GatherFailure::CannotRead:
    // Bad lists count as a bad argument, and so give 1 like an unreadable file; the default branch
    // gives 2 for the round itself, as exitOf does for combined rounds.
    case GatherFailure::WrongLists: err << "vyvesit: " << g.message << "\n"; return kExitUsage;
    default: err << "vyvesit: " << g.message << "\n"; return kExitRound;
  }
  if (usebioRefused(g.publication, a.exports, err)) return kExitUsage;
  for (const std::string& w : g.warnings) err << "vyvesit: " << w << "\n";
  tellScoreFlags(a.request.tournamentFile, a.request.round, err);
  // A deal file named as an output would be replaced too.
  for (const std::string& output : {a.html, a.pbn, a.exports.usebio})
    if (!output.empty() && !g.dealFile.empty() && fileio::sameFile(output, g.dealFile)) {
      err << "vyvesit: " << output << " is the round's deal file: it is never written\n";
      return kExitUsage;
    }

  g.publication.language = a.language;
  const Publication& p = g.publication;
  // The paths are references into the arguments, which outlive this table. Outputs are written in
  // its order, so when the PBN file fails the page is already in place.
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
  if (!a.exports.usebio.empty() && !writeUsebioFile(g, a.exports, out, err)) return kExitUsage;
  int withHands = 0;
  // Adds 1 for a board whose cards are known and 0 for one without.
  for (const Board& b : p.boards) withHands += b.cards.has_value();
  const size_t boards = p.boards.size();
  out << "vyvesit: round " << p.round << ": " << boards << (boards == 1 ? " board, " : " boards, ") << withHands
      << " with hands, " << g.dealsSolved << " analysed double dummy";
  if (g.dealsFromCache > 0) out << " (" << g.dealsFromCache << " from " << g.cacheFile << ")";
  out << "\n";
  return kExitWritten;
}

}  // namespace

int runVyvesit(const std::vector<std::string>& args, const Date& today, std::ostream& out, std::ostream& err) {
  // --help answers whatever else stands beside it.
  if (std::find(args.begin(), args.end(), "--help") != args.end() || (args.size() == 1 && args[0] == "-h")) {
    out << kUsage << kExportUsage;
    return kExitWritten;
  }
  if (about::infoOption(args) == about::InfoOption::kVersion) {
    out << about::versionText("vyvesit");
    return kExitWritten;
  }
  Arguments a;
  // An argument error prints the reason and then the whole usage on err, leaving out empty for
  // whoever reads it.
  if (std::string problem = parse(args, today, a); !problem.empty()) {
    err << "vyvesit: " << problem << "\n" << kUsage << kExportUsage;
    return kExitUsage;
  }
  // Done for each kind of run, before the choice below, so combined and watched runs pass through
  // it as well.
  for (const std::string& output : {a.html, a.pbn, a.exports.usebio}) {
    if (output.empty()) continue;
    if (std::string in = overwritesInput(output, a); !in.empty()) {
      err << "vyvesit: " << output << " is the tournament's file " << in << ": it is never written\n";
      return kExitUsage;
    }
  }

  // Without an output --check is a job of its own, over rounds 1 to N or over the one round given.
  // Beside an output it changes nothing here, because publishing lists the flags on err anyway.
  if (a.exports.check && a.html.empty() && a.pbn.empty() && a.exports.usebio.empty())
    return runCheckOnly(a.request.tournamentFile, a.exports.lastRound ? 1 : a.request.round,
                        a.exports.lastRound.value_or(a.request.round), out, err);
  if (a.exports.lastRound) return runCombined(a.request, a.html, a.language, a.exports, out, err);

  if (!a.watch) return publishOnce(a, out, err);
  // A round not scored yet, or changed since, is published once it is scored again.
  const std::string tournament = fileio::resolveExisting(a.request.tournamentFile);
  // Built from the resolved tournament name, since the watcher waits for a file of exactly this
  // name in its folder.
  const std::string results = scorer::roundResultsFileName(tournament, a.request.round);
  // The tables' contracts reach the page as they come in.
  const std::string journal = scorer::tableJournalName(tournament, a.request.round);
  // The watch ends with the first publication only if that gives 1. A 2, as for a round not yet
  // scored, keeps it waiting for the next change.
  return watchResultsFile(
      results,
      [&] {
        const int rc = publishOnce(a, out, err);
        // The watch normally ends by Ctrl+C, so the flush in runMain may never be reached; without
        // this one, messages sent to a file or pipe could stay in the buffer.
        out.flush();
        err.flush();
        return rc;
      },
      out, err, journal);
}

}  // namespace vyvesit
