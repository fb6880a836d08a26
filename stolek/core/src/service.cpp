/*
 * Serves the pages on which tables enter board results and a director follows one session. start()
 * reads and checks the inputs and replays the journal; after that a request goes through handle()
 * and route() to routeView() or routeForm(), which authenticate the code before a page is built or
 * a result stored. results_ keeps the results in journal order, latest_ holds the index of the
 * newest one per section, board and table, and changes_ counts the replacements. refresh() follows
 * the tournament file and sets the flags that stopReason() turns into text, and result() asks
 * stopReason() before it stores.
 */
#include "stolek/service.hpp"

#include <sys/stat.h>

#include <chrono>
#include <ctime>

#include "fileio/fileio.hpp"
#include "movefile/movement_file.hpp"
#include "scorer/deal_file.hpp"
#include "scorer/record_journal.hpp"
#include "scorer/tournament_file.hpp"
#include "stolek/entry.hpp"
#include "stolek/form.hpp"
#include "stolek/html.hpp"
#include "stolek/pages.hpp"
#include "stolek/standings.hpp"

namespace stolek {

namespace {

// Results one table may store for one board: a phone cannot grow the
// journal without end (a real table changes a result once or twice).
constexpr int kMostResultsABoard = 20;

constexpr FieldRule kViewFields[] = {{"kod", 32}, {"kolo", 2}, {"deska", 2}};
// Field names with their greatest lengths. The form for a result needs all that parseEntry() may
// read, while closing the entry takes only the code and the token below.
constexpr FieldRule kResultFields[] = {{"kod", 32},   {"token", 16}, {"akce", 8},      {"kolo", 2},   {"deska", 2},
                                       {"druh", 4},   {"uroven", 1}, {"barva", 2},     {"kontra", 2}, {"hlavni", 1},
                                       {"zdvihy", 2}, {"body", 5},   {"predchozi", 10}};
constexpr FieldRule kCloseFields[] = {{"kod", 32}, {"token", 16}};

// Accepts plain digits only: a sign, a space or an empty value gives nullopt, and "07" gives 7.
// The limit of 10 characters keeps the sum within a 64-bit long, and the range is checked before
// the cast to int.
std::optional<int> smallNumber(std::optional<std::string_view> s, int lo, int hi) {
  if (!s || s->empty() || s->size() > 10) return std::nullopt;
  long v = 0;
  for (char c : *s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return static_cast<int>(v);
}

Response refused(int status, const std::string& heading, const std::string& why) {
  return {status, errorPage(heading, why)};
}

// The file's own name: the journal and the codes name their tournament
// so, whichever way the director typed its path.
std::string ownName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the trailing slash, so a file name can be appended directly: "a/b.x" gives "a/", and a
// bare "b.x" gives an empty string, meaning the current folder.
std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// seconds comes from the steady clock, so setting the system time neither shortens nor lengthens a
// wait in the rate limiter. localTime is wall time as text and goes into the stored results.
Clock systemClock() {
  Clock c;
  c.seconds = [] {
    return static_cast<int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
  };
  c.localTime = [] {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return std::string(buf);
  };
  return c;
}

// Leaves the header, travellers, names, codes and journal unset: start() fills them in before it
// hands the object out.
Service::Service(SessionFiles files, Clock clock, RateLimits limits, SessionPlan plan)
    : files_(std::move(files)), clock_(std::move(clock)), limiter_(limits), plan_(std::move(plan)) {}

// Size, modification time in nanoseconds and inode together. The inode tells a file replaced by a
// rename from the old one even when size and time agree. A failed stat gives the default stamp.
Service::FileStamp Service::stampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<int64_t>(st.st_ino)};
}

// Returns null with report.problem set when the session cannot be served; report.notes only tells
// of things it can do without. The codes file and the journal are opened last, after the
// tournament, the movement and the plan have been accepted, so a refusal before that leaves both
// untouched.
std::unique_ptr<Service> Service::start(const SessionFiles& files, const Clock& clock, StartReport& report,
                                        RateLimits limits) {
  report = StartReport{};
  const std::string& path = files.tournamentFile;
  // The journal and the codes file name the tournament on a line of text.
  for (unsigned char c : ownName(path))
    if (c < 0x20 || c == 0x7F) {
      report.problem = "the tournament file's name holds a control character: rename it";
      return nullptr;
    }
  if (scorer::hasJournal(path)) {
    report.problem = path + " is being written by rezudid (" + scorer::journalName(path) +
                     " lies beside it): start stolek again once rezudid has opened the tournament";
    return nullptr;
  }
  // Taken before the file is read: if the file changes during the load, its stamp no longer equals
  // this one and refresh() reads it again.
  const FileStamp stamp = stampOf(path);
  scorer::Header header;
  scorer::TravellerStore store;
  // The session must exist before its travellers are read.
  fileio::Status s = scorer::loadRound(path, header, 1, store);
  // Loading round 1 has filled the header, which tells how many rounds there are. With 3 rounds,
  // sessions 1 to 3 pass and 0 or 4 is refused here, before the wanted round is loaded into the
  // same store.
  if (s.ok() && (files.session < 1 || files.session > header.rounds())) {
    report.problem = path + " has " + std::to_string(header.rounds()) + " rounds: there is no session " +
                     std::to_string(files.session);
    return nullptr;
  }
  if (s.ok()) s = scorer::loadRound(path, header, files.session, store);
  if (!s.ok()) {
    report.problem = "cannot read the tournament " + path + ": " + s.message();
    return nullptr;
  }
  std::string movement;
  s = fileio::readWholeFile(files.movementFile, movement, size_t(1) << 22);
  if (!s.ok()) {
    report.problem = "cannot read the movement file " + files.movementFile + ": " + s.message();
    return nullptr;
  }
  movefile::ReadOptions options{header.sections(), false, header.settings().withoutFirstLineUp(),
                                movefile::kMaxSeatingLines, true};
  movefile::ReadResult read = movefile::readMovement(movement, options);
  if (read.outcome != movefile::ReadOutcome::Loaded) {
    report.problem = files.movementFile + " is no movement file the scorer loads (line " + std::to_string(read.line) +
                     (read.note.empty() ? std::string(")") : ": " + read.note + ")");
    return nullptr;
  }
  // The plan joins the travellers with the movement: it says which pairs meet at which table,
  // round and board, and on which traveller line. Each later lookup of a seat goes through it.
  PlanOutcome planned = makePlan(header, store, read.blocks, files.movementFile);
  if (!planned.plan) {
    report.problem = planned.problem;
    return nullptr;
  }
  std::unique_ptr<Service> svc(new Service(files, clock, limits, std::move(*planned.plan)));
  svc->header_ = header;
  svc->store_ = std::move(store);
  svc->stamp_ = stamp;

  // Without a given path the names are looked for beside the tournament file. They are optional:
  // if they cannot be read, a note is added and the start goes on.
  const std::string namesPath = files.namesFile.empty() ? folderOf(path) + scorer::kNamesFile : files.namesFile;
  std::string names;
  s = fileio::readWholeFile(namesPath, names, size_t(1) << 20);
  if (s.ok())
    svc->names_ = scorer::NamesFile(names);
  else
    report.notes.push_back("no names: " + s.message());

  scorer::RoundDealFile deals = scorer::readRoundDealFile(header, files.session);
  svc->vulnerabilities_ = scorer::boardVulnerabilities(deals.read() ? std::string_view(deals.content) : "");
  if (!deals.read()) report.notes.push_back("no deal file: the boards' standard vulnerability is used");

  s = loadOrDrawCodes(codesFileName(path, files.session), ownName(path), files.session, svc->plan_.tables(),
                      svc->codes_, report.codesDrawn);
  if (!s.ok()) {
    report.problem = s.message();
    return nullptr;
  }
  const std::string journalPath = scorer::tableJournalName(path, files.session);
  scorer::TableJournalRead back;
  // The journal is opened for this tournament name, this session and a checksum of the seatings,
  // which tie its results to the plan they were entered under. Results already stored come back in
  // `back`.
  s = svc->journal_.open(journalPath, {ownName(path), files.session, scorer::seatingsCrc(svc->store_)}, back);
  if (!s.ok()) {
    // For EILSEQ and EINVAL the text in s.what stands alone; for other errors the system's message
    // is added to it.
    report.problem = s.what + (s.error == EILSEQ || s.error == EINVAL ? "" : ": " + s.message());
    return nullptr;
  }
  if (back.tornTailDropped)
    report.notes.push_back(journalPath +
                           ": its last line was torn (a crash while it was written) and is dropped; "
                           "that result was never confirmed to the players");
  for (auto& r : back.results) {
    // One result without a seat in the plan stops the whole start, so later code can rely on each
    // stored result belonging to a known board, table and round.
    if (!svc->plan_.find({r.section, r.table}, r.movementRound, r.board)) {
      report.problem = journalPath + ": result " + std::to_string(r.sequence) + " is for a board the movement " +
                       "does not seat at that table";
      return nullptr;
    }
    const auto key = std::make_tuple(r.section, r.board, r.table);
    // Replays the results in the order they were stored, with the same bookkeeping as result().
    // Three results for one board and table leave changes_ at 2 and latest_ at the third.
    if (svc->latest_.count(key)) ++svc->changes_[key];
    // An index and not a pointer, since results_ moves its elements when it grows. It must be
    // taken before the push_back, while size() is still the new element's place.
    svc->latest_[key] = svc->results_.size();
    svc->results_.push_back(std::move(r));
  }
  return svc;
}

// An empty string means entry is open. The order decides which reason is told when several hold:
// closing comes first, and the wait for the scorer, which passes by itself, comes last.
std::string Service::stopReason() const {
  if (codes_.closed) return "Ředitel uzavřel zápis výsledků tohoto kola.";
  if (!journalProblem_.empty()) return "Výsledky nelze uložit: " + journalProblem_;
  if (!seatingsProblem_.empty()) return "Turnaj má nyní jiné sestavy (" + seatingsProblem_ + "). Zápis je zastaven.";
  if (waitingForScorer_) return "Počítací program právě zapisuje turnaj; zkuste to za chvíli.";
  return {};
}

// Returns a line to report when something changed, or an empty string when there is nothing to
// tell. It changes header_, store_ and the flags, but plan_ stays as start() made it, and new
// seatings are compared with that plan.
std::string Service::refresh() {
  const std::string& path = files_.tournamentFile;
  // While the scorer writes (its rollback journal lies beside the
  // tournament) nothing it holds is final: entry waits.
  if (scorer::hasJournal(path)) {
    // The message is given only on the first look that finds the scorer writing; later looks stay
    // silent until it is done.
    const bool was = waitingForScorer_;
    waitingForScorer_ = true;
    return was ? std::string() : "rezudid is writing the tournament: entry waits";
  }
  const FileStamp now = stampOf(path);
  // After a wait the file is read even if its stamp is unchanged, because only a full read clears
  // waitingForScorer_.
  if (now == stamp_ && !waitingForScorer_) return {};
  scorer::Header header;
  scorer::TravellerStore store;
  fileio::Status s = scorer::loadRound(path, header, files_.session, store);
  // A write begun meanwhile: read again at the next look.
  if (!s.ok() || scorer::hasJournal(path) || !(stampOf(path) == now)) {
    // The half-read header and store are dropped and the old ones stay in use. The flag stops
    // entry meanwhile and makes the next look read again whatever the stamp says.
    waitingForScorer_ = true;
    return {};
  }
  waitingForScorer_ = false;
  stamp_ = now;
  header_ = header;
  const std::string was = seatingsProblem_;
  // An empty text means the seatings match the plan. The new travellers are taken over in either
  // case, but while the text is not empty stopReason() blocks storing; a later read that matches
  // opens entry again.
  seatingsProblem_ = seatingsDiffer(plan_, store);
  store_ = std::move(store);
  if (seatingsProblem_.empty())
    return was.empty() ? std::string("tournament read again") : "the seatings match again: entry goes on";
  return "entry stopped: " + seatingsProblem_;
}

// The pointer leads into results_ and is valid only until the next push_back there. It is null
// when the table has stored nothing for the board.
const scorer::TableResult* Service::latestOf(const Seat& seat) const {
  auto it = latest_.find({seat.section, seat.board, seat.table});
  return it == latest_.end() ? nullptr : &results_[it->second];
}

// True when the tournament file itself holds a result on this line. seat.line counts from 1 and
// the array from 0, hence the minus one.
bool Service::hasTravellerResult(const Seat& seat) const {
  return store_.at(seat.board, seat.section).lines[static_cast<size_t>(seat.line - 1)].holdsResult();
}

// Indexed by the board number itself, without the minus one that traveller lines need.
char Service::vulnerabilityOf(int board) const { return vulnerabilities_[static_cast<size_t>(board)]; }

scorer::TravellerStore Service::withTableResults() const { return stolek::withTableResults(store_, plan_, results_); }

// Puts the score into a copy of the travellers that already holds the other tables' entries, and
// lets the scorer's check judge that line against them. The copy keeps store_ unchanged by a mere
// preview. An empty answer means there is nothing to warn of, and advice does not block storing.
std::string Service::adviceFor(const Seat& seat, int nsScore) const {
  scorer::TravellerStore probe = withTableResults();
  scorer::ResultLine& l = probe.at(seat.board, seat.section).lines[static_cast<size_t>(seat.line - 1)];
  // Travellers hold scores in tens: 420 for NS becomes 42 for NS and -42 for EW.
  l.scoreNS = static_cast<int16_t>(nsScore / 10);
  l.scoreEW = static_cast<int16_t>(-nsScore / 10);
  l.kindNS = l.kindEW = scorer::ResultKind::Played;
  auto flag = scorer::checkLine(probe, seat.board, seat.section, seat.line, vulnerabilityOf(seat.board));
  if (!flag) return {};
  if (*flag == scorer::ScoreFlagKind::Impossible) return "Toto skóre nedává žádná hra. Zkontrolujte je.";
  if (*flag == scorer::ScoreFlagKind::SignSwapped)
    return "U ostatních stolů je většinou opačné znaménko: nezapsali jste skóre za druhou stranu?";
  return {};
}

Response Service::handle(const Request& request) {
  Response r = route(request);
  return r;
}

// Returns the refusal to send, or nullopt once `who` is filled; `who` must not be read after a
// refusal. The wait is checked before the code, so during a wait even a right code gets 429. Only
// a wrong code is counted, and a right one does not clear earlier failures.
std::optional<Response> Service::authenticate(const Request& request, std::string_view code, CodeHolder& who) {
  const int64_t now = clock_.seconds();
  if (int64_t wait = limiter_.waitFor(request.peer, now); wait > 0)
    return refused(429, "Příliš mnoho chybných kódů",
                   "Z tohoto zařízení přišlo mnoho chybných kódů. Zkuste to znovu za " + std::to_string(wait) + " s.");
  auto typed = typedCode(code);
  auto holder = typed ? holderOf(codes_, *typed) : std::nullopt;
  if (!holder) {
    limiter_.wrong(request.peer, now);
    return refused(403, "Neznámý kód", "Tento kód neotevírá žádný stůl. Opište kód z listu na stole.");
  }
  who = *holder;
  return std::nullopt;
}

Response Service::route(const Request& request) {
  // HEAD takes the same way as GET, so it needs the same code and gets the same status.
  const bool get = request.method == "GET" || request.method == "HEAD";
  const bool post = request.method == "POST";
  if (!get && !post) return refused(405, "Nepodporovaný požadavek", "Stránky se otevírají a odesílají jen formuláři.");
  if (request.path == "/" && get) {
    if (!request.query.empty()) return refused(400, "Chybný požadavek", "Úvodní stránka nemá žádné údaje.");
    return {200, codeForm()};
  }
  const bool viewPath = request.path == "/s" || request.path == "/poradi";
  if (viewPath && get) return routeView(request);
  if ((request.path == "/s" || request.path == "/uzavrit") && post) return routeForm(request);
  return refused(404, "Stránka neexistuje", "Tato adresa nevede na žádnou stránku.");
}

// A page to show: the table's or the director's, or the standings.
Response Service::routeView(const Request& request) {
  std::string why;
  auto query = parseForm(request.query, kViewFields, &why);
  // A broken query is refused before authenticate() and so does not count as a wrong code.
  if (!query) return refused(400, "Chybný požadavek", "Adresa stránky je poškozená (" + why + ").");
  CodeHolder who;
  if (auto denied = authenticate(request, query->get("kod").value_or(""), who)) return *denied;
  if (request.path == "/poradi") {
    if (!who.director) return refused(403, "Jen pro ředitele", "Průběžné pořadí otevírá jen kód ředitele.");
    return standingsPage();
  }
  // The same path serves both kinds of holder: the code alone decides whether the director's page
  // or a table's page opens.
  if (who.director) return directorPage();
  return tablePage(who.table, *query);
}

// A form sent: a table's result, or the director closing the entry.
Response Service::routeForm(const Request& request) {
  // Only the start is compared, so a charset parameter after the type is accepted.
  if (request.contentType.rfind("application/x-www-form-urlencoded", 0) != 0)
    return refused(415, "Chybný požadavek", "Výsledek se posílá jen formulářem této stránky.");
  if (!request.query.empty()) return refused(400, "Chybný požadavek", "Formulář se posílá bez údajů v adrese.");
  std::string why;
  // The path picks the list of allowed fields before anything is read from the body.
  auto form = parseForm(request.body,
                        request.path == "/s" ? std::span<const FieldRule>(kResultFields)
                                             : std::span<const FieldRule>(kCloseFields),
                        &why);
  if (!form) return refused(400, "Chybný formulář", "Formulář nelze přečíst (" + why + "). Nic nebylo uloženo.");
  CodeHolder who;
  if (auto denied = authenticate(request, form->get("kod").value_or(""), who)) return *denied;
  // The token is on every form this server made, and on no other.
  if (!sameCode(form->get("token").value_or(""), codes_.token))
    return refused(403, "Neplatný formulář",
                   "Formulář nepochází z této stránky nebo z tohoto kola. Otevřete stránku stolu znovu. Nic nebylo "
                   "uloženo.");
  if (request.path == "/uzavrit") {
    if (!who.director) return refused(403, "Jen pro ředitele", "Zápis uzavírá jen ředitel.");
    return close(*form);
  }
  if (who.director) return refused(403, "Jen pro stoly", "Výsledky zapisují hráči u stolu kódem svého stolu.");
  auto round = smallNumber(form->get("kolo"), 1, scorer::table_journal::kMaxMovementRound);
  auto board = smallNumber(form->get("deska"), 1, scorer::kBoardsPerRound);
  // The table comes from the code and never from the form, so a code reaches only its own table's
  // boards. A missing or unreadable round or board ends in the same 404 as a board played
  // elsewhere.
  const Seat* seat = round && board ? plan_.find(who.table, *round, *board) : nullptr;
  if (!seat)
    return refused(404, "Tato deska se u vašeho stolu nehraje",
                   "V tomto kole se deska u vašeho stolu nehraje. Nic nebylo uloženo.");
  return result(who.table, *form, *seat);
}

// Shows the table's list of boards for a round, or the form for one board when "deska" is given.
// Both work while entry is stopped; the views then carry the reason.
Response Service::tablePage(TableKey table, const Form& query) {
  const std::vector<int> rounds = plan_.roundsOf(table);
  std::optional<int> round = smallNumber(query.get("kolo"), 1, scorer::table_journal::kMaxMovementRound);
  // A round that was sent but is unreadable or not this table's is refused, not replaced by the
  // default below, which is for a missing "kolo" only.
  if (query.has("kolo") && (!round || std::find(rounds.begin(), rounds.end(), *round) == rounds.end()))
    return refused(404, "Toto kolo se u vašeho stolu nehraje", "Vyberte kolo ze stránky svého stolu.");
  if (!round) {
    // The earliest round with a board still missing; the last when all are in.
    round = rounds.back();
    // If round 1 is complete and round 2 lacks one board, round 2 is chosen. A result the
    // tournament file already holds counts as present, just like one entered at the table.
    for (int r : rounds) {
      bool missing = false;
      for (const Seat* s : plan_.seatsOf(table, r)) missing = missing || (!latestOf(*s) && !hasTravellerResult(*s));
      if (missing) {
        round = r;
        break;
      }
    }
  }
  if (query.has("deska")) {
    auto board = smallNumber(query.get("deska"), 1, scorer::kBoardsPerRound);
    // Without "kolo" the board is looked up in the round chosen above, so it may be refused
    // although the table plays it in another round.
    const Seat* seat = board ? plan_.find(table, *round, *board) : nullptr;
    if (!seat)
      return refused(404, "Tato deska se u vašeho stolu nehraje", "V tomto kole se deska u vašeho stolu nehraje.");
    return boardForm(table, *seat, {}, 200);
  }
  TableView view;
  view.table = tableName(table, plan_.sections());
  view.code = codes_.tables.at(table);
  view.round = *round;
  view.rounds = rounds;
  view.stopped = stopReason();
  for (const Seat* s : plan_.seatsOf(table, *round)) {
    view.ns = s->ns;
    view.ew = s->ew;
    BoardLine b;
    b.board = s->board;
    // The table's own entry is shown before the one in the travellers. withTableResults() ranks
    // them the other way round for standings and checks.
    if (const auto* r = latestOf(*s)) {
      b.entered = true;
      b.text = entryText(entryOf(*r));
      b.nsScore = r->nsScore;
    } else if (hasTravellerResult(*s)) {
      b.entered = true;
      b.text = "zapsal ředitel";
      // The traveller holds tens, the page shows points: 42 becomes 420.
      b.nsScore = store_.at(s->board, s->section).lines[static_cast<size_t>(s->line - 1)].scoreNS * 10;
    }
    view.boards.push_back(b);
  }
  view.nsNames = names_.writtenNameOf(view.ns);
  view.ewNames = names_.writtenNameOf(view.ew);
  return {200, tablePageHtml(view)};
}

// Carries the session's token into the page; routeForm() refuses a form that does not bring it
// back.
BoardHead Service::headOf(TableKey table, const Seat& seat) const {
  return {tableName(table, plan_.sections()),
          codes_.tables.at(table),
          codes_.token,
          seat.movementRound,
          seat.board,
          seat.ns,
          seat.ew,
          vulnerabilityOf(seat.board)};
}

// Serves both a fresh form, with status 200 and no note, and an entry that could not be read, with
// 422 and the reason as the note.
Response Service::boardForm(TableKey table, const Seat& seat, const std::string& note, int status) {
  BoardFormView v;
  v.head = headOf(table, seat);
  v.note = note;
  v.stopped = stopReason();
  if (const auto* r = latestOf(seat)) {
    v.current = entryOf(*r);
    v.currentScore = r->nsScore;
  }
  return {status, boardFormHtml(v)};
}

// Handles both steps of an entry: "nahled" only shows the result with its score and advice,
// "potvrdit" stores it. The entry is parsed and scored anew each time, so the stored score is
// computed here and not taken from the preview. Checks before storing run in a fixed order:
// stopped, repeated, changed too often, overtaken.
Response Service::result(TableKey table, const Form& form, const Seat& seat) {
  std::string why;
  auto entry = parseEntry(form, &why);
  if (!entry) return boardForm(table, seat, why, 422);
  const int nsScore = nsScoreOf(*entry, vulnerabilityOf(seat.board));
  const auto action = form.get("akce").value_or("");
  if (action != "nahled" && action != "potvrdit")
    return refused(400, "Chybný formulář", "Formulář nelze přečíst. Nic nebylo uloženo.");
  const scorer::TableResult* current = latestOf(seat);
  PreviewView v;
  v.head = headOf(table, seat);
  v.entry = *entry;
  v.nsScore = nsScore;
  v.advice = adviceFor(seat, nsScore);
  // The sequence number of the stored result, or 0 when there is none. A confirming form states in
  // "predchozi" which one its sender had seen.
  v.previous = current ? current->sequence : 0;
  if (current) {
    v.current = entryOf(*current);
    v.currentScore = current->nsScore;
  }
  if (action == "nahled") return {200, previewHtml(v)};

  if (std::string stop = stopReason(); !stop.empty())
    return refused(409, "Zápis je zastaven", stop + " Nic nebylo uloženo.");
  auto previous = smallNumber(form.get("predchozi"), 0, static_cast<int>(scorer::table_journal::kMaxSequence));
  if (!previous) return refused(400, "Chybný formulář", "Formulář nelze přečíst. Nic nebylo uloženo.");
  const uint32_t seen = static_cast<uint32_t>(*previous);
  // Must come before the two checks below. If a first send was stored as sequence 7 and the phone
  // repeats it, the form still says 0; without this test the repeat would be answered as a
  // conflict.
  if (current && entryOf(*current) == *entry && current->nsScore == nsScore) {
    // Sent twice (a phone that did not get the answer): it is stored already.
    v.saved = true;
    return {200, previewHtml(v)};
  }
  const auto key = std::make_tuple(seat.section, seat.board, seat.table);
  // changes_ does not count the first result, so the number stored is one more. After 20 results
  // it stands at 19, 19 + 1 reaches the limit, and the 21st is refused.
  if (auto it = changes_.find(key); it != changes_.end() && it->second + 1 >= kMostResultsABoard)
    return refused(429, "Příliš mnoho změn",
                   "Tento výsledek byl změněn už mnohokrát. Zavolejte ředitele. Nic nebylo uloženo.");
  if ((current ? current->sequence : 0) != seen) {
    // Another phone stored a result meanwhile: no silent overwrite.
    v.conflict = true;
    return {409, previewHtml(v)};
  }
  scorer::TableResult r;
  r.session = files_.session;
  r.movementRound = seat.movementRound;
  r.section = seat.section;
  r.board = seat.board;
  r.table = seat.table;
  r.nsPair = seat.ns;
  r.ewPair = seat.ew;
  r.contract = entry->contract;
  r.declarer = entry->declarer;
  r.tricks = entry->tricks;
  r.nsScore = nsScore;
  r.time = clock_.localTime();
  // The journal is written before anything in memory changes. After a failed append, latest_,
  // changes_ and results_ still describe what was stored before, and the players are told to write
  // the result on paper.
  fileio::Status s = journal_.append(r);
  if (!s.ok()) {
    // A lost journal or an I/O error stops entry for all tables, and no code here clears the
    // reason again. Other errors refuse this one result, and the next attempt may succeed.
    if (!journal_.isOpen() || s.error == EIO) journalProblem_ = s.message();
    return refused(503, "Neuloženo",
                   "Výsledek se nepodařilo uložit (" + s.message() +
                       "). Zavolejte ředitele; výsledek zapište na papír.");
  }
  // Counted before latest_ gets the key, or the first result would count as a change.
  if (latest_.count(key)) ++changes_[key];
  latest_[key] = results_.size();
  results_.push_back(r);
  v.saved = true;
  v.previous = r.sequence;
  return {200, previewHtml(v)};
}

Response Service::close(const Form&) {
  if (!codes_.closed) {
    // Works on a copy and takes it over only once it is on disk: if saving fails, entry stays open
    // in memory too. Closing a second time writes nothing and just shows the page.
    Codes closed = codes_;
    closed.closed = true;
    fileio::Status s = saveCodes(codesFileName(files_.tournamentFile, files_.session), closed);
    if (!s.ok()) return refused(503, "Neuzavřeno", "Uzavření se nepodařilo zapsat: " + s.message());
    codes_ = closed;
  }
  return directorPage();
}

Response Service::directorPage() {
  DirectorView v;
  v.title = header_.name();
  v.session = files_.session;
  v.code = codes_.director;
  v.token = codes_.token;
  v.stopped = stopReason();
  v.closed = codes_.closed;
  v.sections = plan_.sections();
  // Builds one row per table, one cell per round and one state per board. A board is in when
  // either the table or the tournament file has a result, and marked as changed once the table has
  // stored a second one.
  for (const TableKey& t : plan_.tables()) {
    DirectorView::TableRow row;
    row.table = tableName(t, plan_.sections());
    for (int r : plan_.roundsOf(t)) {
      DirectorView::Cell cell;
      cell.round = r;
      for (const Seat* s : plan_.seatsOf(t, r)) {
        DirectorView::BoardState b;
        b.board = s->board;
        b.in = latestOf(*s) != nullptr || hasTravellerResult(*s);
        auto ch = changes_.find({s->section, s->board, s->table});
        b.changed = ch != changes_.end() && ch->second > 0;
        cell.boards.push_back(b);
      }
      row.cells.push_back(cell);
    }
    v.tables.push_back(row);
  }
  // The check runs over the travellers with the tables' entries filled in, so it can compare
  // scores the tournament file does not hold yet.
  scorer::TravellerStore all = withTableResults();
  v.flags = scorer::scoreFlagLines(scorer::checkScores(all, vulnerabilities_), scorer::FlagWording::Scorer, "\n");
  v.results = static_cast<int>(results_.size());
  return {200, directorPageHtml(v)};
}

Response Service::standingsPage() {
  return {200, provisionalStandings(withTableResults(), header_, files_.session, names_)};
}

}  // namespace stolek
