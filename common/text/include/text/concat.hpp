#pragma once
// Joins pieces of text into one string.  Use it instead of
// "literal" + function_returning_string(): GCC 12 at -O3 warns falsely
// (-Wrestrict) on that operator+ overload, which inserts the literal in
// front of the temporary, and the Release build treats warnings in CI as
// errors.

#include <initializer_list>
#include <string>
#include <string_view>

namespace text {

inline std::string concat(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (std::string_view p : parts) size += p.size();
  std::string out;
  out.reserve(size);
  for (std::string_view p : parts) out.append(p);
  return out;
}

}  // namespace text
