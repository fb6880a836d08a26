#include "vyvesit_cli/main.hpp"

#include <ctime>
#include <iostream>

#include "fileio/fileio.hpp"
#include "vyvesit_cli/run.hpp"

namespace vyvesit {

int runMain(int argc, char** argv) {
  // A file-size limit is a failed write, told like a full disk; a signal
  // to end leaves no temporary behind.
  fileio::ignoreFileSizeSignal();
  fileio::removeTemporariesOnSignals();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const Date today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  int rc = runVyvesit({argv + 1, argv + argc}, today, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout && rc == kExitWritten) rc = kExitUsage;
  return rc;
}

}  // namespace vyvesit
