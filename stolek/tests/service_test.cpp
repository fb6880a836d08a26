// Score entry through Service::handle, as the server hands requests in:
// the start checks, every hostile request answered 4xx with nothing
// written, two phones at one table, a restart, the tournament changing
// under it.
#include "stolek/service.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "scorer/record_journal.hpp"
#include "tests/session_fixture.hpp"

namespace stolek {
namespace {

using testing::Mitchell;
using testing::ScratchSession;

// A file that cannot be opened reads as an empty string, not as an error, so the checks on the
// journal's bytes also work where there is no journal. Binary mode keeps the bytes unchanged for
// the before-and-after comparison.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Time stands still until a test moves now. The first function clock() hands out captures this, so
// the FakeClock has to outlive the service started with it and stay at its address. The time text
// is fixed and does not follow now.
struct FakeClock {
  int64_t now = 1000;
  Clock clock() {
    return {[this] { return now; }, [] { return std::string("2027-01-02 19:00:00"); }};
  }
};

// Percent-encodes the values only; keys go out as written and so have to be plain letters. "a b"
// becomes "a%20b", and a UTF-8 letter is encoded byte by byte.
std::string encode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [k, v] : fields) {
    if (!out.empty()) out += "&";
    out += k + "=";
    // The bytes are taken as unsigned: a plain char can be negative from 0x80 up, which isalnum
    // does not accept and which %02X would print with more than two digits.
    for (unsigned char c : v) {
      if (std::isalnum(c) || c == '-')
        out += static_cast<char>(c);
      else {
        // Room for the percent sign, two hex digits and the terminating zero.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
      }
    }
  }
  return out;
}

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { startService(); }

  // Serves as first start and as restart. The old service is destroyed before the new one is
  // built, so two never work on the same files and the new one knows only what is on disk. A
  // failure during SetUp makes gtest skip the test body.
  void startService() {
    service.reset();
    service = Service::start({session.tournament, 1, session.movement, {}}, clock.clock(), report);
    ASSERT_TRUE(service) << report.problem;
  }

  // The peer address matters as much as the query: wrong codes are held against it, so a test that
  // sends them passes an address of its own.
  Response get(const std::string& path, const std::string& query, const std::string& peer = "192.0.2.10") {
    return service->handle({"GET", path, query, "", "", peer});
  }
  Response post(const std::string& path, const std::string& body, const std::string& peer = "192.0.2.10",
                const std::string& type = "application/x-www-form-urlencoded") {
    return service->handle({"POST", path, "", body, type, peer});
  }

  // Asked of the running service at each call, so after a restart the codes are those of the new
  // service.
  std::string tableCode(int table) const { return service->codes().tables.at({1, table}); }
  std::string token() const { return service->codes().token; }

  // The fields of a contract entry at a table.
  std::vector<std::pair<std::string, std::string>> contract(int table, int round, int board, const std::string& action,
                                                            const std::string& level, const std::string& strain,
                                                            const std::string& declarer, int tricks,
                                                            uint32_t previous = 0) {
    // tricks is the total taken, 10 for 4S just made, not the overtricks. previous is the sequence
    // number of the result the phone last saw on this board, 0 when it saw none; the service
    // compares it with what is stored before it accepts a confirmation.
    return {{"kod", tableCode(table)},
            {"token", token()},
            {"akce", action},
            {"kolo", std::to_string(round)},
            {"deska", std::to_string(board)},
            {"druh", "hra"},
            {"uroven", level},
            {"barva", strain},
            {"kontra", ""},
            {"hlavni", declarer},
            {"zdvihy", std::to_string(tricks)},
            {"body", ""},
            {"predchozi", std::to_string(previous)}};
  }

  // Members are destroyed in reverse order, so the service goes first, while the clock it calls
  // and the folder it works in still exist. Keep service declared last.
  ScratchSession session;
  FakeClock clock;
  StartReport report;
  std::unique_ptr<Service> service;
};

