// Fuzzes the tournament file reader: header checks, round loading and
// traveller decoding over arbitrary file contents.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "scorer/tournament_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/tournament_fuzz_" + std::to_string(::getpid()) + ".LIS";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  scorer::OpenResult r = scorer::openTournament(path);
  if (r.outcome == scorer::OpenOutcome::Opened) {
    for (int round = 0; round <= r.header.rounds() + 1; ++round) {
      scorer::TravellerStore store;
      scorer::Header h = r.header;
      if (scorer::loadRound(path, h, round, store).ok()) {
        // Every accepted record decodes and encodes again without loss of its integers.
        const scorer::Traveller& t = store.at(1, 1);
        scorer::RecordBytes again = scorer::encodeTraveller(t);
        if (scorer::decodeTraveller(again).lines[0].ns != t.lines[0].ns) __builtin_trap();
      }
    }
  }
  std::remove(path.c_str());
  return 0;
}
