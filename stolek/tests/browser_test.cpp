// The pages in a real browser (headless Chromium) at a phone's 390
// pixels, at normal and at 200 % text size: nothing scrolls sideways and
// no number breaks over two lines; screenshots of the table page and the
// director's page.  Skipped with a message where Chromium is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "stolek/service.hpp"
#include "tests/session_fixture.hpp"
#include "text/whole_number.hpp"

namespace stolek {
namespace {

namespace fs = std::filesystem;
using testing::ScratchSession;

// The shell prints the path of the first name it finds. An empty result means neither exists, and
// the newline is cut off because the path goes into a quoted command.
std::string browserPath() {
  FILE* p = ::popen("command -v chromium || command -v chromium-browser", "r");
  if (!p) return {};
  char buf[512] = {0};
  std::string out = std::fgets(buf, sizeof buf, p) ? buf : "";
  ::pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

class PagesInABrowser : public ::testing::Test {
 protected:
  // The skip returns from SetUp with service still null, and googletest then does not run the
  // test's body. The clock's functions return constants, so the pages do not depend on when the
  // test runs.
  void SetUp() override {
    browser = browserPath();
    if (browser.empty())
      GTEST_SKIP() << "chromium is not installed (scripts/deps.sh installs it): browser test skipped";
    Clock clock{[] { return int64_t(0); }, [] { return std::string("2027-01-02 19:00:00"); }};
    service = Service::start({session.tournament, 1, session.movement, {}}, clock, report);
    ASSERT_TRUE(service) << report.problem;
  }

  // Calls the Service directly, with no HTTP server between. A wrong status is recorded without
  // stopping, since googletest's ASSERT macros cannot be used in a function that returns a value.
  std::string page(const std::string& name, const Request& r) {
    Response resp = service->handle(r);
    EXPECT_EQ(resp.status, 200) << name;
    return resp.body;
  }

  // Returns the browser's exit code, or -1 when the shell did not exit normally. options is left
  // unquoted so that it can carry several switches; the paths are in single quotes. Standard
  // output goes to out, which is how layout gets the dumped DOM.
  int run(const std::string& options, const fs::path& page, const fs::path& out) {
    const std::string command = "'" + browser + "' --headless --no-sandbox --disable-gpu --hide-scrollbars " + options +
                                " 'file://" + page.string() + "' >'" + out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The layout in a 390-pixel frame: its scrolling width, its width, and
  // how many numbers (class "n") take more than one line.
  std::tuple<int, int, int> layout(const std::string& html, bool largeText) {
    // The page is put in a frame 390 pixels wide, so its width does not depend on the browser
    // window. Once it has loaded, a script writes the measurements into the outer page's title,
    // for example "w:390:390:0", and the title is then read from the dumped DOM.
    std::string shown = html;
    // Doubles the root font size, so sizes given relative to it grow while the frame keeps its
    // width.
    if (largeText) shown.insert(shown.find("</head>"), "<style>html{font-size:200%}</style>");
    std::string escaped;
    // The page becomes the value of a double-quoted attribute: a bare quote would end it early,
    // and a bare & could be decoded once too often.
    for (char c : shown) escaped += c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
    const fs::path probe = fs::path(session.dir) / "probe.html";
    std::ofstream(probe) << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">"
                            "<iframe id=\"f\" style=\"border:0\" width=\"390\" height=\"900\" srcdoc=\""
                         << escaped
                         << "\"></iframe><script>document.getElementById('f').onload=function(){"
                            "var d=this.contentDocument,broken=0;d.querySelectorAll('.n').forEach(function(e){"
                            "if(e.getClientRects().length>1)broken++;});document.title='w:'+"
                            "d.documentElement.scrollWidth+':'+this.contentWindow.innerWidth+':'+broken;};"
                            "</script></body></html>";
    const fs::path out = fs::path(session.dir) / "probe.txt";
    // The virtual time lets the frame load and its script set the title before the DOM is dumped.
    EXPECT_EQ(run("--window-size=800,900 --virtual-time-budget=5000 --dump-dom", probe, out), 0);
    std::ifstream in(out);
    std::string dom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Values that are not found stay -1. The caller tests the width against 390 first, as -1 <= -1
    // would otherwise pass for a page that fits.
    std::tuple<int, int, int> r{-1, -1, -1};
    const size_t at = dom.find("<title>w:");
    if (at != std::string::npos) {
      std::string_view rest = std::string_view(dom).substr(at + std::string_view("<title>w:").size());
      // From "390:390:0</title>" this reads 390, drops the colon, reads 390, drops the colon and
      // reads 0; the '<' then ends the loop.
      for (int* field : {&std::get<0>(r), &std::get<1>(r), &std::get<2>(r)}) {
        const auto n = text::leadingWholeNumber(rest, {.blanksBefore = text::kWhiteSpace});
        if (!n) break;
        *field = static_cast<int>(n->value);
        rest.remove_prefix(n->length);
        if (rest.empty() || rest.front() != ':') break;
        rest.remove_prefix(1);
      }
    }
    return r;
  }

  // Declared before service, so it is destroyed after it and the session outlives the Service
  // working on it.
  ScratchSession session;
  StartReport report;
  std::unique_ptr<Service> service;
  std::string browser;
};

TEST_F(PagesInABrowser, EveryPageFitsAPhoneAtNormalAndLargeText) {
  const std::string code = service->codes().tables.at({1, 2});
  const std::string director = service->codes().director;
  const int board = session.mitchell.firstBoard(2, 1);
  // The same fields serve two requests that differ in akce: potvrdit for the result entered first,
  // nahled for the preview.
  const std::string entry = "kod=" + code + "&token=" + service->codes().token +
                            "&kolo=1&deska=" + std::to_string(board) +
                            "&druh=hra&uroven=6&barva=NT&kontra=XX&hlavni=W&zdvihy=13&body=";
  // Some results in, one changed, so every page shows what it can.
  page("saved", {"POST", "/s", "", entry + "&akce=potvrdit&predchozi=0", "application/x-www-form-urlencoded", "p"});
  const std::map<std::string, std::string> pages = {
      {"code form", page("code form", {"GET", "/", "", "", "", "p"})},
      {"table", page("table", {"GET", "/s", "kod=" + code, "", "", "p"})},
      {"board", page("board", {"GET", "/s", "kod=" + code + "&kolo=1&deska=" + std::to_string(board), "", "", "p"})},
      {"preview", page("preview", {"POST", "/s", "", entry + "&akce=nahled&predchozi=0",
                                   "application/x-www-form-urlencoded", "p"})},
      {"director", page("director", {"GET", "/s", "kod=" + director, "", "", "p"})},
  };
  for (const auto& [name, html] : pages)
    for (bool large : {false, true}) {
      const auto [scroll, width, broken] = layout(html, large);
      // Stops the test here, because the two checks below mean nothing without a working probe.
      ASSERT_EQ(width, 390) << name << ": the probe did not report the frame's layout";
      EXPECT_LE(scroll, width) << name << (large ? " at 200 % text" : "") << " scrolls sideways";
      EXPECT_EQ(broken, 0) << name << (large ? " at 200 % text" : "") << ": a number breaks over two lines";
    }
}

TEST_F(PagesInABrowser, ScreenshotsOfTheTablePageAndTheDirectorsPage) {
  for (const auto& [name, query] :
       {std::pair<std::string, std::string>{"table", "kod=" + service->codes().tables.at({1, 1})},
        {"director", "kod=" + service->codes().director}}) {
    const fs::path html = fs::path(session.dir) / (name + ".html");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the browser opens it.
    std::ofstream(html) << page(name, {"GET", "/s", query, "", "", "p"});
    const fs::path shot = fs::path(session.dir) / (name + ".png");
    ASSERT_EQ(run("--window-size=390,1600 --screenshot=" + shot.string(), html, fs::path(session.dir) / "out.txt"), 0);
    std::ifstream in(shot, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Has to stop the test on failure, since the bytes up to index 19 are read below.
    ASSERT_GT(png.size(), 1000u) << name;
    // A PNG file begins with one byte that is not text, followed by these three letters.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Goes through unsigned char because a plain char may be signed, and a byte from 128 up would
    // then spoil the sum.
    const auto b = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(png[i])); };
    // The width follows the 8-byte signature and the first chunk's length and type, 4 bytes each,
    // so it starts at index 16, high byte first. For 390 the bytes are 0, 0, 1 and 134, as 256 +
    // 134 = 390.
    EXPECT_EQ((b(16) << 24) | (b(17) << 16) | (b(18) << 8) | b(19), 390u) << name;
  }
}

}  // namespace
}  // namespace stolek