// The same fields are sent twice, with "nahled" for a preview and "potvrdit" to store, so the
// action alone decides whether anything is written.
TEST_F(ServiceTest, ConfirmedResultIsInTheJournalBeforeUlozeno) {
  const int board = session.mitchell.firstBoard(3, 1);
  Response preview = post("/s", encode(contract(3, 1, board, "nahled", "4", "S", "N", 10)));
  ASSERT_EQ(preview.status, 200) << preview.body;
  EXPECT_NE(preview.body.find("Potvrzeno EW"), std::string::npos);
  EXPECT_EQ(slurp(session.journal()).find("\t4S\t"), std::string::npos);  // a preview writes nothing

  Response saved = post("/s", encode(contract(3, 1, board, "potvrdit", "4", "S", "N", 10)));
  ASSERT_EQ(saved.status, 200) << saved.body;
  EXPECT_NE(saved.body.find("Uloženo"), std::string::npos);
  // Read back from disk with the scorer's own reader, not from service->results(), so this also
  // shows that the scorer understands what the service writes.
  scorer::TableJournalRead read;
  ASSERT_TRUE(scorer::readTableJournal(session.journal(), read).ok());
  ASSERT_EQ(read.results.size(), 1u);
  const scorer::TableResult& r = read.results[0];
  EXPECT_EQ(r.table, 3);
  EXPECT_EQ(r.board, board);
  EXPECT_EQ(r.movementRound, 1);
  EXPECT_EQ(r.nsPair, 3);
  // The phone sends no pair numbers; the service takes them from the movement. Table 3 in round 1
  // seats pair 3 against pair 103.
  EXPECT_EQ(r.ewPair, session.mitchell.ewAt(3, 1));
  EXPECT_EQ(scorer::contractText(r.contract), "4S");
  // Board 7 (table 3 plays 7-9 in round 1): both vulnerable, 4S made is 620.
  EXPECT_EQ(board, 7);
  // Four spades are 4 x 30 = 120, and a vulnerable game adds 500. The score is positive because
  // North declared and made it.
  EXPECT_EQ(r.nsScore, 620);
  EXPECT_EQ(r.time, "2027-01-02 19:00:00");
}

