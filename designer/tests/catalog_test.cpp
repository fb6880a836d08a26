// The catalog: lines built from description files byte for byte, read
// back, damaged lines refused, and the selection by size.

#include <gtest/gtest.h>

#include "mdf_files.hpp"
#include "talvo/catalog.hpp"
#include "text/concat.hpp"

namespace talvo {
namespace {

using testing::goldenMdf;

// Swaps the first line only: the kept part starts at its line end, so the new title needs none of
// its own.
std::string withTitle(std::string bytes, const std::string& title) {
  return title + bytes.substr(bytes.find("\r\n"));
}

// The names are deliberately not in alphabetical order, so sorting them would show.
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
  // Name column 13, letter 2, tables 4, rounds 4, gap 2, title 80, line end 2: 107 characters in
  // all.
  EXPECT_EQ(line->size(), 13u + 2 + 4 + 4 + 2 + 80 + 2);
  auto entries = readCatalogText(*line);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].title, std::string(80, 'x'));
  // The second cut belongs to the list alone; the entry read back above still has all 80
  // characters.
  EXPECT_EQ(listLine((*entries)[0]), "DLOUHY.MDF   " + std::string(60, 'x'));
}

TEST(BuildCatalog, NameOfTwelveCharactersIsFollowedByOneBlank) {
  std::optional<std::string> line = catalogLine("ABCDEFGH.MDF", goldenMdf("mitchell3.mdf"));
  ASSERT_TRUE(line);
  // Two blanks are seen, but only the first belongs to the name, filling its column of 13. The
  // second is the front half of the two-wide letter column.
  EXPECT_EQ(line->substr(0, 23), "ABCDEFGH.MDF  P   3   3");
}

TEST(BuildCatalog, LongerNameIsKeptWholeAndReadsBack) {
  // At 17 characters this name overruns the column of 13 and pushes the rest of the line to the
  // right, so the reader cannot rely on fixed offsets.
  CatalogText c = buildCatalogText({{"turnaj-kveten.mdf", goldenMdf("mitchell3.mdf")}});
  auto entries = readCatalogText(c.text);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].fileName, "turnaj-kveten.mdf");
  EXPECT_EQ((*entries)[0].tables, 3);
  EXPECT_EQ(listLine((*entries)[0]).substr(0, 18), "turnaj-kveten.mdf ");
}

// A name with a line end in it would split its catalog line, and the
// catalog would then never read; such a file is left out instead.
TEST(BuildCatalog, FilesWithoutAReadableHeadAreLeftOutAndNamed) {
  std::string noNumber = goldenMdf("mitchell3.mdf");
  // Only the digit is replaced, so the line is still there but no longer starts with a number.
  noNumber.replace(noNumber.find("3 tables"), 1, "tri");
  // One good file, then one of each kind left out: no content at all, a table count that is not a
  // number, a text ending after its title, and names with a line feed or a tab.
  CatalogText c = buildCatalogText({{"DOBRY.MDF", goldenMdf("mitchell3.mdf")},
                                    {"SLOZKA.MDF", std::nullopt},
                                    {"SPATNY.MDF", noNumber},
                                    {"KRATKY.MDF", std::string("Jen nadpis\r\n")},
                                    {"DVA\nRADKY.MDF", goldenMdf("mitchell3.mdf")},
                                    {"TAB\tX.MDF", goldenMdf("mitchell3.mdf")}});
  // The names come back in the order given, with their control characters unchanged.
  EXPECT_EQ(c.leftOut, (std::vector<std::string>{"SLOZKA.MDF", "SPATNY.MDF", "KRATKY.MDF", "DVA\nRADKY.MDF",
                                                 "TAB\tX.MDF"}));
  auto entries = readCatalogText(c.text);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].fileName, "DOBRY.MDF");
}

