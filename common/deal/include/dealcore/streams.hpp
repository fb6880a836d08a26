#pragma once
// Byte sources and text sinks: the converters stream through these, so
// they run the same on files, pipes and strings in tests.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dealcore {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to n bytes into data; 0 at the end of the input, -1 on a read error.
  virtual long read(char* data, size_t n) = 0;
  // The whole input when it is already in memory (read in place, no
  // copy); null for a file or a pipe.
  virtual const std::string_view* inMemory() const { return nullptr; }
};

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string_view text) : text_(text) {}
  long read(char* data, size_t n) override;
  const std::string_view* inMemory() const override { return &text_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

class TextSink {
 public:
  virtual ~TextSink() = default;
  // False once the text could not be written (the run should stop).
  virtual bool write(std::string_view text) = 0;
};

class StringSink : public TextSink {
 public:
  bool write(std::string_view text) override {
    text_.append(text);
    return true;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Collects output text and hands it on to a sink in large pieces (1 MiB:
// the printer's output file then takes them in writes of that size).
class BatchedOutput {
 public:
  explicit BatchedOutput(TextSink& sink, size_t batchSize = size_t(1) << 20);
  std::string& text() { return text_; }  // append here
  // Passes the text on once a batch is full; false once the sink refused.
  bool flushIfFull() { return text_.size() < batchSize_ || flush(); }
  bool flush();

 private:
  TextSink& sink_;
  size_t batchSize_;
  std::string text_;
  bool failed_ = false;
};

// Reads a source in large blocks for the line and record readers; an
// input already in memory is read where it lies.
class BufferedSource {
 public:
  explicit BufferedSource(ByteSource& source, size_t blockSize = size_t(1) << 16);
  // Bytes available now; refills when empty.  Empty at the end or on error.
  std::string_view available();
  void consume(size_t n) { pos_ += n; }
  bool readFailed() const { return failed_; }

 private:
  ByteSource& source_;
  std::vector<char> block_;
  const char* data_ = nullptr;  // block_ or the input in memory
  size_t pos_ = 0, end_ = 0;
  bool done_ = false, failed_ = false;
};

}  // namespace dealcore