// Each case departs in one respect from a request that would be accepted, so its status can only
// come from that departure. The unchanged request is sent last, as proof that it was good all
// along.
TEST_F(ServiceTest, HostileRequestsAreRefusedAndWriteNothing) {
  const std::string before = slurp(session.journal());
  const int board = session.mitchell.firstBoard(2, 1);
  auto good = contract(2, 1, board, "potvrdit", "3", "NT", "S", 9);
  // Changes the value of a field already in the list. A key that is not there leaves the request
  // good, and the case then fails because it gets 200.
  auto with = [&](const std::string& key, const std::string& value) {
    auto f = good;
    for (auto& [k, v] : f)
      if (k == key) v = value;
    return encode(f);
  };
  // Leaves the field out altogether, which is not the same as sending it empty.
  auto without = [&](const std::string& key) {
    auto f = good;
    std::erase_if(f, [&](const auto& kv) { return kv.first == key; });
    return encode(f);
  };
  // Board 7, while table 2 plays boards 4 to 6 in round 1. The board exists in the session, so the
  // 404 is about the table.
  const int otherBoard = session.mitchell.firstBoard(3, 1);
  // The expected statuses form a scheme: 400 for a request that cannot be read as this form, 403
  // for a code or token without the right, 404 for a page, board or round not to be had there, 422
  // for a readable value that bridge does not allow. Five wrong codes from one address bring 429
  // instead, so a new case with a wrong code needs an address that has few behind it.
  struct Case {
    const char* what;
    Request request;
    int status;
  } cases[] = {
      {"wrong code",
       {"POST", "/s", "", with("kod", "ZZZZZZZZ"), "application/x-www-form-urlencoded", "198.51.100.1"},
       403},
      {"another table's code",
       {"POST", "/s", "", with("kod", tableCode(3)), "application/x-www-form-urlencoded", "198.51.100.2"},
       404},
      {"no token", {"POST", "/s", "", without("token"), "application/x-www-form-urlencoded", "198.51.100.3"}, 403},
      {"wrong token",
       {"POST", "/s", "", with("token", "AAAAAAAAAAAAAAAA"), "application/x-www-form-urlencoded", "198.51.100.3"},
       403},
      {"unknown field",
       {"POST", "/s", "", encode(good) + "&x=1", "application/x-www-form-urlencoded", "198.51.100.4"},
       400},
      {"field twice",
       {"POST", "/s", "", encode(good) + "&kolo=1", "application/x-www-form-urlencoded", "198.51.100.4"},
       400},
      {"overlong body",
       {"POST", "/s", "", encode(good) + std::string(5000, 'a'), "application/x-www-form-urlencoded", "198.51.100.4"},
       400},
      {"malformed body", {"POST", "/s", "", "kod=%ZZ&&", "application/x-www-form-urlencoded", "198.51.100.4"}, 400},
      {"not a form", {"POST", "/s", "", encode(good), "multipart/form-data; boundary=x", "198.51.100.4"}, 415},
      {"board not at this table",
       {"POST", "/s", "", with("deska", std::to_string(otherBoard)), "application/x-www-form-urlencoded",
        "198.51.100.5"},
       404},
      {"round not played",
       {"POST", "/s", "", with("kolo", "8"), "application/x-www-form-urlencoded", "198.51.100.5"},
       404},
      {"board 41", {"POST", "/s", "", with("deska", "41"), "application/x-www-form-urlencoded", "198.51.100.5"}, 404},
      {"tricks 14", {"POST", "/s", "", with("zdvihy", "14"), "application/x-www-form-urlencoded", "198.51.100.5"}, 422},
      {"score out of range",
       {"POST", "/s", "",
        encode({{"kod", tableCode(2)},
                {"token", token()},
                {"akce", "potvrdit"},
                {"kolo", "1"},
                {"deska", std::to_string(board)},
                {"druh", "body"},
                {"body", "9000"},
                {"predchozi", "0"}}),
        "application/x-www-form-urlencoded", "198.51.100.5"},
       422},
      {"score not in tens",
       {"POST", "/s", "",
        encode({{"kod", tableCode(2)},
                {"token", token()},
                {"akce", "potvrdit"},
                {"kolo", "1"},
                {"deska", std::to_string(board)},
                {"druh", "body"},
                {"body", "425"},
                {"predchozi", "0"}}),
        "application/x-www-form-urlencoded", "198.51.100.5"},
       422},
      {"unknown action",
       {"POST", "/s", "", with("akce", "smazat"), "application/x-www-form-urlencoded", "198.51.100.5"},
       400},
      {"director's code entering",
       {"POST", "/s", "", with("kod", service->codes().director), "application/x-www-form-urlencoded", "198.51.100.6"},
       403},
      {"table closing the session",
       {"POST", "/uzavrit", "", encode({{"kod", tableCode(2)}, {"token", token()}}),
        "application/x-www-form-urlencoded", "198.51.100.6"},
       403},
      {"query on a post",
       {"POST", "/s", "kod=x", encode(good), "application/x-www-form-urlencoded", "198.51.100.6"},
       400},
      {"PUT", {"PUT", "/s", "", encode(good), "application/x-www-form-urlencoded", "198.51.100.6"}, 405},
      {"unknown page", {"GET", "/../TURNAJ.LIS", "", "", "", "198.51.100.6"}, 404},
      {"unknown query field", {"GET", "/s", "kod=" + tableCode(2) + "&file=x", "", "", "198.51.100.6"}, 400},
      {"table code on the ranking", {"GET", "/poradi", "kod=" + tableCode(2), "", "", "198.51.100.6"}, 403},
  };
  for (const Case& c : cases) {
    // Goes to handle() directly, since the cases vary method, content type and peer, which get()
    // and post() fill in.
    Response r = service->handle(c.request);
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.body;
    // A refusal, too, has to be a whole page in Czech that a player can read.
    EXPECT_NE(r.body.find("<html lang=\"cs\">"), std::string::npos) << c.what;
  }
  // Compared once after all the cases and before the good request, which does write. The bytes on
  // disk and the results in memory are checked separately.
  EXPECT_EQ(slurp(session.journal()), before);
  EXPECT_TRUE(service->results().empty());
  // The good request itself goes through.
  EXPECT_EQ(post("/s", encode(good)).status, 200);
}

// The penalty belongs to the address, not to the code tried, and doubles from 60 to 120 seconds at
// the next run of five wrong codes.
TEST_F(ServiceTest, WrongCodesMakeTheAddressWait) {
  const std::string peer = "203.0.113.9";
  // The last digit runs from 2 to 6: five different wrong codes, all still answered 403. The wait
  // shows from the sixth request on.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(get("/s", "kod=ZZZZZZZ" + std::to_string(i + 2), peer).status, 403);
  // Even the right code waits now; another address does not.
  Response waiting = get("/s", "kod=" + tableCode(1), peer);
  EXPECT_EQ(waiting.status, 429);
  EXPECT_NE(waiting.body.find("60 s"), std::string::npos);
  EXPECT_EQ(get("/s", "kod=" + tableCode(1), "203.0.113.10").status, 200);
  // One second past the 60, from 1000 to 1061.
  clock.now += 61;
  EXPECT_EQ(get("/s", "kod=" + tableCode(1), peer).status, 200);
  // The same wrong code five times counts just like five different ones. The right code accepted
  // in between has not reset the doubling.
  for (int i = 0; i < 5; ++i) get("/s", "kod=ZZZZZZZZ", peer);
  EXPECT_NE(get("/s", "kod=" + tableCode(1), peer).body.find("120 s"), std::string::npos);
}

