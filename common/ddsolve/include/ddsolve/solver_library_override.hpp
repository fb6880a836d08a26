#pragma once
// For tests only: which shared library the solver loads.  The programs
// always load the library of the suite's Debian dependency.

#include <string>

namespace ddsolve::testing {

// The solver loads the named library at its next use; one loaded before
// stays mapped but is no longer called.
void useSolverLibrary(const std::string& name);
// The library the programs load (its soname).
std::string programsSolverLibrary();

// Points the solver at another library for one test's lifetime.
class SolverLibraryOverride {
 public:
  explicit SolverLibraryOverride(const std::string& name) { useSolverLibrary(name); }
  ~SolverLibraryOverride() { useSolverLibrary(programsSolverLibrary()); }
  SolverLibraryOverride(const SolverLibraryOverride&) = delete;
  SolverLibraryOverride& operator=(const SolverLibraryOverride&) = delete;
};

}  // namespace ddsolve::testing
