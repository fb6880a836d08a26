// The pieces of score entry on their own: codes, the form parser, the
// waits after wrong codes, the score of an entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "stolek/codes.hpp"
#include "stolek/entry.hpp"
#include "stolek/form.hpp"
#include "stolek/rate_limit.hpp"
#include "stolek/sheet.hpp"

namespace stolek {
namespace {

// The bytes come from a source the test passes in, so the spread of letters is checked exactly,
// with no chance involved.
TEST(Codes, DrawnFromTheAlphabetWithoutLookAlikes) {
  for (char c : std::string_view("IO01")) EXPECT_EQ(kCodeAlphabet.find(c), std::string_view::npos);
  // Every byte value maps to a letter, each letter from 8 of the 256.
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  // Feeding each byte value once shows the mapping has no bias: 256 values over 32 letters gives
  // exactly 8 of each. The copy writes 256 bytes, so the length asked for must stay 256.
  auto code = drawCode(256, [&](std::span<uint8_t> out) {
    std::copy(all.begin(), all.end(), out.begin());
    return true;
  });
  ASSERT_TRUE(code);
  for (char c : kCodeAlphabet) EXPECT_EQ(std::count(code->begin(), code->end(), c), 8) << c;
  // A source that reports failure must give no code at all, not one made from an unfilled buffer.
  EXPECT_FALSE(drawCode(8, [](std::span<uint8_t>) { return false; }));
}

TEST(Codes, ComparedWholeAndTypedLoosely) {
  EXPECT_TRUE(sameCode("ABCDEFGH", "ABCDEFGH"));
  // The wrong codes differ in the last letter, in the first, by being one short, by being one
  // long, and by being empty, so neither a prefix nor an early match is enough.
  for (const char* other : {"ABCDEFGX", "XBCDEFGH", "ABCDEFG", "ABCDEFGHJ", ""})
    EXPECT_FALSE(sameCode(other, "ABCDEFGH"));
  // Typing is forgiven in case, dashes and spaces; any other foreign character, or far too many
  // letters, gives no code.
  EXPECT_EQ(typedCode("abcd-efgh"), "ABCDEFGH");
  EXPECT_EQ(typedCode(" ab cd ef gh "), "ABCDEFGH");
  EXPECT_FALSE(typedCode("ABCD<EFGH"));
  EXPECT_FALSE(typedCode(std::string(40, 'A')));
}

TEST(Codes, FileIsPrivateAndKeptAcrossStarts) {
  // mkdtemp writes the chosen name into this buffer, so it must be a writable array.
  char tmpl[] = "/tmp/stolek_codes_XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const std::string path = dir + "/TURNAJ.K1";
  const std::vector<TableKey> tables = {{1, 1}, {1, 2}, {1, 3}};
  Codes first, second;
  bool drawn = false;
  ASSERT_TRUE(loadOrDrawCodes(path, "TURNAJ.LIS", 1, tables, first, drawn).ok());
  EXPECT_TRUE(drawn);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::set<std::string> distinct{first.director};
  for (const auto& [key, code] : first.tables) distinct.insert(code);
  // One director's code and three table codes, all different; a repeated code would shrink the set
  // below 4.
  EXPECT_EQ(distinct.size(), 4u);
  ::chmod(path.c_str(), 0644);
  // The second start reads the codes back instead of drawing new ones, and also tightens the mode
  // loosened to 0644 back to 0600.
  ASSERT_TRUE(loadOrDrawCodes(path, "TURNAJ.LIS", 1, tables, second, drawn).ok());
  EXPECT_FALSE(drawn);
  EXPECT_EQ(first, second);
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Another session's file, or one lacking a table, is refused.
  EXPECT_FALSE(loadOrDrawCodes(path, "TURNAJ.LIS", 2, tables, second, drawn).ok());
  const std::vector<TableKey> more = {{1, 1}, {1, 2}, {1, 3}, {1, 4}};
  EXPECT_FALSE(loadOrDrawCodes(path, "TURNAJ.LIS", 1, more, second, drawn).ok());
  EXPECT_EQ(decodeCodes(encodeCodes(first)), first);
  std::filesystem::remove_all(dir);
}

TEST(Codes, HolderOfACode) {
  Codes c;
  c.director = "DDDDDDDD";
  c.tables = {{{1, 1}, "AAAAAAAA"}, {{1, 2}, "BBBBBBBB"}};
  // One lookup serves both kinds of holder: the director is marked by a flag, a table by its key,
  // and an unknown code yields nothing.
  EXPECT_TRUE(holderOf(c, "DDDDDDDD")->director);
  EXPECT_EQ(holderOf(c, "BBBBBBBB")->table, (TableKey{1, 2}));
  EXPECT_FALSE(holderOf(c, "CCCCCCCC"));
}

// Each rule is a field name and the longest value it may have, so the nine letters of ABCDEFGHJ
// are too many for kod.
constexpr FieldRule kRules[] = {{"kod", 8}, {"body", 5}, {"druh", 4}};

TEST(Form, StrictParser) {
  auto ok = parseForm("kod=AB%43D&body=-420&druh=hra", kRules);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->get("kod"), "ABCD");
  EXPECT_EQ(ok->get("body"), "-420");
  EXPECT_EQ(parseForm("kod=A+B", kRules)->get("kod"), "A B");
  // An empty value is still a field that was sent, and an empty body is a valid form with no
  // fields; only a name without "=" is refused.
  EXPECT_EQ(parseForm("kod=", kRules)->get("kod"), "");
  EXPECT_EQ(parseForm("", kRules)->size(), 0u);
  EXPECT_EQ(parseForm("kod=%C5%BE", kRules)->get("kod"), "ž");
  // Each text breaks the form in one way that a lenient parser might let through. For example, C0
  // AF is a two-byte spelling of "/", and ED A0 80 encodes the surrogate U+D800.
  struct Bad {
    const char* what;
    std::string text;
  } cases[] = {
      {"unknown field", "kod=A&x=1"},
      {"field twice", "kod=A&kod=B"},
      {"empty pair", "kod=A&&body=1"},
      {"trailing ampersand", "kod=A&"},
      {"no value", "kod"},
      {"too long", "kod=ABCDEFGHJ"},
      {"bad escape", "kod=%4"},
      {"bad hex", "kod=%G1"},
      {"control character", "kod=%0A"},
      {"NUL", "kod=%00"},
      {"no UTF-8", "kod=%FF"},
      {"overlong UTF-8", "kod=%C0%AF"},
      {"cut UTF-8", "kod=%C5"},
      {"surrogate", "kod=%ED%A0%80"},
      {"escaped name", "%6Bod=A&kod=B"},
      {"body over 4 KiB", "kod=A&druh=" + std::string(4100, 'a')},
  };
  for (const Bad& c : cases) {
    std::string why;
    EXPECT_FALSE(parseForm(c.text, kRules, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(RateLimit, WaitsDoubleUpToFifteenMinutes) {
  RateLimiter r;
  int64_t t = 1000;
  // Four wrong codes cost nothing; the fifth within the minute starts the first wait of 60
  // seconds.
  for (int i = 0; i < 4; ++i) r.wrong("192.0.2.7", t);
  EXPECT_EQ(r.waitFor("192.0.2.7", t), 0);
  r.wrong("192.0.2.7", t);
  EXPECT_EQ(r.waitFor("192.0.2.7", t), 60);
  EXPECT_EQ(r.waitFor("192.0.2.8", t), 0);  // another address goes on
  // Each further burst of five doubles the wait from 60, until 960 is cut to the limit of 900.
  int64_t expected[] = {120, 240, 480, 900, 900};
  for (int64_t wait : expected) {
    // A step of 1000 seconds outlasts even the longest wait, so each burst starts with none
    // running, yet the doubling carries on from the earlier ones.
    t += 1000;
    for (int i = 0; i < 5; ++i) r.wrong("192.0.2.7", t);
    EXPECT_EQ(r.waitFor("192.0.2.7", t), wait);
  }
  // Wrong codes spread over more than a minute never make a wait.
  RateLimiter slow;
  // At 16 seconds apart, a fifth wrong code comes 64 seconds after the first, so no minute holds
  // five.
  for (int i = 0; i < 20; ++i) slow.wrong("192.0.2.9", 100 + i * 16);
  EXPECT_EQ(slow.waitFor("192.0.2.9", 500), 0);
}

TEST(RateLimit, IPv6CountsByNetworkAndEveryoneTogetherIsLimited) {
  RateLimiter r;
  // Five different addresses share their first four groups, the /64 network, and so count as one;
  // changing the fourth group gives a separate count.
  for (int i = 0; i < 5; ++i) r.wrong("2001:db8:1:2::" + std::to_string(i + 1), 50);
  EXPECT_EQ(r.waitFor("2001:db8:1:2::ffff", 50), 60);
  EXPECT_EQ(r.waitFor("2001:db8:1:3::1", 50), 0);
  EXPECT_EQ(RateLimiter::keyOf("::ffff:192.0.2.1"), "192.0.2.1");

  RateLimiter global(RateLimits{.wrongGlobal = 10});
  // Each address errs once, far below its own limit, so only the common count of 10 can cause the
  // wait. At 131, 61 seconds after the burst, it is over.
  for (int i = 0; i < 10; ++i) global.wrong("10.0.0." + std::to_string(i), 70);
  EXPECT_GT(global.waitFor("10.0.1.1", 75), 0);
  EXPECT_EQ(global.waitFor("10.0.1.1", 131), 0);
}

TEST(Entry, ScoreAtTheVulnerability) {
  Form f;
  f.set("druh", "hra");
  f.set("uroven", "4");
  f.set("barva", "S");
  f.set("kontra", "X");
  f.set("hlavni", "E");
  f.set("zdvihy", "10");
  std::string why;
  auto e = parseEntry(f, &why);
  ASSERT_TRUE(e) << why;
  // Four spades doubled, just made: 240 for tricks, 50 for the double and 300 for game make 590,
  // or 790 with the vulnerable game of 500. East declares, so the North-South score is negative,
  // and only East-West's vulnerability changes it.
  EXPECT_EQ(nsScoreOf(*e, '-'), -590);
  EXPECT_EQ(nsScoreOf(*e, 'E'), -790);
  EXPECT_EQ(nsScoreOf(*e, 'N'), -590);
  f.set("hlavni", "N");
  f.set("zdvihy", "8");
  // The other fields stay set, so North is now two down doubled and vulnerable: 200 + 300 = 500
  // lost.
  EXPECT_EQ(nsScoreOf(*parseEntry(f, &why), 'B'), -500);
  f.set("zdvihy", "14");
  EXPECT_FALSE(parseEntry(f, &why));
  Form typed;
  typed.set("druh", "body");
  typed.set("body", "-1430");
  EXPECT_EQ(nsScoreOf(*parseEntry(typed, &why), '-'), -1430);
  // 425 is no multiple of 10, and 7610 is one step beyond 7600, the largest score possible:
  // thirteen down, redoubled and vulnerable.
  for (const char* bad : {"425", "7610", "abc", "", "--10"}) {
    typed.set("body", bad);
    EXPECT_FALSE(parseEntry(typed, &why)) << bad;
  }
  Form pass;
  pass.set("druh", "pas");
  EXPECT_EQ(nsScoreOf(*parseEntry(pass, &why), 'B'), 0);
}

TEST(Sheet, QrCodeAndEscapedText) {
  const std::string svg = qrSvg("http://192.168.1.20:8080/s?kod=ABCDEFGH");
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  // This path piece draws a one-unit square, so finding it shows that modules were drawn and not
  // just an empty frame.
  EXPECT_NE(svg.find("h1v1h-1z"), std::string::npos);
  Codes c;
  c.tables = {{{1, 1}, "AAAAAAAA"}};
  const std::string sheet = tableSheet({"<Klub & spol>", 1, "http://10.0.0.1:8080", &c, 1});
  // The club name is free text, so its markup characters must reach the page as entities; the raw
  // form must not appear anywhere in the sheet.
  EXPECT_NE(sheet.find("&lt;Klub &amp; spol&gt;"), std::string::npos);
  EXPECT_EQ(sheet.find("<Klub"), std::string::npos);
  EXPECT_NE(sheet.find("AAAAAAAA"), std::string::npos);
  EXPECT_EQ(sheet.find("<script"), std::string::npos);
}

}  // namespace
}  // namespace stolek