TEST_F(ServiceTest, TablePageShowsTheEarliestRoundStillMissingABoard) {
  Response first = get("/s", "kod=" + tableCode(4));
  ASSERT_EQ(first.status, 200);
  EXPECT_NE(first.body.find("Stůl 4 – kolo 1"), std::string::npos);
  // The names come from JMENA.TXT, where pair 4, sitting NS at table 4, has this line.
  EXPECT_NE(first.body.find("Novák - Dvořák 4"), std::string::npos);
  // Three boards, 10 to 12, are all that table 4 plays in round 1. With the last one stored the
  // round is complete and the page moves on.
  for (int i = 0; i < 3; ++i) {
    const int board = session.mitchell.firstBoard(4, 1) + i;
    ASSERT_EQ(post("/s", encode(contract(4, 1, board, "potvrdit", "1", "NT", "W", 7))).status, 200);
  }
  Response next = get("/s", "kod=" + tableCode(4));
  EXPECT_NE(next.body.find("Stůl 4 – kolo 2"), std::string::npos);
  // Round 1 stays reachable.
  EXPECT_NE(next.body.find("kolo=1"), std::string::npos);
  Response earlier = get("/s", "kod=" + tableCode(4) + "&kolo=1");
  // No trump is sent as "NT" but shown as "BT".
  EXPECT_NE(earlier.body.find("1BT W, 7 zdvihů"), std::string::npos);
  // Seven tables play seven rounds, so there is no round 9.
  EXPECT_EQ(get("/s", "kod=" + tableCode(4) + "&kolo=9").status, 404);
}

// Walks one board through the check on "predchozi": a first result, a stale confirmation, an
// informed change, a resend, and at last the limit of results per board.
TEST_F(ServiceTest, TwoPhonesAtOneTableNeverOverwriteSilently) {
  const int board = session.mitchell.firstBoard(5, 1);
  // Both phones open the board before either confirms.
  Response a = post("/s", encode(contract(5, 1, board, "nahled", "4", "H", "E", 10)), "192.0.2.51");
  Response b = post("/s", encode(contract(5, 1, board, "nahled", "4", "H", "E", 9)), "192.0.2.52");
  ASSERT_EQ(a.status, 200);
  ASSERT_EQ(b.status, 200);
  // Nothing is stored yet, so 0 is the right previous number here. The same 0 from the second
  // phone is out of date a moment later and gets 409.
  ASSERT_EQ(post("/s", encode(contract(5, 1, board, "potvrdit", "4", "H", "E", 10, 0)), "192.0.2.51").status, 200);
  Response second = post("/s", encode(contract(5, 1, board, "potvrdit", "4", "H", "E", 9, 0)), "192.0.2.52");
  EXPECT_EQ(second.status, 409);
  EXPECT_NE(second.body.find("Mezitím byl zapsán jiný výsledek"), std::string::npos);
  EXPECT_NE(second.body.find("4♥ E, 10 zdvihů"), std::string::npos);
  // The refused confirmation left no trace; the first result stands alone.
  ASSERT_EQ(service->results().size(), 1u);
  // Confirmed again, knowing the first: it is a change, and the director sees it.
  const uint32_t seen = service->results()[0].sequence;
  ASSERT_EQ(post("/s", encode(contract(5, 1, board, "potvrdit", "4", "H", "E", 9, seen)), "192.0.2.52").status, 200);
  ASSERT_EQ(service->results().size(), 2u);
  Response director = get("/s", "kod=" + service->codes().director);
  // The pencil follows the board's number, here 13, once the board has more than one result.
  EXPECT_NE(director.body.find(std::to_string(board) + "✎"), std::string::npos);
  // The same result sent twice (an answer lost on the way) is stored once.
  EXPECT_EQ(post("/s", encode(contract(5, 1, board, "potvrdit", "4", "H", "E", 9, seen)), "192.0.2.52").status, 200);
  // The resend carries a number that is already one result behind, yet it gets 200 and not 409:
  // being equal to the latest result counts before the stale number.
  EXPECT_EQ(service->results().size(), 2u);
  // No phone grows the journal without end: 20 results a board at most.
  for (int i = 0; i < 30; ++i) {
    // Read again on each turn, because every stored result makes the previous number stale.
    const uint32_t last = service->results().back().sequence;
    // The tricks alternate between 7 and 8, so no entry equals the one before and passes for a
    // resend. Two results exist already; 18 turns fill the 20 and the other 12 add nothing, which
    // is why the status is not checked here.
    post("/s", encode(contract(5, 1, board, "potvrdit", "4", "H", "E", 7 + i % 2, last)), "192.0.2.52");
  }
  EXPECT_EQ(service->results().size(), 20u);
  const uint32_t last = service->results().back().sequence;
  // Six tricks differ from the last result and the number is current, so only the limit can
  // explain the 429.
  EXPECT_EQ(post("/s", encode(contract(5, 1, board, "potvrdit", "4", "H", "E", 6, last)), "192.0.2.52").status, 429);
}

