#pragma once
// The program's texts, in the Kamenicky code page it holds them in (the
// terminal shows them as UTF-8).  Each is given as bytes with the Czech
// text beside it; a literal is split where a letter after an escape would
// read as one more hex digit.

#include <string_view>

namespace boardturn::messages {

// "Provedení obratu krabic v souboru *.PNU"
inline constexpr std::string_view kTitle = "Proveden\xA1 obratu krabic v souboru *.PNU";
// "Jméno souboru (bez .PNU): "
inline constexpr std::string_view kAskName = "Jm\x82no souboru (bez .PNU): ";
// "Špatné jméno nebo soubor"
inline constexpr std::string_view kBadName = "\x9Bpatn\x82 jm\x82no nebo soubor";
// "Počet stolů: "
inline constexpr std::string_view kAskTables =
    "Po\x87"
    "et stol\x96: ";
// "Doporučen obrat po kole č. "
inline constexpr std::string_view kRecommended =
    "Doporu\x87"
    "en obrat po kole \x87. ";
// "Obrat po kole č.: "
inline constexpr std::string_view kAskRound = "Obrat po kole \x87.: ";
// "Špatné kolo"
inline constexpr std::string_view kBadRound = "\x9Bpatn\x82 kolo";
// "Nelze vytvořit nový soubor"
inline constexpr std::string_view kCannotCreate = "Nelze vytvo\xA9it nov\x98 soubor";
// "Upravený soubor se jmenuje "
inline constexpr std::string_view kWrittenAs = "Upraven\x98 soubor se jmenuje ";

// "Zadejte celé číslo"
inline constexpr std::string_view kNotANumber = "Zadejte cel\x82 \x87\xA1slo";
// "Vstupní a výstupní soubor jsou tentýž"
inline constexpr std::string_view kSameFile = "Vstupn\xA1 a v\x98stupn\xA1 soubor jsou tent\x98\x91";
// "Chyba čtení souboru "
inline constexpr std::string_view kReadFailed = "Chyba \x87ten\xA1 souboru ";
// "Chyba zápisu souboru "
inline constexpr std::string_view kWriteFailed = "Chyba z\xA0pisu souboru ";
// ", kód chyby "
inline constexpr std::string_view kErrorCode =
    ", k\xA2"
    "d chyby ";
// "Nový soubor nebyl vytvořen"
inline constexpr std::string_view kNotCreated =
    "Nov\x98 soubor nebyl vytvo\xA9"
    "en";
// "Stiskněte libovolnou klávesu"
inline constexpr std::string_view kPressAnyKey = "Stiskn\x88te libovolnou kl\xA0vesu";

}  // namespace boardturn::messages
