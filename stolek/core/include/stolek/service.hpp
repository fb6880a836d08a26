#pragma once
// Score entry for one session: every request a phone sends, answered as a
// page.  No network here (the server hands requests in and pages out) and
// no clock of its own (the caller gives the time), so every behaviour can
// be tested by calling handle().  Not thread-safe: the server calls it
// from one thread at a time.
//
//   GET  /                      the code form
//   GET  /s?kod=CODE[&kolo=R][&deska=B]
//                               a table's page (its round R, board B's form)
//                               or, with the director's code, the director's page
//   POST /s                     a board's result: akce=nahled shows the score
//                               and the checks, akce=potvrdit stores it
//   POST /uzavrit               the director closes the session for entry
//   GET  /poradi?kod=CODE       the provisional ranking (director)

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "scorer/header.hpp"
#include "scorer/names_file.hpp"
#include "scorer/score_check.hpp"
#include "scorer/table_journal.hpp"
#include "scorer/traveller.hpp"
#include "stolek/codes.hpp"
#include "stolek/form.hpp"
#include "stolek/pages.hpp"
#include "stolek/plan.hpp"
#include "stolek/rate_limit.hpp"

namespace stolek {

struct Request {
  std::string method;  // "GET", "POST", ...
  std::string path;    // without the query
  std::string query;   // after "?", undecoded
  std::string body;    // at most kMaxBody bytes (the server refuses more)
  std::string contentType;
  std::string peer;  // the client's address
};

struct Response {
  int status = 200;
  std::string body;  // HTML
};

struct SessionFiles {
  std::string tournamentFile;
  int session = 1;
  std::string movementFile;
  std::string namesFile;  // JMENA.TXT beside the tournament file
};

struct Clock {
  std::function<int64_t()> seconds;        // steady, for the waits
  std::function<std::string()> localTime;  // "2027-01-02 19:41:07", information only
};
Clock systemClock();

// What loading the session found: why it cannot start, or notes to show.
struct StartReport {
  std::string problem;             // empty when it started
  std::vector<std::string> notes;  // a torn journal line dropped, no names file, ...
  bool codesDrawn = false;
};

class Service {
 public:
  // Reads the tournament, the movement file, the names, the deal file,
  // the codes (drawn when there are none) and the journal (read back).
  static std::unique_ptr<Service> start(const SessionFiles& files, const Clock& clock, StartReport& report,
                                        RateLimits limits = {});

  Response handle(const Request& request);

  // Rereads the tournament when it changed on disk; waits (entry paused)
  // while the scorer's rollback journal lies beside it.  Entry stops when
  // the seatings no longer match.  Returns a note for the terminal when
  // something changed, else empty.
  std::string refresh();

  const Codes& codes() const { return codes_; }
  const SessionPlan& plan() const { return plan_; }
  const scorer::Header& header() const { return header_; }
  const std::vector<scorer::TableResult>& results() const { return results_; }
  // Why entry is stopped now ("" while it runs).
  std::string stopReason() const;

 private:
  Service(SessionFiles files, Clock clock, RateLimits limits, SessionPlan plan);

  struct Identity;
  struct FileStamp {
    int64_t size = -1, mtimeNs = 0, ino = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
  };
  static FileStamp stampOf(const std::string& path);

  Response route(const Request& request);
  Response routeView(const Request& request);
  Response routeForm(const Request& request);
  std::optional<Response> authenticate(const Request& request, std::string_view code, CodeHolder& who);
  Response tablePage(TableKey table, const Form& query);
  BoardHead headOf(TableKey table, const Seat& seat) const;
  Response boardForm(TableKey table, const Seat& seat, const std::string& note, int status);
  Response result(TableKey table, const Form& form, const Seat& seat);
  Response directorPage();
  Response standingsPage();
  Response close(const Form& form);

  const scorer::TableResult* latestOf(const Seat& seat) const;
  bool hasTravellerResult(const Seat& seat) const;
  scorer::TravellerStore withTableResults() const;
  char vulnerabilityOf(int board) const;
  std::string adviceFor(const Seat& seat, int nsScore) const;

  SessionFiles files_;
  Clock clock_;
  RateLimiter limiter_;
  SessionPlan plan_;
  scorer::Header header_;
  scorer::TravellerStore store_;
  scorer::NamesFile names_;
  scorer::BoardVulnerabilities vulnerabilities_{};
  Codes codes_;
  scorer::TableJournalWriter journal_;
  std::vector<scorer::TableResult> results_;
  std::map<std::tuple<int, int, int>, size_t> latest_;  // (section, board, table) -> index in results_
  std::map<std::tuple<int, int, int>, int> changes_;    // results replaced after the first
  FileStamp stamp_;
  std::string seatingsProblem_;  // the tournament's seatings no longer match
  bool waitingForScorer_ = false;
  std::string journalProblem_;  // the journal could not be written
};

}  // namespace stolek