TEST_F(ServiceTest, RestartReadsTheJournalBackAndKeepsTheCodes) {
  const int board = session.mitchell.firstBoard(1, 1);
  ASSERT_EQ(post("/s", encode(contract(1, 1, board, "potvrdit", "2", "D", "N", 8))).status, 200);
  // A copy, since the service it comes from is about to be replaced.
  const Codes codes = service->codes();
  { std::ofstream(session.journal(), std::ios::app | std::ios::binary) << "2\t1\t1\t1\t2\t1\t1\t10"; }
  // The tournament's path typed another way names the same journal and codes.
  session.tournament = session.dir + "/./TURNAJ.LIS";
  startService();
  EXPECT_EQ(service->codes(), codes);
  // The line appended without its end is dropped with a note, and the whole record before it
  // survives.
  ASSERT_EQ(service->results().size(), 1u);
  EXPECT_EQ(std::count_if(report.notes.begin(), report.notes.end(),
                          [](const std::string& n) { return n.find("torn") != std::string::npos; }),
            1);
  ASSERT_EQ(post("/s", encode(contract(1, 1, board + 1, "potvrdit", "2", "D", "N", 8))).status, 200);
  // Numbering goes on from the last whole record; the torn line used up no number.
  EXPECT_EQ(service->results().back().sequence, 2u);
  // A journal damaged in its middle stops stolek.
  std::string bytes = slurp(session.journal());
  // Both records contain "\t2D\t" and find() stops at the first, which has another record after
  // it. The damage is therefore not at the end and cannot pass for a torn last line.
  bytes[bytes.find("\t2D\t")] = '*';
  { std::ofstream(session.journal(), std::ios::binary | std::ios::trunc) << bytes; }
  service.reset();
  // Calls start directly, because startService() asserts success.
  EXPECT_FALSE(Service::start({session.tournament, 1, session.movement, {}}, clock.clock(), report));
  EXPECT_NE(report.problem.find("line 2 is damaged"), std::string::npos) << report.problem;
}

TEST_F(ServiceTest, EntryStopsWhenTheTournamentChangesOrIsBeingWritten) {
  const int board = session.mitchell.firstBoard(6, 1);
  // The scorer's rollback journal lies beside the tournament: wait.
  { std::ofstream(scorer::journalName(session.tournament)) << "x"; }
  // The service is told to look at the files again; the test calls refresh() after each change it
  // makes on disk.
  service->refresh();
  Response waiting = post("/s", encode(contract(6, 1, board, "potvrdit", "5", "C", "S", 11)));
  EXPECT_EQ(waiting.status, 409);
  EXPECT_NE(waiting.body.find("zapisuje turnaj"), std::string::npos);
  std::remove(scorer::journalName(session.tournament).c_str());
  service->refresh();
  // The same request with previous number 0 is accepted, so the refused attempt stored nothing.
  EXPECT_EQ(post("/s", encode(contract(6, 1, board, "potvrdit", "5", "C", "S", 11))).status, 200);

  // Another movement loaded: seatings differ, entry stops, the director sees why.
  scorer::Header h;
  scorer::TravellerStore store;
  ASSERT_TRUE(scorer::loadRound(session.tournament, h, 1, store).ok());
  // EW pairs run from 101 to 107, so 199 fits no seating of the movement the service started with.
  store.at(1, 1).lines[0].ew = 199;
  // Marks the traveller as changed, so that the flush writes it to the tournament file.
  store.at(1, 1).saved = false;
  ASSERT_TRUE(scorer::flushTraveller(session.tournament, 1, 1, 1, store).ok());
  EXPECT_NE(service->refresh().find("entry stopped"), std::string::npos);
  // Uses a board without a result, so the 409 cannot come from a stale previous number.
  EXPECT_EQ(post("/s", encode(contract(6, 1, board + 1, "potvrdit", "5", "C", "S", 11))).status, 409);
  EXPECT_NE(get("/s", "kod=" + service->codes().director).body.find("jiné sestavy"), std::string::npos);
}

