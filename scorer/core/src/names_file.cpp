#include "scorer/names_file.hpp"

#include "text/lines.hpp"

#include <optional>

#include "text/codepage.hpp"

#include "scorer/round_results_file.hpp"
#include "text/trim.hpp"
#include "text/whole_number.hpp"

namespace scorer {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// Optional sign and at most nine digits only.
bool wholeNumber(std::string_view item, int& value) {
  std::optional<long long> v = text::wholeNumber(item, {.mostDigits = 9});
  if (!v) return false;
  value = static_cast<int>(*v);
  return true;
}

// The plain letter of an accented Latin letter (Czech, Slovak and the
// common Western ones), 0 when there is none.
char plainLetter(char32_t c) {
  static const struct {
    char32_t from;
    char to;
  } table[] = {
      {U'á', 'a'}, {U'Á', 'A'}, {U'ä', 'a'}, {U'Ä', 'A'}, {U'à', 'a'}, {U'À', 'A'}, {U'â', 'a'}, {U'Â', 'A'},
      {U'č', 'c'}, {U'Č', 'C'}, {U'ç', 'c'}, {U'Ç', 'C'}, {U'ď', 'd'}, {U'Ď', 'D'}, {U'é', 'e'}, {U'É', 'E'},
      {U'ě', 'e'}, {U'Ě', 'E'}, {U'ë', 'e'}, {U'Ë', 'E'}, {U'è', 'e'}, {U'È', 'E'}, {U'í', 'i'}, {U'Í', 'I'},
      {U'ĺ', 'l'}, {U'Ĺ', 'L'}, {U'ľ', 'l'}, {U'Ľ', 'L'}, {U'ł', 'l'}, {U'Ł', 'L'}, {U'ň', 'n'}, {U'Ň', 'N'},
      {U'ń', 'n'}, {U'Ń', 'N'}, {U'ó', 'o'}, {U'Ó', 'O'}, {U'ô', 'o'}, {U'Ô', 'O'}, {U'ö', 'o'}, {U'Ö', 'O'},
      {U'ő', 'o'}, {U'Ő', 'O'}, {U'ř', 'r'}, {U'Ř', 'R'}, {U'ŕ', 'r'}, {U'Ŕ', 'R'}, {U'š', 's'}, {U'Š', 'S'},
      {U'ś', 's'}, {U'Ś', 'S'}, {U'ť', 't'}, {U'Ť', 'T'}, {U'ú', 'u'}, {U'Ú', 'U'}, {U'ů', 'u'}, {U'Ů', 'U'},
      {U'ü', 'u'}, {U'Ü', 'U'}, {U'ű', 'u'}, {U'Ű', 'U'}, {U'ý', 'y'}, {U'Ý', 'Y'}, {U'ž', 'z'}, {U'Ž', 'Z'},
      {U'ź', 'z'}, {U'Ź', 'Z'}, {U'ż', 'z'}, {U'Ż', 'Z'},
  };
  for (const auto& e : table)
    if (e.from == c) return e.to;
  return 0;
}

// Decodes one UTF-8 character at text[i]; returns its length, 0 if not valid.
size_t decodeUtf8(std::string_view text, size_t i, char32_t& out) {
  const auto b = static_cast<unsigned char>(text[i]);
  size_t len = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  if (b >= 0xF5) len = 0;
  if (len == 0 || i + len > text.size()) return 0;
  char32_t c = b & (0x3F >> (len - 1));
  for (size_t k = 1; k < len; ++k) {
    const auto cont = static_cast<unsigned char>(text[i + k]);
    if ((cont & 0xC0) != 0x80) return 0;
    c = (c << 6) | (cont & 0x3F);
  }
  out = c;
  return len;
}

// Walks the text as UTF-8; letter(out, bytes, c) appends a valid
// character beyond ASCII.
template <typename Letter>
std::string cleanText(std::string_view text, Letter letter) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\t') {
      out += ' ';
      ++i;
    } else if (b < 0x20 || b == 0x7F) {
      out += '?';
      ++i;
    } else if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
    } else {
      char32_t c = 0;
      size_t len = decodeUtf8(text, i, c);
      if (len)
        letter(out, text.substr(i, len), c);
      else
        out += '?';
      i += len ? len : 1;
    }
  }
  return out;
}

// The first max characters of valid UTF-8 text.
void cutCharacters(std::string& s, size_t max) {
  size_t chars = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (chars++ == max) {
      s.resize(i);
      return;
    }
  }
}

}  // namespace

std::string printableText(std::string_view text) {
  return cleanText(text, [](std::string& out, std::string_view, char32_t c) {
    char plain = plainLetter(c);
    out += plain ? plain : '?';
  });
}

std::string utf8Text(std::string_view text) {
  return cleanText(text, [](std::string& out, std::string_view bytes, char32_t) { out += bytes; });
}

