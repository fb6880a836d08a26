#pragma once
// libdds, loaded at the first analysis rather than linked: the library
// sets itself up when it is loaded (solver memory for every core), which
// a program that never analyses a deal should not pay for.  The types
// and constants still come from its header.

#include <dds/dll.h>

#include <string>

namespace ddsolve::detail {

// The calls of libdds the solver makes.
struct SolverCalls {
  decltype(&::CalcAllTables) calcAllTables = nullptr;
  decltype(&::DealerPar) dealerPar = nullptr;
  decltype(&::ErrorMessage) errorMessage = nullptr;
  decltype(&::SetResources) setResources = nullptr;
  decltype(&::GetDDSInfo) getInfo = nullptr;
};

// The library's calls, loading it at the first call; null with error set
// (the library, the reason and the package to install) when it cannot be
// loaded or lacks one of the calls.  A failure is remembered: the loader
// does not search again.  The caller holds the solver's lock.
const SolverCalls* solverCalls(std::string& error);
// Whether the library is loaded; never loads it.
bool solverLibraryLoaded();
// Forgets the library (it stays mapped) and loads the named one next time.
void useSolverLibrary(const std::string& name);

}  // namespace ddsolve::detail
