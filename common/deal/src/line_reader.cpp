/*
 * Cuts a byte source into numbered lines, passing a line in place when its end is near and
 * gathering it in kept_ otherwise.
 */
#include "dealcore/line_reader.hpp"

#include <algorithm>
#include <cstring>

namespace dealcore {

std::string_view lineText(std::string_view bytes) {
  // The order matters: "\r" is last only once "\n" is gone. At most one of each is removed.
  if (!bytes.empty() && bytes.back() == '\n') bytes.remove_suffix(1);
  if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
  return bytes;
}

bool LineReader::next(Line& line) {
  // The usual line lies whole in the block read: it is passed where it lies.
  std::string_view first = input_.available();
  const void* lineEnd = first.empty() ? nullptr
                                      : std::memchr(first.data(), '\n', std::min(first.size(), kMaxLineBytes));
  if (lineEnd) {
    const size_t take = static_cast<size_t>(static_cast<const char*>(lineEnd) - first.data()) + 1;
    line.bytes = first.substr(0, take);
    line.number = ++number_;
    line.cut = false;
    input_.consume(take);
    return true;
  }
  // Reached when a line spans blocks, exceeds the limit or lacks a final "\n".
  size_t kept = 0;
  bool any = false, cut = false;
  for (;;) {
    std::string_view block = input_.available();
    if (block.empty()) break;
    any = true;
    const void* nl = std::memchr(block.data(), '\n', block.size());
    size_t take = nl ? static_cast<size_t>(static_cast<const char*>(nl) - block.data()) + 1 : block.size();
    size_t copy = std::min(take, kMaxLineBytes - kept);
    std::memcpy(kept_ + kept, block.data(), copy);
    kept += copy;
    // A line of 256 bytes, "\n" included, keeps 255 and counts as cut; the excess is still
    // consumed up to its "\n".
    cut = cut || copy < take;
    input_.consume(take);
    if (nl) break;
  }
  if (!any) return false;
  line.bytes = std::string_view(kept_, kept);
  line.number = ++number_;
  line.cut = cut;
  return true;
}

}  // namespace dealcore
