/*
 * Takes the options for score checks, USEBIO output and combined rounds, and does the work they
 * ask for. The argument loop in run.cpp offers each argument to takeExportOption, and
 * exportOptionsProblem judges the combination once all are read. After that runCheckOnly only
 * reports, runCombined gathers a range of rounds and writes its pages, and writeUsebioFile adds
 * the USEBIO file to a single round already gathered. Problems are told on err, and the functions
 * that run a whole command return the program's exit code.
 */
#include "vyvesit_cli/export_options.hpp"

#include <ostream>

#include "about/about.hpp"
#include "fileio/fileio.hpp"
#include "fileio/name_on_disk.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/tournament_file.hpp"
#include "text/whole_number.hpp"
#include "vyvesit/combined_page.hpp"
#include "vyvesit/html_writer.hpp"
#include "vyvesit/round_check.hpp"
#include "vyvesit/usebio_writer.hpp"

namespace vyvesit {

// Printed straight after kUsage in run.cpp as the rest of one option list, so its columns must
// line up with the ones there.
const char* const kExportUsage =
    "  --check         the score checks only: scores no contract gives, signs\n"
    "                  probably typed the wrong way, boards passed out at\n"
    "                  every table (exit 3 for the first two); while\n"
    "                  publishing the list goes to standard error\n"
    "  --usebio FILE   the round as USEBIO 1.2 (pairs tournaments)\n"
    "  --club NAME     the club's name in the USEBIO file\n"
    "  --club-id N     the club's number with its federation\n"
    "  --rounds 1-N    the combined ranking of rounds 1 to N on the page and\n"
    "                  in the USEBIO file (ROUND may be left out); each\n"
    "                  round's page is written beside the page as NAME-R.html\n";

namespace {

// "1-N", N from 1 to 255.
std::optional<int> lastRoundOf(const std::string& v) {
  // "1-3" gives 3 and "1-1" gives 1; "2-3", "1-" and "1-256" give nothing, which takeExportOption
  // turns into its error text.
  if (v.size() < 3 || v.compare(0, 2, "1-") != 0) return std::nullopt;
  auto n = text::wholeNumber(v.substr(2));
  if (!n || *n < 1 || *n > 255) return std::nullopt;
  return static_cast<int>(*n);
}

// The same split as in publishOnce: 1 for a file that cannot be read or lists that do not suit the
// round, 2 for other failures of the round.
int exitOf(GatherFailure f) { return f == GatherFailure::CannotRead || f == GatherFailure::WrongLists ? 1 : 2; }

// The page of round r beside the combined page: "results.html" gives "results-2.html".
std::string roundPageName(const std::string& html, int round) {
  const size_t slash = html.rfind('/');
  const size_t dot = html.rfind('.');
  // A dot in a folder's name starts no extension, nor does one right after the last slash:
  // "out.d/results" gives "out.d/results-2", and "out/.page" gives "out/.page-2".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string stem = hasExtension ? html.substr(0, dot) : html;
  return stem + "-" + std::to_string(round) + (hasExtension ? html.substr(dot) : std::string());
}

// The combined page is given bare names because the round pages lie in the same folder as it does.
std::string fileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeOutput(const std::string& path, const std::string& bytes, std::ostream& out, std::ostream& err) {
  fileio::Status s = fileio::writeWholeFile(path, bytes);
  if (!s.ok()) {
    err << "vyvesit: can't write " << path << ": " << s.message() << "\n";
    return false;
  }
  out << "vyvesit: wrote " << path << "\n";
  return true;
}

// The ranking over rounds 1..last as the scorer's combined report makes it.
bool combinedRanking(const std::string& tournamentFile, const scorer::Header& header, int last,
                     scorer::CombinedRanking& ranking, std::ostream& err) {
  const std::string path = fileio::resolveExisting(tournamentFile);
  // Round r has the slot r - 1. A round without results keeps its slot empty, so the later rounds
  // do not move up.
  std::vector<std::optional<scorer::RoundResults>> rounds(static_cast<size_t>(last));
  for (int r = 1; r <= last; ++r) {
    const std::string name = fileio::resolveExisting(scorer::roundResultsFileName(path, r));
    scorer::RoundResultsRead read = scorer::readRoundResults(name);
    if (read.outcome == scorer::RoundResultsRead::Outcome::Failed) {
      err << "vyvesit: Can't read round results file " << name << ": " << read.status.message() << "\n";
      return false;
    }
    if (read.outcome == scorer::RoundResultsRead::Outcome::Read)
      rounds[static_cast<size_t>(r - 1)] = std::move(read.results);
  }
  ranking = scorer::rankCombined(rounds, header.settings().weightRounds());
  return true;
}

}  // namespace

// True means that the argument belonged here, even when problem was filled; false leaves i and
// problem as they were, for the caller to try the argument itself. When a value is taken, i is
// left on it, and the caller's own step then passes it.
bool takeExportOption(const std::vector<std::string>& args, size_t& i, ExportOptions& o, std::string& problem) {
  const std::string& arg = args[i];
  if (arg == "--check") {
    o.check = true;
    return true;
  }
  if (arg != "--usebio" && arg != "--club" && arg != "--club-id" && arg != "--rounds") return false;
  if (i + 1 >= args.size() || args[i + 1].empty()) {
    problem = arg + " needs a value";
    return true;
  }
  const std::string& v = args[++i];
  if (arg == "--usebio") o.usebio = v;
  if (arg == "--club") o.club = v;
  if (arg == "--club-id") {
    // The minus sign is tested apart because a negative number is a whole number too. The club
    // number is kept as the text typed.
    if (!text::wholeNumber(v) || v[0] == '-') problem = "--club-id takes the club's number, not " + v;
    o.clubId = v;
  }
  if (arg == "--rounds") {
    o.lastRound = lastRoundOf(v);
    if (!o.lastRound) problem = "--rounds takes the rounds as 1-N (1-3 for the first three), not " + v;
  }
  return true;
}

std::string exportOptionsProblem(const ExportOptions& o, const std::string& html, const std::string& pbn) {
  if (!o.usebio.empty() && (o.usebio == html || o.usebio == pbn))
    return "--usebio names the same file as another output";
  if (o.lastRound && !pbn.empty()) return "--pbn takes a single round: publish it without --rounds";
  // The round pages get names nobody typed, so they are compared here: with --html r.html and
  // --rounds 1-3, --usebio r-2.html is refused. The loop does not run without both --rounds and
  // --html.
  for (int r = 1; o.lastRound && !html.empty() && r <= *o.lastRound; ++r)
    if (o.usebio == roundPageName(html, r)) return "--usebio names the page of round " + std::to_string(r);
  // --check needs no output file, since runCheckOnly goes through the range and prints what it
  // finds.
  if (o.lastRound && html.empty() && o.usebio.empty() && !o.check) return "--rounds needs --html FILE or --usebio FILE";
  if ((!o.club.empty() || !o.clubId.empty()) && o.usebio.empty()) return "--club and --club-id go with --usebio FILE";
  return "";
}

// Checks first to last, both included. It stops at the first round that cannot be checked, after
// the reports of the rounds before it are already on out.
int runCheckOnly(const std::string& tournamentFile, int first, int last, std::ostream& out, std::ostream& err) {
  bool fault = false;
  for (int round = first; round <= last; ++round) {
    const RoundCheck c = checkRound(tournamentFile, round);
    if (c.outcome != RoundCheck::Outcome::Checked) {
      err << "vyvesit: " << c.message << "\n";
      return c.outcome == RoundCheck::Outcome::CannotRead ? 1 : 2;
    }
    out << "vyvesit: round " << round << ": "
        << (c.flags.empty()
                ? "no suspicious scores\n"
                : "suspicious scores:\n" + scorer::scoreFlagLines(c.flags, scorer::FlagWording::English, "\n"));
    // A fault in one round is kept through the later ones. Flags that hasFault does not count are
    // still listed, but leave the exit code 0.
    fault = fault || scorer::hasFault(c.flags);
  }
  return fault ? kExitSuspicious : 0;
}

// True means refused, with the reason already told. Callers ask before they write anything, so a
// refused run leaves no page behind.
bool usebioRefused(const Publication& p, const ExportOptions& o, std::ostream& err) {
  if (o.usebio.empty() || !p.individual) return false;
  err << "vyvesit: --usebio is for pairs tournaments: USEBIO's individual events are not written\n";
  return true;
}

// The flags are advice here: a check that fails is passed over in silence, and the publication
// goes on either way.
void tellScoreFlags(const std::string& tournamentFile, int round, std::ostream& err) {
  const RoundCheck c = checkRound(tournamentFile, round);
  if (c.outcome != RoundCheck::Outcome::Checked || c.flags.empty()) return;
  std::string lines = scorer::scoreFlagLines(c.flags, scorer::FlagWording::English, "\n");
  // Puts the program's name before each line: for "a\nb\n" it inserts at 0 and at 11, then stops
  // at 22, the end. The text must end in a newline, because a failed find plus 1 is 0 and would
  // start again at the first line.
  for (size_t at = 0; at < lines.size(); at = lines.find('\n', at) + 1) lines.insert(at, "vyvesit: ");
  err << lines;
}

namespace {

// Sessions must hold at least one publication, and the pointers are only borrowed. A null combined
// means a single round without a ranking over several.
bool writeUsebioOf(const std::vector<const Publication*>& sessions, const scorer::CombinedRanking* combined,
                   const ExportOptions& o, std::ostream& out, std::ostream& err) {
  if (usebioRefused(*sessions.front(), o, err)) return false;
  UsebioEvent e;
  e.clubName = o.club;
  e.clubId = o.clubId;
  e.programVersion = std::string(about::packageVersion());
  e.sessions = sessions;
  e.combined = combined;
  return writeOutput(o.usebio, writeUsebio(e), out, err);
}

}  // namespace

bool writeUsebioFile(const GatherOutcome& g, const ExportOptions& o, std::ostream& out, std::ostream& err) {
  return writeUsebioOf({&g.publication}, nullptr, o, out, err);
}

int runCombined(const GatherRequest& request, const std::string& html, Language language, const ExportOptions& o,
                std::ostream& out, std::ostream& err) {
  const int last = *o.lastRound;
  // The rounds asked for are there before any of them is gathered and solved.
  scorer::Header header;
  scorer::TravellerStore store;
  // Round 1 is loaded for the sake of the header, which also tells combinedRanking whether rounds
  // are weighted. A failed load is not reported here; the gathering below goes on to the same
  // file.
  if (scorer::loadRound(fileio::resolveExisting(request.tournamentFile), header, 1, store).ok() &&
      last > header.rounds()) {
    err << "vyvesit: Tournament " << request.tournamentFile << " has no round " << last << " (it has "
        << header.rounds() << ")\n";
    return 2;
  }
  std::vector<GatherOutcome> rounds;
  std::vector<const Publication*> sessions;
  for (int r = 1; r <= last; ++r) {
    GatherRequest one = request;
    one.round = r;
    GatherOutcome g = gatherRound(one);
    // Only an unscored round is skipped. Another failure ends the run here, before a single page
    // is written.
    if (g.failure == GatherFailure::NotScored) {
      err << "vyvesit: " << g.message << ": left out of the combined ranking\n";
      continue;
    }
    if (g.failure != GatherFailure::None) {
      err << "vyvesit: " << g.message << "\n";
      return exitOf(g.failure);
    }
    for (const std::string& w : g.warnings) err << "vyvesit: round " << r << ": " << w << "\n";
    tellScoreFlags(request.tournamentFile, r, err);
    g.publication.language = language;
    rounds.push_back(std::move(g));
  }
  if (rounds.empty()) {
    err << "vyvesit: none of rounds 1-" << last << " is scored\n";
    return 2;
  }
  // The pointers are taken only when the vector is complete: a push_back that moved its elements
  // would leave earlier pointers dangling.
  sessions.reserve(rounds.size());
  for (const GatherOutcome& g : rounds) sessions.push_back(&g.publication);
  if (usebioRefused(*sessions.front(), o, err)) return 1;
  scorer::CombinedRanking ranking;
  if (!combinedRanking(request.tournamentFile, header, last, ranking, err)) return 1;

  if (!html.empty()) {
    CombinedPage page;
    page.title = sessions.back()->title;
    page.individual = sessions.back()->individual;
    page.language = language;
    page.ranking = ranking;
    // One slot for each round asked for, blank when it has no page: with --rounds 1-3 and round 2
    // unscored, the slots 0 and 2 are filled.
    page.roundPages.assign(static_cast<size_t>(last), "");
    for (const Publication* p : sessions) {
      const std::string name = roundPageName(html, p->round);
      if (!writeOutput(name, writeHtml(*p), out, err)) return 1;
      page.roundPages[static_cast<size_t>(p->round - 1)] = fileNameOf(name);
      // Insert keeps an entry that is already there, so a competitor whose name differs between
      // rounds appears under the earliest one.
      page.names.insert(p->names.begin(), p->names.end());
    }
    // Written after the round pages, so the pages it names exist by then.
    if (!writeOutput(html, writeCombinedHtml(page), out, err)) return 1;
  }
  if (!o.usebio.empty() && !writeUsebioOf(sessions, &ranking, o, out, err)) return 1;
  out << "vyvesit: rounds 1-" << last << ": " << ranking.ranking.size()
      << (ranking.ranking.size() == 1 ? " competitor" : " competitors") << " ranked over " << sessions.size()
      << (sessions.size() == 1 ? " round published\n" : " rounds published\n");
  return 0;
}

}  // namespace vyvesit
