// stolek over HTTP on loopback only: the real binary (port in use, the
// shipped demo, every board of a 7-table Mitchell entered by a scripted
// client and taken in by rezudid as if typed, kill -9 in a burst of
// entries) and the server in process (framing, sizes, slow clients).
// Every wait is bounded and every server stops by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "console/clock.hpp"
#include "scorer/ranking.hpp"
#include "scorer/round_results_file.hpp"
#include "scorer/scoring.hpp"
#include "scorer/table_journal.hpp"
#include "scorer/table_takein.hpp"
#include "stolek/standings.hpp"
#include "stolek_server/server.hpp"
#include "tests/http_client.hpp"
#include "tests/session_fixture.hpp"
#include "tests/stolek_process.hpp"
#include "tests/ui/scorer_harness.hpp"
#include "text/concat.hpp"

namespace stolek {
namespace {

using namespace testing;

Codes codesOf(const ScratchSession& s) {
  std::string text;
  EXPECT_TRUE(fileio::readWholeFile(s.codesFile(), text).ok());
  return decodeCodes(text).value_or(Codes{});
}

std::string form(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [k, v] : fields) out += text::concat({out.empty() ? "" : "&", k, "=", v});
  return out;
}

// What a table enters on a board: a spread of contracts, passed-out
// boards and typed scores.
std::vector<std::pair<std::string, std::string>> resultFields(int table, int board, int variant = 0) {
  const int pick = (board * 7 + table + variant) % 10;
  if (pick == 0) return {{"druh", "pas"}};
  if (pick == 1) return {{"druh", "body"}, {"body", table % 2 ? "-100" : "100"}};  // scores any vulnerability gives
  static const char* strains[] = {"C", "D", "H", "S", "NT"};
  static const char* seats[] = {"N", "E", "S", "W"};
  const int level = 1 + pick % 4;
  const int tricks = std::min(13, 5 + level + (board + table) % 4);
  return {{"druh", "hra"},
          {"uroven", std::to_string(level)},
          {"barva", strains[board % 5]},
          {"kontra", board % 7 == 0 ? "X" : ""},
          {"hlavni", seats[(board + table) % 4]},
          {"zdvihy", std::to_string(tricks)}};
}

// Enters one board as the players do: the form, the score shown, "Potvrzeno EW".
// The status of the confirmation (0 when no answer came) and the score the preview showed.
std::pair<int, std::string> enterBoard(uint16_t port, const std::string& code, int table, int round, int board,
                                       int variant = 0) {
  const std::string where = "kod=" + code + "&kolo=" + std::to_string(round) + "&deska=" + std::to_string(board);
  HttpAnswer page = httpGet(port, "/s?" + where);
  if (page.status != 200) return {page.status, ""};
  const std::string token = hiddenValue(page.body, "token");
  auto fields = resultFields(table, board, variant);
  std::vector<std::pair<std::string, std::string>> preview = {{"kod", code},
                                                              {"token", token},
                                                              {"akce", "nahled"},
                                                              {"kolo", std::to_string(round)},
                                                              {"deska", std::to_string(board)}};
  preview.insert(preview.end(), fields.begin(), fields.end());
  HttpAnswer shown = httpPost(port, "/s", form(preview));
  if (shown.status != 200) return {shown.status, ""};
  auto at = shown.body.find("<b class=\"n\">");
  const std::string score = shown.body.substr(at + 13, shown.body.find('<', at + 13) - at - 13);
  std::vector<std::pair<std::string, std::string>> confirm = {{"kod", code},
                                                              {"token", token},
                                                              {"akce", "potvrdit"},
                                                              {"kolo", std::to_string(round)},
                                                              {"deska", std::to_string(board)},
                                                              {"predchozi", hiddenValue(shown.body, "predchozi")}};
  confirm.insert(confirm.end(), fields.begin(), fields.end());
  HttpAnswer saved = httpPost(port, "/s", form(confirm));
  if (saved.status == 200 && saved.body.find("Uloženo") == std::string::npos) return {-1, score};
  return {saved.status, score};
}

// "NS +420" -> 420, "EW +50" -> -50, "0" -> 0.
int pointsOf(const std::string& shown) {
  if (shown == "0") return 0;
  const int v = std::stoi(shown.substr(4));
  return shown.rfind("NS", 0) == 0 ? v : -v;
}

// A loopback socket on a port of its own: "127.0.0.1:PORT" and its descriptor.
std::string takeLoopbackPort(int& fd) {
  fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return {};
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
}

TEST(StolekProgram, PortInUseEndsWithOneNamingTheAddress) {
  ScratchSession s;
  int fd = -1;
  const std::string listen = takeLoopbackPort(fd);
  ASSERT_EQ(::listen(fd, 1), 0);
  StolekProcess p(s.dir, {"TURNAJ.LIS", "1", "MITCHELL.PNU", "--listen", listen});
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_NE(p.errors().find(listen), std::string::npos) << p.errors();
  EXPECT_NE(p.errors().find("--listen"), std::string::npos) << p.errors();
  ::close(fd);
}

// The README's evening with phones starts from a copy of the shipped demo:
// its session must be one stolek takes, its movement file read as the
// tournament's settings say.
TEST(StolekProgram, StartsOnTheShippedDemo) {
  ScratchSession s;
  const std::filesystem::path demo = std::filesystem::path(SUITE_SOURCE_DIR) / "examples" / "demo";
  for (const auto& entry : std::filesystem::directory_iterator(demo))
    std::filesystem::copy_file(entry.path(), std::filesystem::path(s.dir) / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  StolekProcess p(s.dir, {"DEMO.LIS", "1", "DEMO.PNU", "--listen", "127.0.0.1:0"});
  const uint16_t port = p.started();
  ASSERT_NE(port, 0) << p.errors();
  EXPECT_NE(p.output().find("DEMO.LIS, session 1, 14 tables"), std::string::npos) << p.output();
  std::string codesText;
  ASSERT_TRUE(fileio::readWholeFile(s.dir + "/DEMO.K1", codesText).ok());
  const Codes codes = decodeCodes(codesText).value_or(Codes{});
  ASSERT_EQ(codes.tables.size(), 14u);
  // Table 1 of section B seats the demo's pairs with their names; the
  // director typed every score, so its boards show those.
  HttpAnswer page = httpGet(port, "/s?kod=" + codes.tables.at({2, 1}));
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<b>15</b> Kovar - Bartos"), std::string::npos) << page.body;
  EXPECT_NE(page.body.find("zapsal ředitel"), std::string::npos);
  EXPECT_EQ(httpGet(port, "/s?kod=" + codes.director).status, 200);
  p.stop(SIGTERM);
  EXPECT_TRUE(std::filesystem::exists(s.dir + "/DEMO.S1.html"));
}

TEST(StolekProgram, RefusesBadArgumentsWithExitOne) {
  ScratchSession s;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"TURNAJ.LIS", "1"},
                                             {"TURNAJ.LIS", "x", "MITCHELL.PNU"},
                                             {"TURNAJ.LIS", "1", "MITCHELL.PNU", "--listen", "8080"},
                                             {"TURNAJ.LIS", "1", "MITCHELL.PNU", "--bogus"},
                                             {"TURNAJ.LIS", "1", "MITCHELL.PNU", "--tls-cert", "x.pem"}}) {
    StolekProcess p(s.dir, args);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_FALSE(p.errors().empty());
  }
}

