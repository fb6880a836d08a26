// Timed runs of tessaron and melvorin (both modes) on a generated deal
// file against two floors for the bytes they move: cat copying a file the
// size of the larger of the input and what the program wrote (its output
// file plus its messages), and the same cat followed by an fsync of its
// copy (the programs make their output durable), and the floor of each
// mode itself, in this process: reading the program's input file and
// writing as many bytes as the program wrote, its output to a file made
// durable with one fsync and its messages to another file, in blocks of
// 1 MiB.  User and system time are shown for each run, to tell the
// program's own work from the kernel's.  Each figure is the best of three
// runs.  Peak memory is shown for the full size and a tenth of
// it, to show that it does not grow with the file.  Several folders of
// programs may be given (an older build beside the new one): each is run
// on the same files, its ratios to the same floors printed.
//
//   dealtools_bench [deals [BIN_FOLDER...]]     (default 1000000, this build's programs)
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
#include "text/whole_number.hpp"

namespace fs = std::filesystem;

namespace {

struct Timed {
  double seconds = 0;
  double user = 0, system = 0;  // CPU seconds
  long peakKiB = 0;
  int code = -1;
};

double cpuSeconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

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
    argv.reserve(copy.size() + 1);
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
  t.user = cpuSeconds(usage.ru_utime);
  t.system = cpuSeconds(usage.ru_stime);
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

constexpr int kRuns = 3;

// The best of kRuns runs (the peak memory of the last).
template <typename Run>
Timed best(Run run) {
  Timed b;
  b.seconds = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    Timed t = run();
    if (t.seconds < b.seconds) {
      b.seconds = t.seconds;
      b.user = t.user;
      b.system = t.system;
    }
    b.peakKiB = t.peakKiB;
    b.code = t.code;
  }
  return b;
}

struct Floors {
  double cat = 0, catFsync = 0;
};

// cat copying a file of the given size, and the same cat with an fsync of its copy after it.
Floors floorsFor(const fs::path& dir, uintmax_t bytes) {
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
  Floors floors;
  floors.cat = best([&] { return runTimed({"cat", filler.string()}, copy, dir / "cat.err"); }).seconds;
  floors.catFsync = best([&] {
                      auto start = std::chrono::steady_clock::now();
                      Timed t = runTimed({"cat", filler.string()}, copy, dir / "cat.err");
                      int fd = ::open(copy.c_str(), O_WRONLY);
                      if (fd < 0 || ::fsync(fd) != 0) t.code = -1;
                      if (fd >= 0) ::close(fd);
                      t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                      return t;
                    }).seconds;
  fs::remove(filler);
  fs::remove(copy);
  return floors;
}

// Writes bytes of block to fd in pieces of the block's size; false on a failed write.
bool writeBytes(int fd, uintmax_t bytes, const std::vector<char>& block) {
  for (uintmax_t left = bytes; left > 0;) {
    const size_t n = static_cast<size_t>(std::min<uintmax_t>(left, block.size()));
    if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) return false;
    left -= n;
  }
  return true;
}

// The floor of one mode, in this process: the input read to its end, the
// output's byte count written and fsynced once, the messages' written.
Timed readWriteFloor(const fs::path& dir, const std::string& input, uintmax_t outputBytes, uintmax_t messageBytes) {
  struct rusage before {
  }, after{};
  ::getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  std::vector<char> block(size_t(1) << 20, 'x');
  Timed t;
  t.code = 0;
  const int in = ::open(input.c_str(), O_RDONLY);
  for (ssize_t n = 1; in >= 0 && n > 0;) n = ::read(in, block.data(), block.size());
  if (in < 0 || ::close(in) != 0) t.code = -1;
  const fs::path output = dir / "floor.out", messages = dir / "floor.messages";
  const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || !writeBytes(out, outputBytes, block) || ::fsync(out) != 0) t.code = -1;
  if (out >= 0 && ::close(out) != 0) t.code = -1;
  const int msg = ::open(messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (msg < 0 || !writeBytes(msg, messageBytes, block)) t.code = -1;
  if (msg >= 0 && ::close(msg) != 0) t.code = -1;
  t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::getrusage(RUSAGE_SELF, &after);
  t.user = cpuSeconds(after.ru_utime) - cpuSeconds(before.ru_utime);
  t.system = cpuSeconds(after.ru_stime) - cpuSeconds(before.ru_stime);
  return t;
}

struct Case {
  const char* name;
  std::string input;
  std::vector<std::string> args;  // program (its name in a bin folder) and arguments
  const char* output;             // its output file, in the work folder
  bool messagesOnStdout;          // tessaron's; melvorin's go to standard error
};

