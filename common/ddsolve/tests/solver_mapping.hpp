#pragma once
// Whether this process has the solver library mapped, as the kernel
// sees it: a program that never analyses a deal must not have it.

#include <fstream>
#include <string>

namespace ddsolve::testing {

inline bool solverLibraryMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("/libdds.so") != std::string::npos) return true;
  return false;
}

}  // namespace ddsolve::testing

#include <cstdio>

namespace ddsolve::testing {

// The shared libraries the dynamic loader maps when it starts the
// program (its trace mode: the program itself does not run).
inline std::string librariesLoadedAtStart(const std::string& program) {
  std::string listing;
  if (FILE* p = ::popen(("LD_TRACE_LOADED_OBJECTS=1 '" + program + "' 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) listing.append(buffer, n);
    ::pclose(p);
  }
  return listing;
}

}  // namespace ddsolve::testing