TEST(StolekProgram, EveryBoardOfASevenTableMitchellThroughTheForms) {
  ScratchSession s;
  StolekProcess p(s.dir, {"TURNAJ.LIS", "1", "MITCHELL.PNU", "--listen", "127.0.0.1:0", "--url", "http://127.0.0.1"});
  const uint16_t port = p.started();
  ASSERT_NE(port, 0) << p.errors();
  EXPECT_NE(p.output().find("Director's code: "), std::string::npos);
  std::string sheet;
  ASSERT_TRUE(fileio::readWholeFile(s.dir + "/TURNAJ.S1.html", sheet).ok());
  const Codes codes = codesOf(s);
  EXPECT_NE(sheet.find("Kód stolu: <b class=\"code\">" + codes.tables.at({1, 7})), std::string::npos);
  EXPECT_NE(sheet.find("Adresa: <b>http://127.0.0.1</b>"), std::string::npos);
  EXPECT_NE(sheet.find("<svg"), std::string::npos);

  std::map<std::tuple<int, int>, int> shown;  // (board, table) -> points the page showed
  const Mitchell& m = s.mitchell;
  for (int table = 1; table <= m.tables; ++table) {
    const std::string code = codes.tables.at({1, table});
    for (int round = 1; round <= m.tables; ++round) {
      // The table's page opens on the round still to enter.
      HttpAnswer page = httpGet(port, "/s?kod=" + code);
      ASSERT_EQ(page.status, 200);
      ASSERT_NE(page.body.find("kolo " + std::to_string(round) + "</h1>"), std::string::npos) << table << " " << round;
      for (int i = 0; i < m.boardsPerTable; ++i) {
        const int board = m.firstBoard(table, round) + i;
        auto [status, score] = enterBoard(port, code, table, round, board);
        ASSERT_EQ(status, 200) << "table " << table << " board " << board;
        shown[{board, table}] = pointsOf(score);
      }
    }
  }
  HttpAnswer director = httpGet(port, "/s?kod=" + codes.director);
  EXPECT_EQ(director.body.find("–</span>"), std::string::npos);
  EXPECT_EQ(director.body.find(" 1–"), std::string::npos);
  HttpAnswer standings = httpGet(port, "/poradi?kod=" + codes.director);
  EXPECT_EQ(standings.status, 200);
  EXPECT_NE(standings.body.find("PROZATÍMNÍ"), std::string::npos);
  p.stop(SIGTERM);

  scorer::TableJournalRead read;
  ASSERT_TRUE(scorer::readTableJournal(s.journal(), read).ok());
  ASSERT_EQ(read.results.size(), static_cast<size_t>(m.tables * m.tables * m.boardsPerTable));
  for (const auto& r : read.results) {
    EXPECT_EQ(r.nsPair, r.table);
    EXPECT_EQ(r.ewPair, m.ewAt(r.table, r.movementRound));
    EXPECT_EQ(r.nsScore, (shown[{r.board, r.table}])) << r.board << " " << r.table;
  }
  // Put on the travellers, every line of the session holds the score its
  // table confirmed, and every board matchpoints as a whole field.
  scorer::Header header;
  scorer::TravellerStore store;
  ASSERT_TRUE(scorer::loadRound(s.tournament, header, 1, store).ok());
  PlanOutcome plan = makePlan(header, store, m.blocks(), "MITCHELL.PNU");
  ASSERT_TRUE(plan.plan) << plan.problem;
  scorer::TravellerStore filled = withTableResults(store, *plan.plan, read.results);
  for (int board = 1; board <= m.tables * m.boardsPerTable; ++board) {
    const auto& lines = filled.at(board, 1).lines;
    for (int k = 0; k < m.tables; ++k) {
      const scorer::ResultLine& l = lines[static_cast<size_t>(k)];
      ASSERT_EQ(l.kindNS, scorer::ResultKind::Played) << board << " " << k;
      EXPECT_EQ(l.scoreNS * 10, (shown[{board, l.ns}])) << board << " " << k;
      EXPECT_EQ(l.scoreEW, -l.scoreNS);
    }
    EXPECT_FALSE(lines[static_cast<size_t>(m.tables)].holdsResult());
  }
  scorer::Corrections none;
  ASSERT_FALSE(scorer::scoreRound(filled, header.kind(), 1, none).fault);
  for (int board = 1; board <= m.tables * m.boardsPerTable; ++board) {
    int sum = 0;
    for (const auto& l : filled.at(board, 1).lines) sum += l.matchpointsNS + l.matchpointsEW;
    EXPECT_EQ(sum, m.tables * (m.tables - 1) * 2) << board;
  }
}

