// The page in a real browser (headless Chromium): what a phone and a
// desktop show.  Skipped with a message where Chromium is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "scratch_round.hpp"
#include "vyvesit/html_writer.hpp"
#include "text/whole_number.hpp"

namespace vyvesit::testing {
namespace {

std::string chromium() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin";
  for (size_t at = 0; at <= dirs.size();) {
    size_t colon = dirs.find(':', at);
    const std::string dir = dirs.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
    for (const char* name : {"chromium", "chromium-browser"}) {
      const fs::path candidate = fs::path(dir) / name;
      if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    if (colon == std::string::npos) break;
    at = colon + 1;
  }
  return "";
}

// Runs the browser on a page; its standard output (the DOM with
// --dump-dom) lands in output.
int browse(const std::string& browser, const std::string& options, const fs::path& page, const fs::path& output) {
  const std::string command = "'" + browser + "' --headless --no-sandbox --disable-gpu --hide-scrollbars " + options +
                              " 'file://" + page.string() + "' >'" + output.string() + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Browser : public ScratchRound {
 protected:
  void SetUp() override {
    browser_ = chromium();
    if (browser_.empty())
      GTEST_SKIP() << "chromium is not installed (scripts/deps.sh installs it): browser test skipped";
    ScratchRound::SetUp();
    scoreRound();
    GatherOutcome g = gather();
    ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
    html_ = writeHtml(g.publication);
  }

  struct Layout {
    int scrollWidth = -1, viewport = -1;
    int brokenNumbers = -1;  // number links (pairs, boards) laid out over more than one line
    int pastEdge = -1;       // elements whose right edge lies past the frame's width
    std::string firstPast;   // the first of them, for the message
  };

  // The page's layout in a frame of the given width: a probe page holds
  // the published page (untouched) as its frame's document and reports
  // what it measured in its title.  (The browser's own window is never
  // narrower than 500 pixels.)
  Layout layout(int width) {
    std::string escaped;
    for (char c : html_) escaped += c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
    const std::string w = std::to_string(width);
    writeBytes(dir_ / "probe.html",
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">"
               "<iframe id=\"f\" style=\"border:0\" width=\"" +
                   w + "\" height=\"900\" srcdoc=\"" + escaped +
                   "\"></iframe><script>document.getElementById('f').onload=function(){var d=this.contentDocument,"
                   "v=this.contentWindow.innerWidth,broken=0,past=0,first='-';"
                   "d.querySelectorAll('a').forEach(function(a){if(!/^[0-9]+$/.test(a.textContent))return;"
                   "var h=parseFloat(getComputedStyle(a).lineHeight)||20;"
                   "if(a.getClientRects().length>1||a.getBoundingClientRect().height>1.5*h)broken++;});"
                   "d.querySelectorAll('body *').forEach(function(e){if(e.getBoundingClientRect().right>v+0.5){"
                   "if(!past)first=e.tagName+'.'+e.className+'@'+(e.closest('section')||{id:'-'}).id;past++;}});"
                   "document.title='layout:'+d.documentElement.scrollWidth+':'+v+':'+broken+':'+past+':'+first;};"
                   "</script></body></html>");
    EXPECT_EQ(browse(browser_, "--window-size=800,900 --virtual-time-budget=5000 --dump-dom", dir_ / "probe.html",
                     dir_ / "probe.txt"),
              0);
    const std::string dom = readBytes(dir_ / "probe.txt");
    Layout out;
    const size_t at = dom.find("<title>layout:");
    if (at != std::string::npos) {
      // The title holds four numbers and the first text past the edge: n:n:n:n:text<
      std::string_view rest = std::string_view(dom).substr(at + std::string_view("<title>layout:").size());
      bool numbersRead = true;
      for (int* field : {&out.scrollWidth, &out.viewport, &out.brokenNumbers, &out.pastEdge}) {
        const auto n = text::leadingWholeNumber(rest, {.blanksBefore = text::kWhiteSpace});
        if (!n) {
          numbersRead = false;
          break;
        }
        *field = static_cast<int>(n->value);
        rest.remove_prefix(n->length);
        if (rest.empty() || rest.front() != ':') {
          numbersRead = false;
          break;
        }
        rest.remove_prefix(1);
      }
      if (numbersRead) out.firstPast = std::string(rest.substr(0, std::min<size_t>(63, rest.find('<'))));
    }
    return out;
  }

  // What a phone of that width must show: nothing sideways, no number cut.
  void expectFitsPhone(int width) {
    const Layout l = layout(width);
    ASSERT_EQ(l.viewport, width) << "the probe did not report the frame's layout";
    EXPECT_LE(l.scrollWidth, l.viewport) << "the page scrolls sideways on a phone " << width << " pixels wide";
    EXPECT_EQ(l.pastEdge, 0) << l.firstPast << " reaches past " << width << " pixels";
    EXPECT_EQ(l.brokenNumbers, 0) << "numbers broken over two lines at " << width << " pixels";
  }

  std::string pageText() {
    writeBytes(dir_ / "round.html", html_);
    EXPECT_EQ(browse(browser_, "--dump-dom", dir_ / "round.html", dir_ / "dom.txt"), 0);
    return readBytes(dir_ / "dom.txt");
  }

  std::string browser_;
  std::string html_;
};

TEST_F(Browser, APhoneShowsTheRankingAndDiagramsWithoutScrollingSideways) {
  // Common phone widths: small iPhones, most Android phones, recent iPhones.
  for (int width : {320, 360, 390}) expectFitsPhone(width);
  // The ranking with its names and percentages, and board 5's diagram.
  const std::string dom = pageText();
  EXPECT_NE(dom.find("Kadlec - Dostal</td><td>239</td><td>65.66</td>"), std::string::npos);
  EXPECT_NE(dom.find("♣&nbsp;—"), std::string::npos);  // South's club void on board 5
  EXPECT_NE(dom.find("♠&nbsp;AKT92"), std::string::npos);
}

// A name without a blank (39 characters, the most a name keeps) must
// wrap inside its cell rather than widen the tables.
TEST_F(Browser, ANameWithoutBlanksDoesNotWidenThePhonePage) {
  writeBytes(dir_ / "JMENA.TXT", " 1 Krejcirikova,Stepankova,Novakova,Dvorak\r\n 8 " + std::string(39, 'W') + "\r\n");
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  html_ = writeHtml(g.publication);
  expectFitsPhone(360);
}

// East and West holding a 13-card suit each: the suits wrap inside their
// hands rather than push the diagram past the screen.
TEST_F(Browser, ADealWithTwoThirteenCardSuitsFitsAPhone) {
  std::string deals = readBytes(dir_ / kDeals);
  deals.replace(0, deals.find("\r\n"),
                " 1 - N AKQJT98765432;;;; ;AKQJT98765432;;; ;;;AKQJT98765432; ;;AKQJT98765432;; ");
  writeBytes(dir_ / kDeals, deals);
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  ASSERT_TRUE(g.publication.boards[0].cards) << g.publication.boards[0].dealProblem;
  html_ = writeHtml(g.publication);
  ASSERT_NE(html_.find("&clubs;&nbsp;AKQJT98765432"), std::string::npos);
  expectFitsPhone(390);
  expectFitsPhone(320);
}

// The tables' contracts add a column to every traveller: the widest a
// contract is written still fits a phone, with the section column too.
TEST_F(Browser, TravellersWithTheTablesContractsFitAPhone) {
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  ASSERT_GT(g.publication.sections, 1);
  scorer::TableContract widest{scorer::TableContract::Kind::Played, 7, scorer::Strain::Hearts,
                               scorer::Doubling::Redoubled};
  for (Board& b : g.publication.boards)
    for (TravellerRow& r : b.rows) r.contract = RowContract{widest, 'W', 0};
  html_ = writeHtml(g.publication);
  ASSERT_NE(html_.find("&minus;13"), std::string::npos);
  for (int width : {320, 390}) expectFitsPhone(width);
}

// The probe itself: a number link forced onto two lines is seen.
TEST_F(Browser, TheProbeSeesANumberBrokenOverTwoLines) {
  html_.insert(html_.find("</body>"), "<p style=\"width:1ch;word-break:break-all\"><a href=\"#b1\">12345</a></p>");
  EXPECT_GE(layout(390).brokenNumbers, 1);
}

// Printed, the ranking comes first on a page of its own, the boards
// start on a new page and each of the demo's boards (its diagram, table
// and traveller of 14 lines) stands whole on one page: cutting the page
// short after the ranking prints one page, and the boards add 14.
TEST_F(Browser, PrintedTheRankingComesFirstAndEachBoardTakesOnePage) {
  auto printedPages = [&](const std::string& html) {
    writeBytes(dir_ / "print.html", html);
    const fs::path pdf = dir_ / "print.pdf";
    fs::remove(pdf);
    EXPECT_EQ(browse(browser_, "--no-pdf-header-footer --print-to-pdf=" + pdf.string(), dir_ / "print.html",
                     dir_ / "out.txt"),
              0);
    const std::string bytes = readBytes(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // Each page is an object "/Type /Page" (the tree of them is "/Type /Pages").
    int pages = 0;
    for (const std::string key : {"/Type /Page", "/Type/Page"})
      for (size_t at = 0; (at = bytes.find(key, at)) != std::string::npos; at += key.size())
        if (bytes[at + key.size()] != 's') ++pages;
    return pages;
  };
  auto cutAt = [&](const std::string& mark) {
    const size_t at = html_.find(mark);
    EXPECT_NE(at, std::string::npos) << mark;
    return html_.substr(0, at) + "</body>\n</html>\n";
  };
  const int all = printedPages(html_);
  EXPECT_EQ(printedPages(cutAt("<h2>Páry</h2>")), 1);
  EXPECT_EQ(all - printedPages(cutAt("<h2 class=\"boards\">")), 14);
}

TEST_F(Browser, TheProbeSeesAPageThatIsTooWide) {
  html_.insert(html_.find("</body>"), "<div style=\"width:600px\">wide</div>");
  const Layout l = layout(390);
  EXPECT_EQ(l.viewport, 390);
  EXPECT_GE(l.scrollWidth, 600);
  EXPECT_GE(l.pastEdge, 1);
}

TEST_F(Browser, ScreenshotsAtPhoneAndDesktopWidth) {
  writeBytes(dir_ / "round.html", html_);
  for (int width : {390, 1280}) {
    const fs::path shot = dir_ / ("shot" + std::to_string(width) + ".png");
    const std::string options = "--window-size=" + std::to_string(width) + ",2000 --screenshot=" + shot.string();
    ASSERT_EQ(browse(browser_, options, dir_ / "round.html", dir_ / "out.txt"), 0);
    const std::string png = readBytes(shot);
    ASSERT_GT(png.size(), 1000u) << width;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The image's width in its header (bytes 16-19, big-endian).
    const auto b = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(png[i])); };
    EXPECT_EQ((b(16) << 24) | (b(17) << 16) | (b(18) << 8) | b(19), static_cast<unsigned>(width));
  }
}

}  // namespace
}  // namespace vyvesit::testing
