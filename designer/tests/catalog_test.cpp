// The catalog: lines built from description files byte for byte, read
// back, damaged lines refused, and the selection by size.

#include <gtest/gtest.h>

#include "mdf_files.hpp"
#include "talvo/catalog.hpp"
#include "text/concat.hpp"

namespace talvo {
namespace {

using testing::goldenMdf;

// Replaces everything before the first CR LF, which is the title line, and keeps that line end and
// the rest of the file.
std::string withTitle(const std::string& bytes, const std::string& title) {
  return title + bytes.substr(bytes.find("\r\n"));
}

// The order of the input decides the order of the lines: MITCHELL, SPLIT and PRESKOK6 are not
// sorted by name.
TEST(BuildCatalog, ThreeFilesGiveThreeLinesInTheOrderGiven) {
  CatalogText c = buildCatalogText({{"MITCHELL.MDF", goldenMdf("mitchell3.mdf")},
                                    {"SPLIT.MDF", goldenMdf("ctverice_r.mdf")},
                                    {"PRESKOK6.MDF", goldenMdf("mitchell6_skip.mdf")}});
  EXPECT_TRUE(c.leftOut.empty());
  EXPECT_EQ(c.text, testing::readFile(std::string(SUITE_SOURCE_DIR) + "/designer/tests/golden/catalog/three.cat"));
}

TEST(BuildCatalog, LongTitleIsCutTo80AndTo60InTheList) {
  const std::string title(100, 'x');
  std::optional<std::string> line = catalogLine("DLOUHY.MDF", withTitle(goldenMdf("mitchell3.mdf"), title));
  ASSERT_TRUE(line);
  // The parts are the name column, the type, the tables, the rounds, two blanks, the title and the
  // CR LF, 107 bytes in all. The 100 characters of the title lose their last 20.
  EXPECT_EQ(line->size(), 13u + 2 + 4 + 4 + 2 + 80 + 2);
  auto entries = readCatalogText(*line);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].title, std::string(80, 'x'));
  // The list pads the name to 13 characters and cuts the title to 60, while the entry itself keeps
  // all 80.
  EXPECT_EQ(listLine((*entries)[0]), "DLOUHY.MDF   " + std::string(60, 'x'));
}

TEST(BuildCatalog, NameOfTwelveCharactersIsFollowedByOneBlank) {
  std::optional<std::string> line = catalogLine("ABCDEFGH.MDF", goldenMdf("mitchell3.mdf"));
  ASSERT_TRUE(line);
  // The name takes 12 of its 13 columns, the type 2, the tables 4 and the rounds 4, which makes
  // the 23 characters compared.
  EXPECT_EQ(line->substr(0, 23), "ABCDEFGH.MDF  P   3   3");
}

TEST(BuildCatalog, LongerNameIsKeptWholeAndReadsBack) {
  CatalogText c = buildCatalogText({{"turnaj-kveten.mdf", goldenMdf("mitchell3.mdf")}});
  auto entries = readCatalogText(c.text);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  // A name of 17 characters overruns its column and pushes the other fields to the right, so the
  // reader cannot rely on fixed positions. That the tables still read as 3 shows it found them
  // after the name.
  EXPECT_EQ((*entries)[0].fileName, "turnaj-kveten.mdf");
  EXPECT_EQ((*entries)[0].tables, 3);
  EXPECT_EQ(listLine((*entries)[0]).substr(0, 18), "turnaj-kveten.mdf ");
}

