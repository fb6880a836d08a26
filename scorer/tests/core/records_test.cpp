// Byte layouts of the header, settings block, traveller and result line.
#include <gtest/gtest.h>

#include "scorer/header.hpp"
#include "scorer/traveller.hpp"

using namespace scorer;

// Fills the tournament records through their setters and fields and compares the encoded bytes
// with literal offsets and values, so a shifted field shows up at once. The file is a run of
// 593-byte records, one for the header and then one traveller per round, board and section, which
// is why record numbers, file size and file names are checked here too. Damaged values are sent
// through encode and decode before being checked.
TEST(Header, GoldenBytes) {
  Header h;
  h.setName("Jarni turnaj");
  h.setSections(3);
  h.setRounds(2);
  h.setBoardsPerRound(40);
  h.setKind(1);
  h.applySignature();
  SettingsBlock s;
  s.applyDefaults();
  s.setPrintFile("TISK.TXT");
  h.setSettings(s);
  const auto& b = h.bytes;
  EXPECT_EQ(b[0], 12);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 13), "Jarni turnaj");
  EXPECT_EQ(b[31], 3);
  EXPECT_EQ(b[32], 2);
  EXPECT_EQ(b[33], 40);
  EXPECT_EQ(b[34], 1);
  EXPECT_EQ(std::string(b.begin() + 35, b.begin() + 38), "BLA");
  EXPECT_EQ(b[38], 201);
  EXPECT_EQ(b[39], 0);
  // settings block at 40: defaults
  EXPECT_EQ(b[40 + 0], 0);
  EXPECT_EQ(b[40 + 1], 1);
  EXPECT_EQ(b[40 + 4], 1);   // movement mode automatic
  EXPECT_EQ(b[40 + 46], 0);  // deal file empty
  EXPECT_EQ(b[40 + 87], 1);  // without first line-up
  EXPECT_EQ(b[40 + 88], 2);  // output: file
  EXPECT_EQ(b[40 + 89], 8);
  // The name's length byte sits at 40 + 89 = 129, so its eight characters fill 130 to 137.
  EXPECT_EQ(std::string(b.begin() + 130, b.begin() + 138), "TISK.TXT");
  EXPECT_EQ(b[40 + 130], 1);  // beep at relay
  EXPECT_EQ(b[40 + 131], 0);  // weighting
  // The last setting checked is at 40 + 131 = 171; from there to the end of the 593-byte record
  // the bytes must be zero.
  for (size_t i = 172; i < 593; ++i) ASSERT_EQ(b[i], 0) << i;
  EXPECT_EQ(h.name(), "Jarni turnaj");
  EXPECT_EQ(h.settings().printFile(), "TISK.TXT");
}

TEST(Header, DefaultsLeaveReservedBytesAndOverlongStringsAreClamped) {
  SettingsBlock s;
  // Bytes 6 to 45 belong to no default, so a marker put there first must survive applyDefaults.
  for (size_t i = 6; i < 46; ++i) s.bytes[i] = 0xAB;
  s.applyDefaults();
  for (size_t i = 6; i < 46; ++i) ASSERT_EQ(s.bytes[i], 0xAB);
  s.bytes[SettingsBlock::kDealFile] = 200;  // corrupt length byte
  // The length is cut to the 40 characters the field can hold: 46 + 1 + 40 = 87, where the next
  // setting starts.
  EXPECT_EQ(s.dealFile().size(), 40u);
  Header h;
  h.setName(std::string(50, 'x'));
  // Length byte plus 30 characters take bytes 0 to 30; a longer name would run into the section
  // count at 31.
  EXPECT_EQ(h.bytes[0], 30);
  EXPECT_EQ(h.name(), std::string(30, 'x'));
}

TEST(Traveller, ResultLineGoldenBytes) {
  ResultLine l;
  l.ns = 12;
  // Two different bytes make the order visible: the low byte comes first, so 2 and then 1.
  l.south = 0x0102;
  l.ew = 999;
  l.west = -1;
  l.scoreNS = 42;
  l.scoreEW = -42;
  l.matchpointsNS = 7;
  l.matchpointsEW = 300;  // above a byte: the record keeps 255
  // 60 is 1.875 x 2^5 and is stored in six bytes, the exponent first as 134 (129 + 5) and the top
  // of the fraction last as 112 (0.875 x 128).
  l.percentNS = 60;
  l.percentEW = 50;
  l.kindNS = ResultKind::Played;
  l.kindEW = ResultKind::Adjusted60;
  l.relay = 1;
  std::array<uint8_t, 31> out{};
  encodeResultLine(l, out);
  const std::array<uint8_t, 31> want{12, 0, 2, 1,   0xE7, 3, 0xFF, 0xFF, 42, 0,  0xD6, 0xFF, 7, 255, 134, 0,
                                     0,  0, 0, 112, 134,  0, 0,    0,    0,  72, 0,    0,    1, 2,   1};
  EXPECT_EQ(out, want);
  ResultLine back = decodeResultLine(out);
  EXPECT_EQ(back.ew, 999);
  EXPECT_EQ(back.west, -1);
  EXPECT_EQ(back.scoreEW, -42);
  EXPECT_EQ(back.matchpointsEW, 255);
  EXPECT_DOUBLE_EQ(back.percentNS, 60);
}

