#include "scorer/corrections_list.hpp"

#include "scorer/corrections_file.hpp"

namespace scorer {

// The list is laid out as the corrections file: the same heading and lines.
std::string correctionsList(const Corrections::List& list) {
  std::string out = std::string(kCorrectionsTitle) + "\r\n";
  for (const Correction& c : list) out += formatCorrectionLine(c, c.round) + "\r\n";
  return out;
}

}  // namespace scorer