// rezudid run in process in the session's folder on a fixed clock: the
// screens it showed, the keys given.
scorer::testing::ScorerRun rezudidIn(const std::string& dir, const std::string& keys) {
  static const console::FixedClock clock(console::DateTime{2027, 1, 2, 6, 21, 30, 0, 0});
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  scorer::testing::ScorerRun run = scorer::testing::runScorer(keys, {"TURNAJ.LIS"}, &clock);
  std::filesystem::current_path(old);
  return run;
}

std::string bytesOf(const std::string& path) {
  std::string text;
  EXPECT_TRUE(fileio::readWholeFile(path, text).ok()) << path;
  return text;
}

// The evening with phones against the evening with paper: every board
// entered at the tables and taken in by "Prevzit" leaves the tournament
// file, the round's results file and the ranking exactly as the director
// typing the same scores on the entry screen.
TEST(StolekProgram, TakenInFromThePhonesAsTypedFromThePaper) {
  ScratchSession phones, paper;
  const Mitchell& m = phones.mitchell;
  std::map<std::pair<int, int>, int> shown;  // (board, NS pair) -> points the page showed
  {
    StolekProcess p(phones.dir, {"TURNAJ.LIS", "1", "MITCHELL.PNU", "--listen", "127.0.0.1:0"});
    const uint16_t port = p.started();
    ASSERT_NE(port, 0) << p.errors();
    const Codes codes = codesOf(phones);
    for (int table = 1; table <= m.tables; ++table)
      for (int round = 1; round <= m.tables; ++round)
        for (int i = 0; i < m.boardsPerTable; ++i) {
          const int board = m.firstBoard(table, round) + i;
          auto [status, score] = enterBoard(port, codes.tables.at({1, table}), table, round, board);
          ASSERT_EQ(status, 200) << "table " << table << " board " << board;
          shown[{board, m.nsAt(table)}] = pointsOf(score);
        }
    p.stop(SIGTERM);
  }
  const std::string score = "TV<Enter>N<Esc><Esc>A";
  scorer::testing::ScorerRun takeIn = rezudidIn(phones.dir, "1<Enter>P<Esc>" + score);
  ASSERT_EQ(takeIn.code, 0) << takeIn.last;
  ASSERT_TRUE(takeIn.sawText("Prevzato")) << takeIn.last;

  // The director types the same scores, board after board, line after line.
  scorer::Header header;
  scorer::TravellerStore store;
  ASSERT_TRUE(scorer::loadRound(paper.tournament, header, 1, store).ok());
  std::string keys = "1<Enter>Z";
  for (int board = 1; board <= m.tables * m.boardsPerTable; ++board) {
    for (int k = 0; k < m.tables; ++k) {
      const int points = shown.at({board, store.at(board, 1).lines[static_cast<size_t>(k)].ns});
      keys += std::to_string(points / 10) + "<Enter>";
    }
    keys += "<PgDn>";
  }
  scorer::testing::ScorerRun typed = rezudidIn(paper.dir, keys + "<Esc>" + score);
  ASSERT_EQ(typed.code, 0) << typed.last;

  for (const char* file : {"/TURNAJ.LIS", "/TURNAJ.VY1"}) {
    const std::string a = bytesOf(phones.dir + file), b = bytesOf(paper.dir + file);
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    EXPECT_TRUE(a.size() == b.size() && differ.first == a.end())
        << file << ": " << a.size() << " and " << b.size() << " bytes, the first difference at "
        << (differ.first - a.begin()) << "\n"
        << takeIn.last;
  }
  const scorer::RoundResultsRead fromPhones = scorer::readRoundResults(phones.dir + "/TURNAJ.VY1");
  const scorer::RoundResultsRead fromPaper = scorer::readRoundResults(paper.dir + "/TURNAJ.VY1");
  ASSERT_EQ(fromPhones.outcome, scorer::RoundResultsRead::Outcome::Read);
  ASSERT_EQ(fromPaper.outcome, scorer::RoundResultsRead::Outcome::Read);
  const scorer::Ranking a = scorer::rankList(fromPhones.results, scorer::RankingList::All);
  const scorer::Ranking b = scorer::rankList(fromPaper.results, scorer::RankingList::All);
  ASSERT_EQ(a.size(), static_cast<size_t>(2 * m.tables));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].number, b[i].number) << i;
    EXPECT_EQ(a[i].matchpoints, b[i].matchpoints) << i;
    EXPECT_EQ(a[i].rank, b[i].rank) << i;
  }
}

