#pragma once
// The one parser of what a phone sends: a query string or an
// application/x-www-form-urlencoded body.  Strict: every field must be
// one the page asked for, at most once, within its length, in plain
// characters; anything else refuses the whole request.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace stolek {

inline constexpr size_t kMaxBody = 4096;

struct FieldRule {
  std::string_view name;
  size_t maxLength;
};

class Form {
 public:
  // The field's value, or nothing when it was not sent.
  std::optional<std::string_view> get(std::string_view name) const;
  bool has(std::string_view name) const { return values_.count(std::string(name)) != 0; }
  size_t size() const { return values_.size(); }
  void set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }

 private:
  std::map<std::string, std::string> values_;
};

// Parses name=value pairs joined by "&" ("+" a blank, "%XX" a byte).
// Refused (nothing, why says it): more than kMaxBody bytes, an empty
// pair, a name not among the rules or given twice, a bad %-escape, a
// value longer than its rule, a control character or a byte that is no
// UTF-8 in a value.
std::optional<Form> parseForm(std::string_view text, std::span<const FieldRule> rules, std::string* why = nullptr);

}  // namespace stolek
