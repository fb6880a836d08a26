// Any bytes as a description file: the reader either refuses them with a
// reason or gives a movement whose references stay inside its tables,
// and an accepted sound movement writes a file that reads back as the
// same plan.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "talvo/description.hpp"
#include "talvo/validate.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  talvo::DescriptionRead r = talvo::readDescription(bytes);
  if (!r.ok) {
    check(!r.error.empty());
    return 0;
  }
  talvo::Movement& m = r.movement;
  check(m.tableCount >= 1 && m.tableCount <= talvo::kMaxTables);
  check(m.roundCount >= 1 && m.roundCount <= talvo::kMaxRounds);
  check(m.setCount >= 1 && m.setCount <= talvo::kMaxSets);
  for (int round = 1; round <= m.roundCount; ++round)
    for (int t = 1; t <= m.tableCount; ++t) {
      const talvo::SeatingCell& c = m.cell(t, round);
      for (int k : {c.north, c.east, c.south, c.west}) check(k <= m.competitorCount);
      check(c.boardSet <= m.setCount);
    }
  talvo::validateMovement(m);
  if (m.valid && talvo::saveRefusal(m).empty()) {
    talvo::DescriptionRead back = talvo::readDescription(talvo::writeDescription(m));
    check(back.ok && talvo::samePlan(talvo::describedMovement(m), back.movement));
  }
  return 0;
}
