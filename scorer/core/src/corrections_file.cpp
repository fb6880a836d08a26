#include "scorer/corrections_file.hpp"
#include "text/columns.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "scorer/header.hpp"
#include "text/lines.hpp"
#include "text/whole_number.hpp"

namespace scorer {

namespace {

constexpr size_t kShownToken = 10;  // a problem shows at most this much of a bad number
constexpr long long kInt16Min = -32768, kInt16Max = 32767;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Takes the next blank-separated token off the front of rest.
std::string_view nextToken(std::string_view& rest) {
  size_t i = 0;
  while (i < rest.size() && isBlank(rest[i])) ++i;
  size_t start = i;
  while (i < rest.size() && !isBlank(rest[i])) ++i;
  std::string_view token = rest.substr(start, i - start);
  rest.remove_prefix(i);
  return token;
}

// A whole number: optional sign and digits; more than twelve digits are
// no number at all, not merely out of a field's range.
std::optional<long long> wholeNumber(std::string_view t) { return text::wholeNumber(t, {.mostDigits = 12}); }

// A decimal real: sign, digits with an optional point, optional exponent.
std::optional<double> realNumber(std::string_view t) {
  size_t i = 0, digits = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    size_t exp = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == exp) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  double v = std::strtod(std::string(t).c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

struct Field {
  const char* name;  // as the director reads it in a problem
  long long lo, hi;
};
constexpr Field kFields[] = {
    {"hrac", 1, kMaxScoredCompetitor}, {"kolo", 1, kCorrectionRounds}, {"rozdani", 0, kBoardsPerRound},
    {"body", kInt16Min, kInt16Max},    {"top", kInt16Min, kInt16Max},
};

// Reads one correction line; on failure says why.
std::optional<Correction> readLine(std::string_view line, std::string& why) {
  std::string_view rest = line;
  long long v[5];
  for (size_t f = 0; f < 5; ++f) {
    std::string_view token = nextToken(rest);
    std::optional<long long> n = wholeNumber(token);
    if (!n) {
      why = "chybny zapis korekce";
      return std::nullopt;
    }
    if (*n < kFields[f].lo || *n > kFields[f].hi) {
      why = std::string(kFields[f].name) + " " + std::string(token.substr(0, kShownToken)) + " mimo interval <" +
            std::to_string(kFields[f].lo) + "," + std::to_string(kFields[f].hi) + ">";
      return std::nullopt;
    }
    v[f] = *n;
  }
  std::optional<double> percentage = realNumber(nextToken(rest));
  if (!percentage) {
    why = "chybny zapis korekce";
    return std::nullopt;
  }
  // Blanks are dropped before the reason is cut to its length, so a
  // reason of the full 40 characters comes back whole.
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
  Correction c;
  c.competitor = static_cast<int>(v[0]);
  c.round = static_cast<int>(v[1]);
  c.board = static_cast<int>(v[2]);
  c.points = static_cast<int>(v[3]);
  c.topScore = static_cast<int>(v[4]);
  c.percentage = *percentage;
  c.reason = std::string(rest.substr(0, kReasonMax));
  return c;
}

bool blankLine(std::string_view line) {
  for (char ch : line)
    if (!isBlank(ch)) return false;
  return true;
}

// A number in its column, with at least one blank before it so that the
// numbers always read apart again.
void putField(std::string& out, const std::string& text) {
  if (!out.empty() && text.front() != ' ') out += ' ';
  out += text;
}

std::string twoDecimals(double value, int width) {
  char buf[400];  // room for the largest double written out in full
  std::snprintf(buf, sizeof buf, "%*.2f", width, value);
  return buf;
}

}  // namespace

CorrectionsParse parseCorrections(std::string_view text) {
  CorrectionsParse result;
  const std::vector<std::string_view> lines = text::splitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (blankLine(line)) continue;
    if (i == 0) {
      std::string_view probe = line;
      std::string_view first = nextToken(probe);
      const char c = first.empty() ? ' ' : first[0];
      if (!(c == '-' || c == '+' || (c >= '0' && c <= '9'))) continue;  // the title
    }
    std::string why;
    if (std::optional<Correction> c = readLine(line, why)) {
      result.lists.add(*c);
    } else {
      result.lists.unread.emplace_back(line);
      result.problems.push_back({static_cast<int>(i + 1), why});
    }
  }
  return result;
}

std::string formatCorrectionLine(const Correction& c, int round) {
  std::string out;
  putField(out, text::num(c.competitor, 3));
  putField(out, text::num(round, 6));
  putField(out, text::num(c.board, 6));
  putField(out, text::num(c.points, 6));
  putField(out, text::num(c.topScore, 6));
  putField(out, twoDecimals(c.percentage, 9));
  out += "  ";
  out += c.reason.substr(0, kReasonMax);
  return out;
}

std::string formatCorrections(const Corrections& c) {
  std::string out(kCorrectionsTitle);
  out += "\r\n";
  for (int r = 1; r <= kCorrectionRounds; ++r)
    for (const Correction& corr : c.round(r)) {
      out += formatCorrectionLine(corr, r);
      out += "\r\n";
    }
  for (const std::string& line : c.unread) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string correctionsFileName(std::string_view tournamentFile) { return baseName(tournamentFile) + ".kor"; }

}  // namespace scorer