// Runs the case's program from bin with its messages in messages.txt.
Timed runCase(const fs::path& dir, const std::string& bin, const Case& c) {
  std::vector<std::string> args = c.args;
  args[0] = bin + "/" + args[0];
  const fs::path messages = dir / "messages.txt", other = dir / "other.txt";
  return runTimed(args, c.messagesOnStdout ? messages : other, c.messagesOnStdout ? other : messages);
}

}  // namespace

int main(int argc, char** argv) {
  const long deals = argc > 1 ? static_cast<long>(text::wholeNumber(argv[1]).value_or(0)) : 1000000;
  if (deals < 10) {
    std::fprintf(stderr, "usage: dealtools_bench [deals >= 10 [BIN_FOLDER...]]\n");
    return 2;
  }
  std::vector<std::string> bins(argv + std::min(argc, 2), argv + argc);
  if (bins.empty()) bins.push_back(SUITE_BIN_DIR);
  char pattern[] = "/tmp/dealtools_bench_XXXXXX";
  if (!::mkdtemp(pattern)) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path dir = pattern;
  std::printf(
      "%ld deals (melvorin D writes only boards 1-99 of a file whose boards repeat, and melvorin R\n"
      "only its first 99 records: most of what they write is the report of every deal read)\n",
      deals);
  for (long n : {deals / 10, deals}) {
    writeDeals(dir / ("deals" + std::to_string(n) + ".roz"), dir / ("deals" + std::to_string(n) + ".dup"), n);
  }
  auto inputs = [&](long n, const char* ext) { return (dir / ("deals" + std::to_string(n) + ext)).string(); };
  for (int which = 0; which < 3; ++which) {
    auto make = [&](long n) {
      const std::string roz = inputs(n, ".roz"), dup = inputs(n, ".dup");
      switch (which) {
        case 0: return Case{"tessaron", roz, {"tessaron", roz, (dir / "out.txt").string()}, "out.txt", true};
        case 1: return Case{"melvorin D", roz, {"melvorin", "D", roz, (dir / "out.dup").string()}, "out.dup", false};
        default:
          return Case{
              "melvorin R", dup, {"melvorin", "R", dup, (dir / "out.roz").string(), "1", "99"}, "out.roz", false};
      }
    };
    const Case small = make(deals / 10), big = make(deals);
    // What the program moves: the output is the same for every build (checked below).
    runCase(dir, bins.front(), big);
    const uintmax_t outputBytes = sizeOr0(dir / big.output), messageBytes = sizeOr0(dir / "messages.txt");
    const uintmax_t written = outputBytes + messageBytes;
    const uintmax_t read = sizeOr0(big.input);
    const uintmax_t floorBytes = std::max(read, written);
    const Floors floors = floorsFor(dir, floorBytes);
    const Timed own = best([&] { return readWriteFloor(dir, big.input, outputBytes, messageBytes); });
    std::printf("%-10s read %6.1f MB, wrote %6.1f MB | floors on %6.1f MB: cat %6.3f s, cat + fsync %6.3f s\n",
                big.name, static_cast<double>(read) / 1e6, static_cast<double>(written) / 1e6,
                static_cast<double>(floorBytes) / 1e6, floors.cat, floors.catFsync);
    std::printf(
        "           read+write floor (read %.1f MB, write %.1f MB with one fsync, %.1f MB of messages): %6.3f s "
        "(user %.3f s, system %.3f s)%s\n",
        static_cast<double>(read) / 1e6, static_cast<double>(outputBytes) / 1e6,
        static_cast<double>(messageBytes) / 1e6, own.seconds, own.user, own.system, own.code == 0 ? "" : "  (failed!)");
    for (const std::string& bin : bins) {
      const Timed tenth = runCase(dir, bin, small);
      const Timed full = best([&] { return runCase(dir, bin, big); });
      const uintmax_t wrote = sizeOr0(dir / big.output) + sizeOr0(dir / "messages.txt");
      std::printf(
          "  %-40s exit %d  %6.3f s (user %.3f s, system %.3f s) | %5.2f x read+write floor | %5.2f x cat | %5.2f x "
          "cat + fsync | peak %6ld KiB (a tenth of the deals: %ld KiB)%s\n",
          bin.c_str(), full.code, full.seconds, full.user, full.system, full.seconds / own.seconds,
          full.seconds / floors.cat, full.seconds / floors.catFsync, full.peakKiB, tenth.peakKiB,
          wrote == written ? "" : "  (wrote a different number of bytes!)");
    }
  }
  fs::remove_all(dir);
  return 0;
}
