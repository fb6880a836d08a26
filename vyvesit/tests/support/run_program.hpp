#pragma once
// Runs a program of build/bin in a folder and collects its exit code,
// standard output and standard error.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scratch_round.hpp"

namespace vyvesit::testing {

struct RunResult {
  int code = -1;
  std::string out, err;
};

// fileSizeLimit (bytes, 0 for none) is the limit "ulimit -f" would set.
inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::filesystem::path& folder, rlim_t fileSizeLimit = 0) {
  const fs::path outFile = folder / ".stdout", errFile = folder / ".stderr";
  const std::string binary = std::string(SUITE_BIN_DIR) + "/" + program;
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    if (fileSizeLimit != 0) {
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    }
    int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  RunResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = readBytes(outFile);
  r.err = readBytes(errFile);
  fs::remove(outFile);
  fs::remove(errFile);
  return r;
}

}  // namespace vyvesit::testing