namespace {

enum class LetterCase { None, Lower, Upper };

// Letters of the Latin pages a names file can come in (ASCII, Latin-1,
// Latin Extended-A); Greek, signs and box drawing are no letters here.
LetterCase letterCase(char32_t c) {
  if (c >= 'a' && c <= 'z') return LetterCase::Lower;
  if (c >= 'A' && c <= 'Z') return LetterCase::Upper;
  if (c == 0xD7 || c == 0xF7 || c < 0xC0 || c > 0x17F) return LetterCase::None;
  if (c < 0xDF) return LetterCase::Upper;
  if (c < 0x100 || c == 0x138 || c == 0x149 || c == 0x17F) return LetterCase::Lower;
  // Latin Extended-A pairs capital and small letter, the capital first,
  // except in two runs where it comes second.
  const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  return (c % 2 == 1) == oddCapitals ? LetterCase::Upper : LetterCase::Lower;
}

// Characters from bytes above 127 that stand wrongly in a word: a
// non-letter inside it, or a capital after its first letter in a word
// that is not all capitals.
int outOfPlace(text::CodePage page, std::string_view content) {
  int count = 0;
  std::vector<std::pair<char32_t, bool>> word;  // character, from a byte above 127
  auto judge = [&] {
    bool hasLetter = false, allCapitals = true;
    for (auto [c, high] : word) {
      const LetterCase lc = letterCase(c);
      hasLetter = hasLetter || lc != LetterCase::None;
      allCapitals = allCapitals && lc != LetterCase::Lower;
    }
    for (size_t k = 0; k < word.size() && hasLetter; ++k) {
      if (!word[k].second) continue;
      const LetterCase lc = letterCase(word[k].first);
      if (lc == LetterCase::None || (lc == LetterCase::Upper && k > 0 && !allCapitals)) ++count;
    }
    word.clear();
  };
  for (char ch : content) {
    const auto b = static_cast<uint8_t>(ch);
    const bool high = b >= 0x80;
    const char32_t c = high ? text::toUnicode(page, b) : char32_t{b};
    if (high || letterCase(c) != LetterCase::None)
      word.emplace_back(c, high);
    else
      judge();
  }
  judge();
  return count;
}

// A character of a written name that reads as no text.
bool unreadableCharacter(char32_t c, NamesEncoding encoding) {
  if (c < 0x20 || c == 0x7F || c == 0xFFFD) return true;
  return encoding != NamesEncoding::Utf8 && c >= 0x80 && letterCase(c) == LetterCase::None;
}

bool hasUnreadable(std::string_view name, NamesEncoding encoding) {
  for (size_t i = 0; i < name.size();) {
    const auto b = static_cast<unsigned char>(name[i]);
    char32_t c = b;
    size_t len = 1;
    if (b >= 0x80 && (len = decodeUtf8(name, i, c)) == 0) c = 0xFFFD, len = 1;
    if (b != '\t' && unreadableCharacter(c, encoding)) return true;
    i += len;
  }
  return false;
}

std::string cleanName(std::string name) {
  text::trimSpaces(name);
  cutCharacters(name, kNameMax);
  text::trimRight(name);
  return name;
}

}  // namespace

const char* encodingName(NamesEncoding encoding) {
  switch (encoding) {
    case NamesEncoding::Kamenicky: return "Kamenicky";
    case NamesEncoding::Cp852: return "CP852";
    default: return "UTF-8";
  }
}

NamesEncoding likelyEncoding(std::string_view content) {
  if (text::validUtf8(content)) return NamesEncoding::Utf8;
  return outOfPlace(text::CodePage::Cp852, content) < outOfPlace(text::CodePage::Kamenicky, content)
             ? NamesEncoding::Cp852
             : NamesEncoding::Kamenicky;
}

NamesFile::NamesFile(std::string_view raw, std::optional<NamesEncoding> encoding)
    : encoding_(encoding ? *encoding : likelyEncoding(raw)) {
  // A DOS file is read as the UTF-8 text it stands for.
  std::string decoded;
  if (encoding_ != NamesEncoding::Utf8)
    decoded =
        text::decodedText(encoding_ == NamesEncoding::Cp852 ? text::CodePage::Cp852 : text::CodePage::Kamenicky, raw);
  std::string_view content = encoding_ == NamesEncoding::Utf8 ? raw : std::string_view(decoded);
  // Every lookup walks the file the same way, item by item, until the
  // wanted number; walking it once and keeping the first name of each
  // number gives the same answers.
  // A UTF-8 byte-order mark would hide the first line's number.
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  for (std::string_view line : text::splitLines(content, text::LoneCr::EndsLine)) {
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && blank(line[i])) ++i;
      size_t j = i;
      while (j < line.size() && !blank(line[j])) ++j;
      if (i == j) break;
      int number = 0;
      if (wholeNumber(line.substr(i, j - i), number)) {
        // The first line of a number wins.
        if (names_.emplace(number, cleanName(printableText(line.substr(j)))).second &&
            hasUnreadable(line.substr(j), encoding_))
          unreadable_.push_back(number);
        writtenNames_.emplace(number, cleanName(utf8Text(line.substr(j))));
        break;  // the rest of the line is the name, never another number
      }
      i = j;  // an item that is no number is passed over
    }
  }
}

std::string NamesFile::nameOf(int number) const {
  auto it = names_.find(number);
  return it == names_.end() ? std::string() : it->second;
}

std::string NamesFile::writtenNameOf(int number) const {
  auto it = writtenNames_.find(number);
  return it == writtenNames_.end() ? std::string() : it->second;
}

}  // namespace scorer
