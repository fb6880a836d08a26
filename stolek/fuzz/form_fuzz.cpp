// Any bytes as a phone's form: nothing may crash, and a form accepted
// holds only the fields asked for, each within its length.
#include <cstdint>
#include <string_view>

#include "stolek/entry.hpp"
#include "stolek/form.hpp"

namespace {
constexpr stolek::FieldRule kRules[] = {{"kod", 32},   {"token", 16}, {"akce", 8},      {"kolo", 2},   {"deska", 2},
                                        {"druh", 4},   {"uroven", 1}, {"barva", 2},     {"kontra", 2}, {"hlavni", 1},
                                        {"zdvihy", 2}, {"body", 5},   {"predchozi", 10}};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto form = stolek::parseForm(text, kRules);
  if (!form) return 0;
  if (size > stolek::kMaxBody || form->size() > std::size(kRules)) __builtin_trap();
  for (const auto& rule : kRules)
    if (auto v = form->get(rule.name); v && v->size() > rule.maxLength) __builtin_trap();
  std::string why;
  if (auto e = stolek::parseEntry(*form, &why)) {
    for (char vul : {'-', 'N', 'E', 'B'}) {
      const int score = stolek::nsScoreOf(*e, vul);
      if (score < -7600 || score > 7600 || score % 10 != 0) __builtin_trap();
    }
  }
  return 0;
}