TEST(StolekProgram, KillNineDuringABurstLosesNoConfirmedResult) {
  ScratchSession s;
  // A port of our own, the same after every restart.
  int probe = -1;
  const std::string listen = takeLoopbackPort(probe);
  ::close(probe);
  const std::vector<std::string> args = {"TURNAJ.LIS", "1", "MITCHELL.PNU", "--listen", listen};
  auto server = std::make_unique<StolekProcess>(s.dir, args);
  const uint16_t port = server->started();
  ASSERT_NE(port, 0) << server->errors();
  const Codes codes = codesOf(s);
  const Mitchell& m = s.mitchell;

  // 14 clients, two phones a table, each on its own half of the table's
  // boards, entering them again and again (each pass changes the results)
  // until the last kill; a result is sent again until it is acknowledged.
  std::mutex lock;
  std::map<std::tuple<int, int>, int> acknowledged;  // (board, table) -> the last score confirmed to the players
  std::atomic<bool> killing{true}, giveUp{false};
  auto client = [&](int table, int half) {
    const std::string code = codes.tables.at({1, table});
    // At most 15 passes: a board takes 20 results at most.
    for (int pass = 0; pass == 0 || (killing && pass < 15); ++pass)
      for (int round = 1; round <= m.tables; ++round)
        for (int i = 0; i < m.boardsPerTable; ++i) {
          if ((round * m.boardsPerTable + i) % 2 != half) continue;
          const int board = m.firstBoard(table, round) + i;
          while (!giveUp) {
            auto [status, score] = enterBoard(port, code, table, round, board, pass);
            if (status == 200) {
              std::lock_guard<std::mutex> hold(lock);
              acknowledged[{board, table}] = pointsOf(score);
              break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
          }
        }
  };
  std::vector<std::thread> clients;
  for (int table = 1; table <= m.tables; ++table)
    for (int half = 0; half < 2; ++half) clients.emplace_back(client, table, half);

  std::mt19937 random(24);
  for (int kill = 0; kill < 20; ++kill) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
    server->stop(SIGKILL);
    server = std::make_unique<StolekProcess>(s.dir, args);
    ASSERT_NE(server->started(), 0) << server->errors();
  }
  killing = false;
  // Bounded: the clients finish against the last server or are stopped.
  std::thread watchdog([&] {
    for (int i = 0; i < 600 && !giveUp; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    giveUp = true;
  });
  for (auto& c : clients) c.join();
  const bool finished = !giveUp;
  giveUp = true;
  watchdog.join();
  server->stop(SIGTERM);
  EXPECT_TRUE(finished);
  EXPECT_EQ(acknowledged.size(), static_cast<size_t>(m.tables * m.tables * m.boardsPerTable));

  scorer::TableJournalRead read;
  ASSERT_TRUE(scorer::readTableJournal(s.journal(), read).ok());
  EXPECT_FALSE(read.damaged()) << read.damage;
  std::printf("%zu results stored across 20 kills\n", read.results.size());
  // Every board's latest result is the one last confirmed to its table.
  const auto latest = scorer::latestTableResults(read.results);
  EXPECT_EQ(latest.size(), acknowledged.size());
  for (const auto& l : latest)
    EXPECT_EQ(l.result.nsScore, (acknowledged[{l.result.board, l.result.table}]))
        << l.result.board << " " << l.result.table;
  // A result sent again after a lost answer is never stored twice in a row.
  std::map<std::tuple<int, int>, const scorer::TableResult*> before;
  for (const auto& r : read.results) {
    auto& prev = before[{r.board, r.table}];
    if (prev) {
      EXPECT_FALSE(prev->contract == r.contract && prev->nsScore == r.nsScore && prev->tricks == r.tricks &&
                   prev->declarer == r.declarer)
          << "stored twice: board " << r.board << " table " << r.table;
    }
    prev = &r;
  }
  // Taken in by the scorer, each acknowledged result fills its one line:
  // none is refused, none lands twice.
  scorer::Header header;
  scorer::TravellerStore store;
  ASSERT_TRUE(scorer::loadRound(s.tournament, header, 1, store).ok());
  const scorer::TakeInOutcome taken =
      scorer::takeInResults(store, latest, scorer::roundVulnerabilities(header, 1),
                            [](const scorer::TakeInDifference&) { return scorer::TakeInChoice::Take; });
  EXPECT_EQ(taken.count(scorer::TakeInAction::Refused), 0) << scorer::takeInReport(taken, s.journal(), false);
  EXPECT_EQ(taken.changed(), static_cast<int>(acknowledged.size()));
  for (const auto& [key, points] : acknowledged) {
    const auto [board, table] = key;
    int onTraveller = 0;
    for (const scorer::ResultLine& l : store.at(board, 1).lines)
      onTraveller += l.ns == m.nsAt(table) && l.holdsResult() && l.scoreNS * 10 == points;
    EXPECT_EQ(onTraveller, 1) << "board " << board << " table " << table << " wants " << points;
  }
}

TEST(StolekProgram, ServesHttpsWithTheGivenCertificate) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
  ScratchSession s;
  const std::string make = "cd '" + s.dir +
                           "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 1 "
                           "-subj /CN=127.0.0.1 >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);
  StolekProcess p(s.dir, {"TURNAJ.LIS", "1", "MITCHELL.PNU", "--listen", "127.0.0.1:0", "--tls-cert", "cert.pem",
                          "--tls-key", "key.pem"});
  const uint16_t port = p.started();
  ASSERT_NE(port, 0) << p.errors();
  EXPECT_NE(p.output().find("https://"), std::string::npos);
  const std::string ask =
      "printf 'GET / HTTP/1.1\\r\\nHost: x\\r\\nConnection: close\\r\\n\\r\\n' | timeout 10 "
      "openssl s_client -connect 127.0.0.1:" +
      std::to_string(port) + " -quiet 2>/dev/null >'" + s.dir + "/tls.txt'";
  EXPECT_EQ(std::system(ask.c_str()), 0);
  std::string answer;
  fileio::readWholeFile(s.dir + "/tls.txt", answer);
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  // Plain HTTP gets no page from it.
  EXPECT_EQ(httpGet(port, "/").status, 0);
  p.stop(SIGTERM);

  ASSERT_TRUE(fileio::writeWholeFile(s.dir + "/bad.pem", "not a certificate\n").ok());
  StolekProcess bad(s.dir, {"TURNAJ.LIS", "1", "MITCHELL.PNU", "--listen", "127.0.0.1:0", "--tls-cert", "bad.pem",
                            "--tls-key", "bad.pem"});
  EXPECT_EQ(bad.exitCode(), 1);
  EXPECT_FALSE(bad.errors().empty());
}

class ServerInProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    service = Service::start({session.tournament, 1, session.movement, {}}, systemClock(), report);
    ASSERT_TRUE(service) << report.problem;
    serve(10);
  }
  void serve(unsigned timeoutSeconds) {
    server.reset();
    server = std::make_unique<Server>(*service, lock);
    ServerOptions o;
    o.listen = {"127.0.0.1", 0};
    o.perAddress = 4;
    o.connections = 8;
    o.timeoutSeconds = timeoutSeconds;
    ASSERT_EQ(server->start(o), "");
    port = server->port();
  }
  // Connections from this address that never finish their request.
  std::vector<int> slowClients(int n) {
    std::vector<int> slow;
    for (int i = 0; i < n; ++i) {
      int fd = connectLoopback(port);
      EXPECT_GE(fd, 0);
      ::send(fd, "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);
      slow.push_back(fd);
    }
    return slow;
  }
  ScratchSession session;
  StartReport report;
  std::unique_ptr<Service> service;
  std::mutex lock;
  std::unique_ptr<Server> server;
  uint16_t port = 0;
};

TEST_F(ServerInProcess, FramingAndSizesAreRefusedWithNothingWritten) {
  const std::string head =
      "POST /s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    int status;
  } cases[] = {
      {"two lengths", head + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nkod=A", 400},
      {"length and chunks", head + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nkod=A\r\n0\r\n\r\n",
       400},
      {"chunks", head + "Transfer-Encoding: chunked\r\n\r\n5\r\nkod=A\r\n0\r\n\r\n", 400},
      {"a length beyond 4 KiB", head + "Content-Length: 100000\r\n\r\n" + std::string(5000, 'a'), 413},
      {"a length that is no number", head + "Content-Length: 12x\r\n\r\nkod=A", 400},
      {"headers beyond the memory", "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(40000, 'a') + "\r\n\r\n", 431},
  };
  for (const Case& c : cases) {
    HttpAnswer a = rawRequest(port, c.bytes);
    if (c.status == 431)
      EXPECT_GE(a.status, 400) << c.what;
    else
      EXPECT_EQ(a.status, c.status) << c.what;
  }
  EXPECT_TRUE(service->results().empty());
  EXPECT_EQ(httpGet(port, "/").status, 200);
}

TEST_F(ServerInProcess, OneAddressHoldsFourConnectionsAtMost) {
  std::vector<int> slow = slowClients(4);
  // A fifth from the same address is turned away while they stay.
  EXPECT_EQ(httpGet(port, "/").status, 0);
  for (int fd : slow) ::close(fd);
}

TEST_F(ServerInProcess, SlowClientsAreClosedAfterTheTimeout) {
  serve(1);
  std::vector<int> slow = slowClients(4);
  // The server closes each of them (recv sees the end, well before the
  // 20 seconds this test would wait); then it answers again.
  for (int fd : slow) {
    char byte;
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 20000), 1);
    EXPECT_LE(::recv(fd, &byte, 1, 0), 0);
    ::close(fd);
  }
  // The server counts a closed connection off its address a moment after
  // the client sees the end: wait for that, bounded, before asking again.
  int status = 0;
  for (int attempt = 0; attempt < 200 && status != 200; ++attempt) {
    status = httpGet(port, "/").status;
    if (status != 200) ::poll(nullptr, 0, 10);
  }
  EXPECT_EQ(status, 200);
}

}  // namespace
}  // namespace stolek
