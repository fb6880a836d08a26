// The recovery file's name claimed among names already taken (files,
// folders, dangling links) while another program claims names of its own
// at any step and system calls fail: no file that was there, nor one the
// other program made, is ever changed; the movement is under the name
// returned and nowhere else, and no temporary is left.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "fileio/fileio.hpp"
#include "talvo/ui/description_files.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kNames = 6;  // OBNOVA01.MDF .. OBNOVA06.MDF are played with

std::string nameOf(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "OBNOVA%02d.MDF", n);
  return name;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// After them, each system call takes the next input byte: 0-159 let it through, the
// rest fail it or let the other program claim the name first.
class ScriptedIo : public fileio::Io {
 public:
  ScriptedIo(const uint8_t* data, size_t size, std::map<std::string, std::string>& rivals)
      : data_(data), size_(size), rivals_(rivals) {}
  ssize_t write(int fd, const void* d, size_t n) override { return failed() ? -1 : fileio::Io::write(fd, d, n); }
  int fsync(int fd) override { return failed() ? -1 : fileio::Io::fsync(fd); }
  int link(const char* from, const char* to) override { return claim(to) ? -1 : fileio::Io::link(from, to); }
  int renameNoReplace(const char* from, const char* to) override {
    return claim(to) ? -1 : fileio::Io::renameNoReplace(from, to);
  }

 private:
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  bool failed() {
    const uint8_t b = next();
    if (b < 160) return false;
    errno = b < 208 ? ENOSPC : EIO;
    return true;
  }
  // True when the call fails on its own; the other program's claim lets it go on.
  bool claim(const char* to) {
    const uint8_t b = next();
    if (b < 160) return false;
    if (b < 192) {
      std::error_code ec;
      if (!fs::exists(fs::symlink_status(to, ec))) {
        const std::string bytes = "the other program's " + std::to_string(b) + "\r\n";
        std::ofstream(to, std::ios::binary) << bytes;
        rivals_[fs::path(to).filename().string()] = bytes;
      }
      return false;
    }
    errno = b < 224 ? EPERM : EIO;  // EPERM: a file system without hard links
    return true;
  }
  const uint8_t* data_;
  size_t size_, at_ = 0;
  std::map<std::string, std::string>& rivals_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path folder = fs::current_path() / "recovery-claim";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The first two bytes: two bits a name, 0 free, 1 a file, 2 a folder, 3 a dangling link.
  const unsigned taken = size > 0 ? data[0] | (size > 1 ? data[1] << 8 : 0) : 0;
  std::map<std::string, std::string> before;
  for (int n = 1; n <= kNames; ++n) {
    const fs::path p = folder / nameOf(n);
    switch ((taken >> (2 * (n - 1))) & 3) {
      case 1: std::ofstream(p, std::ios::binary) << "director's " << n << "\r\n"; break;
      case 2: fs::create_directory(p); break;
      case 3: fs::create_symlink(folder / "nowhere", p); break;
      default: continue;
    }
    before[p.filename().string()] = fs::is_symlink(p) ? "link" : fs::is_directory(p) ? "folder" : slurp(p);
  }
  std::map<std::string, std::string> rivals;
  ScriptedIo io(data + (size > 2 ? 2 : size), size > 2 ? size - 2 : 0, rivals);
  const std::string movement = "the movement\r\n";
  const std::optional<std::string> name = talvo::ui::writeRecoveryIn(folder.string(), movement, io);

  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    ++entries;
    const std::string leaf = e.path().filename().string();
    if (auto was = before.find(leaf); was != before.end()) {
      const std::string now = fs::is_symlink(e.path())     ? "link"
                              : fs::is_directory(e.path()) ? "folder"
                                                           : slurp(e.path());
      if (now != was->second) std::abort();  // a file that was there changed
    } else if (auto other = rivals.find(leaf); other != rivals.end()) {
      if (slurp(e.path()) != other->second) std::abort();  // the other program's file was written over
    } else if (!name || leaf != *name || slurp(e.path()) != movement) {
      std::abort();  // a temporary, or the movement under a name not returned
    }
  }
  if (entries != before.size() + rivals.size() + (name ? 1 : 0)) std::abort();
  fs::remove_all(folder);
  return 0;
}