TEST(ReadCatalog, EntriesReadBackAsBuilt) {
  CatalogText c = buildCatalogText({{"MITCHELL.MDF", goldenMdf("mitchell3.mdf")},
                                    {"SPLIT.MDF", goldenMdf("ctverice_r.mdf")}});
  auto entries = readCatalogText(c.text);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  // The title has 16 characters and the line fills it up to 80. Reading does not trim it, so the
  // 64 blanks are part of the entry.
  CatalogEntry m{"MITCHELL.MDF", "Mitchell 3 stoly" + std::string(64, ' '), true, 3, 3, false};
  EXPECT_EQ((*entries)[0], m);
  // A split-round description is listed with the rounds of its file.
  EXPECT_FALSE((*entries)[1].pairs);
  EXPECT_EQ((*entries)[1].rounds, 1);
}

TEST(ReadCatalog, DamagedLinesAreRefused) {
  const std::string good = *catalogLine("MITCHELL.MDF", goldenMdf("mitchell3.mdf"));
  // The X adds a character behind the name and the erase takes one out of the title at offset 26.
  // The line keeps its length of 107, so length alone cannot give it away.
  std::string noBlankAfterName = text::concat({std::string_view(good).substr(0, 12), "X", std::string_view(good).substr(12)});
  noBlankAfterName.erase(13 + 2 + 4 + 4 + 2 + 1, 1);
  std::string letterForTables = good;
  // Tables take offsets 15 to 18 with the digit at 18, so the column now reads "  x3".
  letterForTables[17] = 'x';
  // Each damaged text follows a good line, so one bad line must refuse the whole catalog rather
  // than be skipped. The first is cut inside the title and the last has a stray short line after
  // it.
  for (const std::string& bad : {good.substr(0, 40), noBlankAfterName, letterForTables, good + "zbytek\r\n"})
    EXPECT_FALSE(readCatalogText(good + bad)) << bad;
  // Repeated names are no damage.
  EXPECT_TRUE(readCatalogText(good + good));
  // A catalog without lines is readable too, as distinct from a refused one.
  EXPECT_TRUE(readCatalogText(""));
}

TEST(SelectEntries, SizeQuestionsSelectPairsMovementsOnly) {
  // D has the same size as A but is no pairs movement, so only that flag can keep it out.
  std::vector<CatalogEntry> e = {{"A.MDF", "", true, 5, 5, false},
                                 {"B.MDF", "", true, 5, 7, false},
                                 {"C.MDF", "", true, 6, 5, false},
                                 {"D.MDF", "", false, 5, 5, false}};
  // Zero leaves that question open: 5 and 0 take five tables with any rounds, A and B. Two given
  // sizes must both match, so 5 and 7 leave B alone.
  struct Case {
    int tables, rounds;
    std::vector<bool> selected;
  } cases[] = {{0, 0, {true, true, true, false}},
               {5, 0, {true, true, false, false}},
               {0, 5, {true, false, true, false}},
               {5, 7, {false, true, false, false}},
               {4, 0, {false, false, false, false}}};
  // The same entries go through all cases, so each call must also clear what the one before
  // selected; the last case ends with none.
  for (const Case& c : cases) {
    int n = selectEntries(e, c.tables, c.rounds);
    std::vector<bool> got;
    for (const CatalogEntry& x : e) got.push_back(x.selected);
    EXPECT_EQ(got, c.selected) << c.tables << " " << c.rounds;
    // The returned count is compared with the expected table, not with the flags the call has just
    // set.
    EXPECT_EQ(n, std::count(c.selected.begin(), c.selected.end(), true));
  }
}

TEST(IsDescriptionFileName, AnyLetterCaseOfTheExtension) {
  // Only the last extension counts, so further dots in the name do no harm.
  for (const char* yes : {"X.MDF", "x.mdf", "Turnaj.Mdf", "a.b.mDf"}) EXPECT_TRUE(isDescriptionFileName(yes)) << yes;
  // An extension with no name before it is refused, as is one followed by another.
  for (const char* no : {".MDF", "X.MDX", "XMDF", "X.MDF.bak", "TALVO.CAT"}) EXPECT_FALSE(isDescriptionFileName(no)) << no;
}

}  // namespace
}  // namespace talvo
