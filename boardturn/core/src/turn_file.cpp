/*
 * Pumps the input through one BoardTurn in 64 KiB chunks, writing what each chunk settles before
 * the next is read, and commits only after the end has been written.
 */
#include "boardturn/turn_file.hpp"

#include <vector>

#include "boardturn/turn.hpp"

namespace boardturn {

TurnFileResult turnFile(fileio::InputFile& in, fileio::AtomicOutput& out, int turnRound) {
  // The error number arrives as an argument, taken before abandon runs, so the cleanup cannot
  // replace it.
  auto failed = [&](TurnFileResult::Failure failure, int error) {
    out.abandon();
    return TurnFileResult{failure, error};
  };
  BoardTurn turn(turnRound);
  std::vector<char> chunk(size_t(1) << 16);
  std::string turned;
  for (;;) {
    long n = in.read(chunk.data(), chunk.size());
    if (n < 0) return failed(TurnFileResult::Failure::Read, in.error());
    turned.clear();
    // An unended last line comes out only here, so this pass still has to reach the write below.
    if (n == 0) {
      turn.finish(turned);
    } else {
      turn.feed({chunk.data(), static_cast<size_t>(n)}, turned);
    }
    if (fileio::Status st = out.write(turned); !st.ok()) return failed(TurnFileResult::Failure::Write, st.error);
    if (n == 0) break;
  }
  if (fileio::Status st = out.commit(); !st.ok()) return failed(TurnFileResult::Failure::Write, st.error);
  return {};
}

}  // namespace boardturn
