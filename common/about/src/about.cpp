/*
 * Answers a sole --help or --version by writing a text to a descriptor and returning an exit code.
 * infoOption classifies the arguments, answerInfoOption picks the text and answer writes it; with
 * other arguments nothing is written and the caller gets nullopt.
 */
#include "about/about.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "about/version.hpp"

namespace about {

InfoOption infoOption(const std::vector<std::string>& args) {
  if (args.size() != 1) return InfoOption::kNone;
  if (args[0] == "--help") return InfoOption::kHelp;
  if (args[0] == "--version") return InfoOption::kVersion;
  return InfoOption::kNone;
}

std::string_view packageVersion() { return kPackageVersion; }

std::string versionText(std::string_view program) {
  std::string out(program);
  out.append(" (").append(kPackageName).append(") ").append(kPackageVersion).append("\n");
  return out;
}

int answer(std::string_view program, std::string_view text, int fd) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is set only when write returns -1. A return of 0 makes no progress and could repeat
      // forever, so it is reported as EIO.
      const int error = n < 0 ? errno : EIO;
      std::fprintf(stderr, "%.*s: cannot write to standard output: %s\n", static_cast<int>(program.size()),
                   program.data(), std::strerror(error));
      return 1;
    }
    // write may take only part of the text; the loop goes on with the rest.
    text.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

std::optional<int> answerInfoOption(const std::vector<std::string>& args, std::string_view program,
                                    std::string_view help, int fd) {
  switch (infoOption(args)) {
    case InfoOption::kHelp: return answer(program, help, fd);
    case InfoOption::kVersion: return answer(program, versionText(program), fd);
    case InfoOption::kNone: break;
  }
  return std::nullopt;
}

}  // namespace about
