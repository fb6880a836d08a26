/*
 * Reads a URL-encoded form and lets in only the fields its rules name, each at most once.
 * parseForm cuts the text at "&" and "=", has decode undo the escapes and only then checks name,
 * length and characters, so an escape can't carry anything past the checks. One bad field refuses
 * the whole form.
 */
#include "stolek/form.hpp"

#include "text/codepage.hpp"
#include "text/control_bytes.hpp"

namespace stolek {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> decode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // The count includes the "%" itself, so 3 means both digits are there to be read.
      if (s.size() - i < 3) return std::nullopt;
      int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// Well-formed UTF-8 without control characters (a tab neither).
bool plainText(std::string_view s) {
  for (char c : s)
    if (text::isControlByte(c)) return false;
  return text::validUtf8(s);
}

}  // namespace

// Tells a missing field (nothing) from an empty one (an empty view). The view points into the form
// and must not outlive it.
std::optional<std::string_view> Form::get(std::string_view name) const {
  auto it = values_.find(std::string(name));
  if (it == values_.end()) return std::nullopt;
  return std::string_view(it->second);
}

std::optional<Form> parseForm(std::string_view text, std::span<const FieldRule> rules, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<Form> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (text.size() > kMaxBody) return fail("the request is too long");
  Form form;
  if (text.empty()) return form;
  size_t start = 0;
  for (;;) {
    size_t amp = text.find('&', start);
    std::string_view pair = text.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    if (pair.empty()) return fail("an empty field");
    // Only the first "=" divides, so a value may hold more of them. "a=1&" fails above, on the
    // empty field after the "&".
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos) return fail("a field without a value");
    auto name = decode(pair.substr(0, eq));
    auto value = decode(pair.substr(eq + 1));
    if (!name || !value) return fail("a bad %-escape");
    const FieldRule* rule = nullptr;
    for (const FieldRule& r : rules)
      if (r.name == *name) rule = &r;
    if (!rule) return fail("an unknown field");
    if (form.has(*name)) return fail("a field given twice");
    // Counted in bytes after decoding: "%C5%99" is one letter but counts as 2.
    if (value->size() > rule->maxLength) return fail("a field is too long");
    if (!plainText(*value)) return fail("a field holds a control character or no UTF-8");
    form.set(std::move(*name), std::move(*value));
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return form;
}

}  // namespace stolek
