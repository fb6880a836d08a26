/*
 * Feeds bytes from memory or in blocks, and gathers text output for a sink. A failed write or read
 * is remembered: flush() then drops its text unwritten, and available() reads no more.
 */
#include "dealcore/streams.hpp"

#include <algorithm>
#include <cstring>

namespace dealcore {

long StringSource::read(char* data, size_t n) {
  size_t k = std::min(n, text_.size() - pos_);
  if (k > 0) std::memcpy(data, text_.data() + pos_, k);
  pos_ += k;
  return static_cast<long>(k);
}

BatchedOutput::BatchedOutput(TextSink& sink, size_t batchSize) : sink_(sink), batchSize_(batchSize) {}

bool BatchedOutput::flush() {
  if (!failed_ && !text_.empty() && !sink_.write(text_)) failed_ = true;
  text_.clear();
  return !failed_;
}

BufferedSource::BufferedSource(ByteSource& source, size_t blockSize) : source_(source) {
  if (const std::string_view* whole = source.inMemory()) {
    data_ = whole->data();
    end_ = whole->size();
    // With done_ set, available() never reads into block_, which stays empty here.
    done_ = true;
  } else {
    block_.resize(blockSize);
    data_ = block_.data();
  }
}

std::string_view BufferedSource::available() {
  // Refilled only once used up, since a read overwrites the block that earlier views point into.
  if (pos_ == end_ && !done_) {
    pos_ = end_ = 0;
    long n = source_.read(block_.data(), block_.size());
    if (n <= 0) {
      done_ = true;
      failed_ = n < 0;
    } else {
      end_ = static_cast<size_t>(n);
    }
  }
  return {data_ + pos_, end_ - pos_};
}

}  // namespace dealcore