// A name with a line end in it would split its catalog line, and the
// catalog would then never read; such a file is left out instead.  Each
// file left out is named with the line and the reason.
TEST(BuildCatalog, FilesWithoutAReadableHeadAreLeftOutAndNamedWithTheirReason) {
  std::string noNumber = goldenMdf("mitchell3.mdf");
  // Only the digit is replaced, so the line stays in place but no longer begins with a number.
  noNumber.replace(noNumber.find("3 tables"), 1, "tri");
  std::string tooMany = goldenMdf("mitchell3.mdf");
  // 1000 is the first count beyond the three digits that the limit of 999 allows.
  tooMany.replace(tooMany.find("3 rounds"), 1, "1000");
  const std::string head = goldenMdf("mitchell3.mdf");
  const std::string threeLines = head.substr(0, head.find("C (type"));
  // An entry without bytes brings its own reason, which must come out unchanged. The other reasons
  // are found while the head is read or the name is checked.
  CatalogText c = buildCatalogText({{"DOBRY.MDF", goldenMdf("mitchell3.mdf")},
                                    {"SLOZKA.MDF", std::nullopt, "je to slozka."},
                                    {"SPATNY.MDF", noNumber},
                                    {"KRATKY.MDF", std::string("Jen nadpis\r\n")},
                                    {"HOWELL9.MDF", threeLines},
                                    {"MNOHO.MDF", tooMany},
                                    {"PRAZDNY.MDF", std::string()},
                                    {"DVA\nRADKY.MDF", goldenMdf("mitchell3.mdf")},
                                    {"TAB\tX.MDF", goldenMdf("mitchell3.mdf")}});
  EXPECT_EQ(c.leftOut, (std::vector<LeftOut>{
                           {"SLOZKA.MDF", "je to slozka."},
                           {"SPATNY.MDF", "radek 6: Na radku chybi cislo."},
                           {"KRATKY.MDF", "radek 2: Soubor konci drive, nez je popis uplny."},
                           {"HOWELL9.MDF", "radek 4: Soubor konci drive, nez je popis uplny."},
                           {"MNOHO.MDF", "radek 7: Pocet musi byt 0 az 999."},
                           {"PRAZDNY.MDF", "radek 1: Soubor konci drive, nez je popis uplny."},
                           {"DVA\nRADKY.MDF", "v nazvu je ridici znak."},
                           {"TAB\tX.MDF", "v nazvu je ridici znak."},
                       }));
  // The files left out must leave no trace in the text, so the one sound file reads back alone.
  auto entries = readCatalogText(c.text);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].fileName, "DOBRY.MDF");
}

// An editor saving UTF-8 may put a byte-order mark before the title.
TEST(BuildCatalog, ByteOrderMarkIsNoPartOfTheTitle) {
  const std::string bytes = goldenMdf("mitchell3.mdf");
  // The whole lines are compared, so the three bytes of the mark may neither show in the title nor
  // shift its padding.
  EXPECT_EQ(catalogLine("BOM.MDF", "\xEF\xBB\xBF" + bytes), catalogLine("BOM.MDF", bytes));
}

// The list shows a name in the suite's code page, "?" for what it lacks;
// the entry keeps the name of the file on disk.
TEST(ListLine, NameIsShownInTheCodePageAndKeptAsOnDisk) {
  // The literal is split because a hex escape takes in every hex digit that follows it: joined,
  // \x81 would swallow the "eb" after it.
  const std::string onDisk =
      "\xC5\x81"
      "eb\xC3\xAD"
      "\xC4\x8D"
      "ek.MDF";  // Łebíček.MDF
  CatalogText c = buildCatalogText({{onDisk, goldenMdf("mitchell3.mdf")}});
  auto entries = readCatalogText(c.text);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].fileName, onDisk);
  // The name is 14 bytes on disk but 11 characters in the code page, and two blanks fill it to 13.
  // The padding must therefore count the converted characters. The title's 16 characters and 44
  // blanks make up its 60.
  EXPECT_EQ(listLine((*entries)[0]),
            "?eb\xA1\x87"
            "ek.MDF  Mitchell 3 stoly" +
                std::string(44, ' '));
}

