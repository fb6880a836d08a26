// The page in a real browser (headless Chromium): what a phone and a
// desktop show.  Skipped with a message where Chromium is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "scratch_round.hpp"
#include "vyvesit/html_writer.hpp"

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

  // The page's layout width in a frame of the given width: a probe page
  // holds the published page (untouched) as its frame's document and
  // reports the frame's scrolling width in its title.  (The browser's own
  // window is never narrower than 500 pixels.)
  std::pair<int, int> layoutWidth(int width) {
    std::string escaped;
    for (char c : html_) escaped += c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
    const std::string w = std::to_string(width);
    writeBytes(dir_ / "probe.html",
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">"
               "<iframe id=\"f\" style=\"border:0\" width=\"" +
                   w + "\" height=\"900\" srcdoc=\"" + escaped +
                   "\"></iframe><script>document.getElementById('f').onload=function(){var d=this.contentDocument;"
                   "document.title='width:'+d.documentElement.scrollWidth+':'+this.contentWindow.innerWidth;};"
                   "</script></body></html>");
    EXPECT_EQ(browse(browser_, "--window-size=800,900 --virtual-time-budget=5000 --dump-dom", dir_ / "probe.html",
                     dir_ / "probe.txt"),
              0);
    const std::string dom = readBytes(dir_ / "probe.txt");
    std::pair<int, int> out{-1, -1};
    const size_t at = dom.find("<title>width:");
    if (at != std::string::npos) std::sscanf(dom.c_str() + at, "<title>width:%d:%d", &out.first, &out.second);
    return out;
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
  for (int width : {320, 360, 390}) {
    const auto [scrollWidth, viewport] = layoutWidth(width);
    ASSERT_EQ(viewport, width) << "the probe did not report the frame's layout";
    EXPECT_LE(scrollWidth, viewport) << "the page scrolls sideways on a phone " << width << " pixels wide";
  }
  // The ranking with its names and percentages, and board 5's diagram.
  const std::string dom = pageText();
  EXPECT_NE(dom.find("Kadlec - Dostal</td><td>239</td><td>65.66</td>"), std::string::npos);
  EXPECT_NE(dom.find("♣ —"), std::string::npos);  // South's club void on board 5
  EXPECT_NE(dom.find("♠ AKT92"), std::string::npos);
}

// A name without a blank (39 characters, the most a name keeps) must
// wrap inside its cell rather than widen the tables.
TEST_F(Browser, ANameWithoutBlanksDoesNotWidenThePhonePage) {
  writeBytes(dir_ / "JMENA.TXT", " 1 Krejcirikova,Stepankova,Novakova,Dvorak\r\n 8 " + std::string(39, 'W') + "\r\n");
  GatherOutcome g = gather();
  ASSERT_EQ(g.failure, GatherFailure::None) << g.message;
  html_ = writeHtml(g.publication);
  const auto [scrollWidth, viewport] = layoutWidth(360);
  ASSERT_EQ(viewport, 360) << "the probe did not report the frame's layout";
  EXPECT_LE(scrollWidth, viewport) << "the page scrolls sideways on a phone";
}

TEST_F(Browser, TheProbeSeesAPageThatIsTooWide) {
  html_.insert(html_.find("</body>"), "<div style=\"width:600px\">wide</div>");
  const auto [scrollWidth, viewport] = layoutWidth(390);
  EXPECT_EQ(viewport, 390);
  EXPECT_GE(scrollWidth, 600);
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