TEST_F(ServiceTest, DirectorClosesEntryForGood) {
  // Copied because the service is replaced below; the code itself stays valid after the restart.
  const std::string director = service->codes().director;
  Response page = get("/s", "kod=" + director);
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("Uzavřít zápis"), std::string::npos);
  ASSERT_EQ(post("/uzavrit", encode({{"kod", director}, {"token", token()}})).status, 200);
  const int board = session.mitchell.firstBoard(1, 1);
  EXPECT_EQ(post("/s", encode(contract(1, 1, board, "potvrdit", "2", "D", "N", 8))).status, 409);
  // Closing has to be on disk, not just in memory: the new service starts closed and refuses entry
  // as before, while the director can still see the ranking.
  startService();
  EXPECT_TRUE(service->codes().closed);
  EXPECT_EQ(post("/s", encode(contract(1, 1, board, "potvrdit", "2", "D", "N", 8))).status, 409);
  EXPECT_EQ(get("/poradi", "kod=" + director).status, 200);
}

// A plain TEST, because the ServiceTest fixture insists on a start that succeeds. Each block
// spoils one thing in a fresh folder and looks for its own words in the shared report, so a
// message left from an earlier block would not match.
TEST(ServiceStart, RefusesWhatItCannotServe) {
  FakeClock clock;
  StartReport report;
  {
    ScratchSession s;
    // The scorer's own export: Table and Round 0.
    Mitchell m;
    ASSERT_TRUE(fileio::writeWholeFile(s.movement, movefile::formatMovement(m.blocks(false))).ok());
    EXPECT_FALSE(Service::start({s.tournament, 1, s.movement, {}}, clock.clock(), report));
    EXPECT_NE(report.problem.find("Table and Round 0"), std::string::npos) << report.problem;
  }
  {
    ScratchSession s;
    Mitchell other;
    // A sound movement file for six tables beside a tournament loaded with seven: the two files
    // are each readable but do not agree.
    other.tables = 6;
    ASSERT_TRUE(fileio::writeWholeFile(s.movement, movefile::formatMovement(other.blocks())).ok());
    EXPECT_FALSE(Service::start({s.tournament, 1, s.movement, {}}, clock.clock(), report));
    EXPECT_NE(report.problem.find("load "), std::string::npos) << report.problem;
  }
  {
    ScratchSession s(Mitchell{}, 1);
    EXPECT_FALSE(Service::start({s.tournament, 1, s.movement, {}}, clock.clock(), report));
    EXPECT_NE(report.problem.find("pairs tournaments only"), std::string::npos) << report.problem;
  }
  {
    ScratchSession s;
    // Only the name is odd, with a tab inside; the content is a copy of a tournament that would
    // start.
    const std::string odd = s.dir + "/TUR\tNAJ.LIS";
    std::filesystem::copy_file(s.tournament, odd);
    EXPECT_FALSE(Service::start({odd, 1, s.movement, {}}, clock.clock(), report));
    EXPECT_NE(report.problem.find("control character"), std::string::npos) << report.problem;
  }
  {
    ScratchSession s;
    // The scratch tournament has two sessions.
    EXPECT_FALSE(Service::start({s.tournament, 3, s.movement, {}}, clock.clock(), report));
    EXPECT_NE(report.problem.find("no session 3"), std::string::npos) << report.problem;
    // Session 2 was never loaded with this movement.
    EXPECT_FALSE(Service::start({s.tournament, 2, s.movement, {}}, clock.clock(), report));
  }
}

TEST_F(ServiceTest, NamesAreEscaped) {
  // Pair 1 sits at table 1, so its name has to appear on that table's page. The file is replaced
  // before the restart, so the new service finds it.
  ASSERT_TRUE(fileio::writeWholeFile(session.dir + "/JMENA.TXT", "1 <script>alert(1)</script>\n").ok());
  startService();
  Response r = get("/s", "kod=" + tableCode(1));
  EXPECT_EQ(r.body.find("<script>"), std::string::npos);
  // Together with the check above: the name is shown, but as text. A page that left the name out
  // would fail here.
  EXPECT_NE(r.body.find("&lt;script&gt;"), std::string::npos);
}

}  // namespace
}  // namespace stolek