TEST(Traveller, LayoutAndRoundTrip) {
  Traveller t;
  t.reserved = {1, 2, 3};
  t.lines[0].ns = 5;
  t.lines[18].relay = 9;
  t.saved = true;
  RecordBytes rec = encodeTraveller(t);
  EXPECT_EQ(rec[0], 1);
  EXPECT_EQ(rec[3], 5);                 // line 1 at offset 3
  EXPECT_EQ(rec[3 + 31 * 18 + 30], 9);  // line 19's relay flag
  EXPECT_EQ(rec[592], 0);               // the saved flag is never stored
  // decode -> encode is the identity for any bytes whose reals are canonical.
  RecordBytes junk;
  // 37 is odd, so the pattern runs through all 256 byte values, and a byte the decoder dropped
  // would show as a difference.
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i * 37 + 11);
  for (size_t k = 0; k < 19; ++k) {
    junk[3 + 31 * k + 14] = 0x85;  // valid exponents so the reals are exact
    junk[3 + 31 * k + 20] = 0x86;
  }
  // The encoder writes 0 here whatever the flag says, so the pattern's own value would break the
  // identity.
  junk[592] = 0;
  EXPECT_EQ(encodeTraveller(decodeTraveller(junk)), junk);
  EXPECT_FALSE(decodeTraveller(junk).saved);
}

TEST(RecordNumbering, Table) {
  struct Case {
    int sections, round, board, section;
    long record;
  } cases[] = {{1, 1, 1, 1, 1}, {1, 1, 40, 1, 40}, {3, 2, 2, 3, 126}, {20, 10, 40, 20, 8000}, {2, 1, 1, 2, 2}};
  // Sections vary fastest, then boards, then rounds, with 40 boards to a round: {3, 2, 2, 3} gives
  // 1 x 40 x 3 + 1 x 3 + 3 = 126.
  for (const auto& c : cases) EXPECT_EQ(recordNumber(c.sections, c.round, c.board, c.section), c.record);
  // One header and 40 travellers: 41 x 593 = 24313.
  EXPECT_EQ(tournamentFileSize(1, 1), 24313);
  EXPECT_EQ(tournamentFileSize(10, 20), (1 + 8000LL) * 593);
}

TEST(TournamentFileName, LisIsAddedToANameWithoutADot) {
  EXPECT_EQ(tournamentFileName("KLUB"), "KLUB.LIS");
  EXPECT_EQ(tournamentFileName("KLUB.LIS"), "KLUB.LIS");
  EXPECT_EQ(tournamentFileName("klub.dat"), "klub.dat");
  EXPECT_EQ(tournamentFileName("./KLUB"), "./KLUB");  // a dot anywhere keeps the name as given
}

TEST(BaseName, Table) {
  EXPECT_EQ(baseName("TURNAJ.LIS"), "TURNAJ");
  EXPECT_EQ(baseName("TURNAJ"), "TURNAJ");
  EXPECT_EQ(baseName("../x.y/TURNAJ.LIS"), "../x.y/TURNAJ");  // dots in folder names do not cut
  EXPECT_EQ(baseName("../x.y/TURNAJ"), "../x.y/TURNAJ");
  // The cut is at the first dot after the last slash, not at the last dot.
  EXPECT_EQ(baseName("a.b.c"), "a");
  EXPECT_EQ(kindName(2), "Skupinovka");
  EXPECT_EQ(kindName(3), "");
}

TEST(Traveller, DamagedValuesAreFoundWithTheirPlace) {
  struct Case {
    void (*damage)(ResultLine&);
    const char* what;  // empty: nothing wrong
  } cases[] = {
      {[](ResultLine&) {}, ""},
      {[](ResultLine& l) { l.ns = 999, l.west = 0; }, ""},
      {[](ResultLine& l) { l.kindNS = static_cast<ResultKind>(9); }, "druh vysledku NS 9"},
      {[](ResultLine& l) { l.kindEW = static_cast<ResultKind>(5); }, "druh vysledku EW 5"},
      {[](ResultLine& l) { l.ns = -3; }, "cislo souteziciho NS -3"},
      {[](ResultLine& l) { l.south = 1000; }, "cislo souteziciho NS 1000"},
      {[](ResultLine& l) { l.west = 4242; }, "cislo souteziciho EW 4242"},
  };
  for (const Case& c : cases) {
    Traveller t;
    t.lines[0].ns = 1;
    t.lines[0].ew = 2;
    c.damage(t.lines[6]);
    // Read back from its bytes, as a load does.
    const auto d = checkTraveller(decodeTraveller(encodeTraveller(t)), 14, 3);
    ASSERT_EQ(d.has_value(), *c.what != '\0') << c.what;
    if (!d) continue;
    EXPECT_EQ(d->what, c.what);
    EXPECT_EQ(d->line, 7);
    // Section 3 is printed as the letter C, and the board and line numbers are padded to three
    // places.
    EXPECT_EQ(damageMessage(*d), std::string("Zapisovy listek krabice  14 sekce C je poskozen: radek   7, ") + c.what +
                                     ".  Stisknete ESC.");
  }
}
