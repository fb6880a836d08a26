/*
 * Decodes each listed message with toFileSystemName, the same conversion that typed names go
 * through, and compares the result with the Czech text in UTF-8. A wrong escape in a message, or a
 * wrong table entry for a letter it uses, shows up as a mismatch.
 */
#include "boardturn/messages.hpp"

#include <gtest/gtest.h>

#include "boardturn/typed.hpp"

namespace boardturn {
namespace {

TEST(Messages, KamenickyBytesReadAsTheCzechTexts) {
  struct Case {
    std::string_view bytes;
    const char* czech;
  };
  // Only the texts listed here are checked, so a new message needs its own row.
  const Case cases[] = {
      {text::kTitle, "Provedení obratu krabic v souboru *.PNU"},
      {text::kAskName, "Jméno souboru (bez .PNU): "},
      {text::kBadName, "Špatné jméno nebo soubor"},
      {text::kAskTables, "Počet stolů: "},
      {text::kRecommended, "Doporučen obrat po kole č. "},
      {text::kAskRound, "Obrat po kole č.: "},
      {text::kBadRound, "Špatné kolo"},
      {text::kCannotCreate, "Nelze vytvořit nový soubor"},
      {text::kWrittenAs, "Upravený soubor se jmenuje "},
      {text::kNotANumber, "Zadejte celé číslo"},
      {text::kSameFile, "Vstupní a výstupní soubor jsou tentýž"},
      {text::kReadFailed, "Chyba čtení souboru "},
      {text::kWriteFailed, "Chyba zápisu souboru "},
      {text::kErrorCode, ", kód chyby "},
      {text::kNotCreated, "Nový soubor nebyl vytvořen"},
      {text::kPressAnyKey, "Stiskněte libovolnou klávesu"},
  };
  for (const auto& c : cases) EXPECT_EQ(toFileSystemName(c.bytes), c.czech);
}

}  // namespace
}  // namespace boardturn