TEST(ReadCatalog, EntriesReadBackAsBuilt) {
  CatalogText c =
      buildCatalogText({{"MITCHELL.MDF", goldenMdf("mitchell3.mdf")}, {"SPLIT.MDF", goldenMdf("ctverice_r.mdf")}});
  auto entries = readCatalogText(c.text);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  // The title comes back with its padding: 16 characters and 64 blanks fill the 80 of the column.
  CatalogEntry m{"MITCHELL.MDF", "Mitchell 3 stoly" + std::string(64, ' '), true, 3, 3, false};
  EXPECT_EQ((*entries)[0], m);
  // A split-round description is listed with the rounds of its file.
  EXPECT_FALSE((*entries)[1].pairs);
  EXPECT_EQ((*entries)[1].rounds, 1);
}

TEST(ReadCatalog, DamagedLinesAreRefused) {
  const std::string good = *catalogLine("MITCHELL.MDF", goldenMdf("mitchell3.mdf"));
  // The X makes the name 13 characters long and moves all later columns one place to the right.
  // The erase below then takes the first character of the title, so the line keeps its length and
  // only its layout is wrong.
  std::string noBlankAfterName =
      text::concat({std::string_view(good).substr(0, 12), "X", std::string_view(good).substr(12)});
  noBlankAfterName.erase(13 + 2 + 4 + 4 + 2 + 1, 1);
  std::string letterForTables = good;
  // The table count fills positions 15 to 18, so the field now reads x3 behind two blanks.
  letterForTables[17] = 'x';
  // Each bad line follows a sound one, so a single damaged line must refuse the whole catalog. The
  // first is cut inside the title and the last adds a line too short to be an entry.
  for (const std::string& bad : {good.substr(0, 40), noBlankAfterName, letterForTables, good + "zbytek\r\n"})
    EXPECT_FALSE(readCatalogText(good + bad)) << bad;
  // The same entry twice is accepted, and so is an empty catalog.
  EXPECT_TRUE(readCatalogText(good + good));
  EXPECT_TRUE(readCatalogText(""));
}

TEST(SelectEntries, SizeQuestionsSelectPairsMovementsOnly) {
  std::vector<CatalogEntry> e = {{"A.MDF", "", true, 5, 5, false},
                                 {"B.MDF", "", true, 5, 7, false},
                                 {"C.MDF", "", true, 6, 5, false},
                                 {"D.MDF", "", false, 5, 5, false}};
  // A size of 0 matches any count. D.MDF is not a pairs movement, so it stays unselected even
  // where its 5 tables and 5 rounds fit.
  struct Case {
    int tables, rounds;
    std::vector<bool> selected;
  } cases[] = {{0, 0, {true, true, true, false}},
               {5, 0, {true, true, false, false}},
               {0, 5, {true, false, true, false}},
               {5, 7, {false, true, false, false}},
               {4, 0, {false, false, false, false}}};
  for (const Case& c : cases) {
    // The same entries go through every case, so each call must also clear what the one before
    // selected; the last case, which matches nothing, shows this.
    int n = selectEntries(e, c.tables, c.rounds);
    std::vector<bool> got;
    got.reserve(e.size());
    for (const CatalogEntry& x : e) got.push_back(x.selected);
    EXPECT_EQ(got, c.selected) << c.tables << " " << c.rounds;
    EXPECT_EQ(n, std::count(c.selected.begin(), c.selected.end(), true));
  }
}

TEST(IsDescriptionFileName, AnyLetterCaseOfTheExtension) {
  for (const char* yes : {"X.MDF", "x.mdf", "Turnaj.Mdf", "a.b.mDf"}) EXPECT_TRUE(isDescriptionFileName(yes)) << yes;
  // A bare extension has no name before it, and only the last extension counts, which is why
  // X.MDF.bak is refused and a.b.mDf accepted.
  for (const char* no : {".MDF", "X.MDX", "XMDF", "X.MDF.bak", "TALVO.CAT"})
    EXPECT_FALSE(isDescriptionFileName(no)) << no;
}

}  // namespace
}  // namespace talvo
