#pragma once
// The real stolek binary run in a scratch folder, its output in a file;
// started() waits (bounded) for the line that names its port.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace stolek::testing {

class StolekProcess {
 public:
  StolekProcess(const std::string& dir, std::vector<std::string> args) : dir_(dir) {
    out_ = dir + "/stolek.out";
    err_ = dir + "/stolek.err";
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      int o = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(o, 1);
      ::dup2(e, 2);
      std::vector<char*> argv;
      std::string bin = std::string(SUITE_BIN_DIR) + "/stolek";
      argv.push_back(bin.data());
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(bin.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~StolekProcess() { stop(SIGTERM); }

  // The port once it serves (0 when it ended or took longer than 10 s).
  uint16_t started() {
    for (int i = 0; i < 1000; ++i) {
      std::string text = output();
      auto at = text.find("(port ");
      if (at != std::string::npos && text.find(')', at) != std::string::npos)
        return static_cast<uint16_t>(std::stoi(text.substr(at + 6)));
      if (exited()) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }
  bool exited() {
    if (pid_ <= 0) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      pid_ = -1;
      return true;
    }
    return false;
  }
  // Waits (bounded) for it to end; its exit code, or -1.
  int exitCode() {
    for (int i = 0; i < 1000 && !exited(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return pid_ < 0 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  void stop(int sig) {
    if (pid_ <= 0) return;
    ::kill(pid_, sig);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    status_ = status;
    pid_ = -1;
  }
  pid_t pid() const { return pid_; }
  std::string output() const { return slurp(out_); }
  std::string errors() const { return slurp(err_); }

 private:
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir_, out_, err_;
  pid_t pid_ = -1;
  int status_ = 0;
};

}  // namespace stolek::testing
