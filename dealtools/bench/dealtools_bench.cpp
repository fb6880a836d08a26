// Timed runs of tessaron and melvorin (both modes) on a generated deal
// file, side by side with cat copying a file of the size the program
// wrote (its output file plus its messages): the floor for writing those
// bytes.  Peak memory is shown for the full size and a tenth of it, to
// show that it does not grow with the file.
//
//   dealtools_bench [deals]        (default 1000000)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "deal_generator.hpp"

namespace fs = std::filesystem;

namespace {

struct Timed {
  double seconds = 0;
  long peakKiB = 0;
  int code = -1;
};

// Runs argv with standard output and error sent to the given files.
Timed runTimed(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(o, 1);
    ::dup2(e, 2);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  Timed t;
  t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  t.peakKiB = usage.ru_maxrss;
  t.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return t;
}

void writeDeals(const fs::path& roz, const fs::path& dup, long deals) {
  dealtest::DealGenerator generator(1);
  std::ofstream r(roz, std::ios::binary), d(dup, std::ios::binary);
  for (long done = 0; done < deals; done += 99) {
    long n = std::min(99L, deals - done);
    r << generator.dealFile(n);
    d << generator.dupFile(n);
  }
}

uintmax_t sizeOr0(const fs::path& p) {
  std::error_code ec;
  uintmax_t n = fs::file_size(p, ec);
  return ec ? 0 : n;
}

struct Case {
  const char* name;
  std::string input;
  std::vector<std::string> args;  // program and arguments, in the work folder
  const char* output;             // its output file
};

void report(const fs::path& dir, const Case& c, const Timed& full, const Timed& tenth) {
  const fs::path out = dir / c.output, messages = dir / "messages.txt";
  const uintmax_t bytes = sizeOr0(out) + sizeOr0(messages);
  // The floor: cat copying a file of the same size.
  const fs::path filler = dir / "filler", copy = dir / "copy";
  {
    std::ofstream f(filler, std::ios::binary);
    std::string block(1 << 20, 'x');
    for (uintmax_t left = bytes; left > 0;) {
      size_t n = static_cast<size_t>(std::min<uintmax_t>(left, block.size()));
      f.write(block.data(), static_cast<std::streamsize>(n));
      left -= n;
    }
  }
  Timed cat = runTimed({"cat", filler.string()}, copy, dir / "cat.err");
  // The programs make their output durable (fsync before the rename); so
  // does this second floor.
  Timed durable = runTimed({"dd", "if=" + filler.string(), "of=" + copy.string(), "bs=1M", "conv=fsync", "status=none"},
                           dir / "dd.out", dir / "dd.err");
  fs::remove(filler);
  fs::remove(copy);
  const double mb = static_cast<double>(bytes) / 1e6;
  const double inMb = static_cast<double>(sizeOr0(c.input)) / 1e6;
  std::printf("%-10s exit %d  read %6.1f MB (%6.1f MB/s), wrote %6.1f MB in %5.2f s = %6.1f MB/s | cat %7.1f MB/s, ratio %5.2f x"
              " | cat with fsync %7.1f MB/s, ratio %5.2f x | peak %6ld KiB (a tenth of the deals: %ld KiB)\n",
              c.name, full.code, inMb, inMb / full.seconds, mb, full.seconds, mb / full.seconds, mb / cat.seconds, full.seconds / cat.seconds,
              mb / durable.seconds, full.seconds / durable.seconds, full.peakKiB, tenth.peakKiB);
}

}  // namespace

int main(int argc, char** argv) {
  const long deals = argc > 1 ? std::atol(argv[1]) : 1000000;
  if (deals < 10) {
    std::fprintf(stderr, "usage: dealtools_bench [deals >= 10]\n");
    return 2;
  }
  char pattern[] = "/tmp/dealtools_bench_XXXXXX";
  if (!::mkdtemp(pattern)) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path dir = pattern;
  const std::string bin = SUITE_BIN_DIR;
  std::printf("%ld deals (melvorin D writes only boards 1-99 of a file whose boards repeat;\n"
              "its figure is dominated by the per-deal report on standard error)\n",
              deals);
  for (long n : {deals / 10, deals}) {
    writeDeals(dir / ("deals" + std::to_string(n) + ".roz"), dir / ("deals" + std::to_string(n) + ".dup"), n);
  }
  auto inputs = [&](long n, const char* ext) { return (dir / ("deals" + std::to_string(n) + ext)).string(); };
  for (int which = 0; which < 3; ++which) {
    auto make = [&](long n) {
      const std::string roz = inputs(n, ".roz"), dup = inputs(n, ".dup");
      switch (which) {
        case 0: return Case{"tessaron", roz, {bin + "/tessaron", roz, (dir / "out.txt").string()}, "out.txt"};
        case 1: return Case{"melvorin D", roz, {bin + "/melvorin", "D", roz, (dir / "out.dup").string()}, "out.dup"};
        default: return Case{"melvorin R", dup, {bin + "/melvorin", "R", dup, (dir / "out.roz").string(), "1", "99"}, "out.roz"};
      }
    };
    Case small = make(deals / 10), big = make(deals);
    // tessaron's messages are on standard output, melvorin's on standard error.
    const fs::path messages = dir / "messages.txt", other = dir / "other.txt";
    const bool onStdout = which == 0;
    Timed tenth = runTimed(small.args, onStdout ? messages : other, onStdout ? other : messages);
    Timed full = runTimed(big.args, onStdout ? messages : other, onStdout ? other : messages);
    report(dir, big, full, tenth);
  }
  fs::remove_all(dir);
  return 0;
}
