/*
 * Carries the deal utilities' output from opening to exit code. OutputFile keeps the first failure
 * in its status and does no further writing after it, so the reason is still there when endOfRun
 * reports it. A converter writes through OutputFile first; endOfRun then commits.
 */
#include "dealcli/files.hpp"

#include <cstring>

namespace dealcli {

std::vector<std::string> strayTemporaryNotes(const std::string& outName,
                                             std::chrono::system_clock::time_point runStart) {
  std::vector<std::string> notes;
  for (const fileio::StrayTemporary& t : fileio::strayTemporariesOf(outName, runStart))
    notes.push_back(t.path + ": a temporary left " + fileio::ageText(t.ageSeconds) +
                    " ago by a run cut short, kept as it is");
  return notes;
}

OutputOpen OutputFile::open(const std::string& path, const fileio::InputFile& input) {
  std::string target = fileio::writeTarget(path);
  if (input.isSameFileAs(target)) return OutputOpen::kSameAsInput;
  status_ = out_.open(target);
  return status_.ok() ? OutputOpen::kOpened : OutputOpen::kFailed;
}

bool OutputFile::write(std::string_view text) {
  if (!status_.ok()) return false;
  status_ = out_.write(text);
  return status_.ok();
}

// After a failed write the commit is skipped and the result stays false.
bool OutputFile::commit() {
  if (status_.ok()) status_ = out_.commit();
  out_.abandon();
  return status_.ok();
}

int endOfRun(bool readFailed, bool writeFailed, const fileio::InputFile& input, const std::string& inName,
             OutputFile& output, const std::string& outName, const RunWords& words) {
  // Tested before the commit, so output made from a partly read input is never made final.
  if (readFailed) {
    words.error(std::string(words.cannot) + " read input file " + inName + ": " + std::strerror(input.error()));
    return 1;
  }
  if (writeFailed || !output.commit()) {
    words.error(std::string(words.cannot) + " write output file " + outName + ": " +
                std::strerror(output.status().error));
    return 1;
  }
  return 0;
}

// Text collects until 64 KiB are held, so a write error may show only in a later call.
bool ConsoleWriter::write(std::string_view text) {
  buffer_.append(text);
  if (buffer_.size() >= (size_t(1) << 16)) return flush();
  return !failed_;
}

bool ConsoleWriter::flush() {
  const fileio::Status st = fileio::writeAll(fileio::systemIo(), fd_, buffer_, "console");
  // Emptied even after a failure, so the buffer cannot grow without end.
  buffer_.clear();
  if (!st.ok()) failed_ = true;
  return !failed_;
}

}  // namespace dealcli
