/*
 * Checks the program's texts in both directions: the Kamenicky bytes must decode to the Czech text
 * written here in UTF-8, and that text must encode back to the same bytes. A wrong escape in a
 * message fails the first check, a letter that does not survive the way back fails the second.
 */
#include "boardturn/messages.hpp"

#include <gtest/gtest.h>

#include "boardturn/typed.hpp"
#include "text/codepage.hpp"

namespace boardturn {
namespace {

TEST(Messages, KamenickyBytesReadAsTheCzechTexts) {
  struct Case {
    std::string_view bytes;
    const char* czech;
  };
  // The rows are listed by hand, so a new message is tested only once it has a row here.
  const Case cases[] = {
      {messages::kTitle, "Provedení obratu krabic v souboru *.PNU"},
      {messages::kAskName, "Jméno souboru (bez .PNU): "},
      {messages::kBadName, "Špatné jméno nebo soubor"},
      {messages::kAskTables, "Počet stolů: "},
      {messages::kRecommended, "Doporučen obrat po kole č. "},
      {messages::kAskRound, "Obrat po kole č.: "},
      {messages::kBadRound, "Špatné kolo"},
      {messages::kCannotCreate, "Nelze vytvořit nový soubor"},
      {messages::kWrittenAs, "Upravený soubor se jmenuje "},
      {messages::kNotANumber, "Zadejte celé číslo"},
      {messages::kSameFile, "Vstupní a výstupní soubor jsou tentýž"},
      {messages::kReadFailed, "Chyba čtení souboru "},
      {messages::kWriteFailed, "Chyba zápisu souboru "},
      {messages::kErrorCode, ", kód chyby "},
      {messages::kNotCreated, "Nový soubor nebyl vytvořen"},
      {messages::kPressAnyKey, "Stiskněte libovolnou klávesu"},
  };
  for (const auto& c : cases) {
    // The file name conversion serves as the decoder, so these rows exercise it too.
    EXPECT_EQ(toFileSystemName(c.bytes), c.czech);
    // Inside this namespace, with the texts in view, text:: is still the
    // shared code page library.
    EXPECT_EQ(text::fromUtf8(text::CodePage::Kamenicky, c.czech), c.bytes);
  }
}

}  // namespace
}  // namespace boardturn
