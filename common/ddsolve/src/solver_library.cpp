#include "solver_library.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

// The leak check of a sanitizer build, when there is one.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime's own name for it
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace ddsolve::detail {

namespace {

// libdds frees its solver memory in its own exit code.  Linked, that code
// runs before the library's static objects are destroyed; loaded at run
// time, after them, and the exit of every program that analysed a deal
// would crash.  So a process that loaded the library ends once the exit
// handlers registered after the loading have run, before the library's
// own: the output is flushed and the exit status kept.
void endBeforeTheSolversExitCode(int status, void*) {
  std::cout.flush();
  std::clog.flush();
  std::fflush(nullptr);
  if (__lsan_do_leak_check != nullptr) __lsan_do_leak_check();
  std::_Exit(status);
}

void endBeforeTheSolversExitCodeOnce() {
  static const bool registered = ::on_exit(endBeforeTheSolversExitCode, nullptr) == 0;
  (void)registered;
}

struct Loader {
  std::string name = DDS_SONAME;
  bool tried = false;
  SolverCalls calls;
  std::string error;  // why the library cannot be used, once tried
};

Loader& loader() {
  static Loader l;
  return l;
}

template <typename Call>
bool find(void* library, const char* symbol, Call& call) {
  void* address = ::dlsym(library, symbol);
  if (address == nullptr) return false;
  call = reinterpret_cast<Call>(address);
  return true;
}

// The error text, or "" when every call was found.
std::string load(const std::string& name, SolverCalls& calls) {
  void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = ::dlerror();
    return "Can't load the double-dummy solver " + name +
           " (install the package " DDS_PACKAGE "): " + (reason != nullptr ? reason : "unknown reason");
  }
  SolverCalls found;
  const struct {
    const char* symbol;
    bool ok;
  } lookups[] = {
      {"CalcAllTables", find(library, "CalcAllTables", found.calcAllTables)},
      {"DealerPar", find(library, "DealerPar", found.dealerPar)},
      {"ErrorMessage", find(library, "ErrorMessage", found.errorMessage)},
      {"SetResources", find(library, "SetResources", found.setResources)},
      {"GetDDSInfo", find(library, "GetDDSInfo", found.getInfo)},
  };
  for (const auto& l : lookups)
    if (!l.ok)
      // Left loaded: unloading a library that may have started its
      // threads is not safe, and the program goes on without it.
      return "Can't use the double-dummy solver " + name + ": it has no " + l.symbol +
             " (install the package " DDS_PACKAGE ")";
  endBeforeTheSolversExitCodeOnce();
  calls = found;
  return "";
}

}  // namespace

const SolverCalls* solverCalls(std::string& error) {
  Loader& l = loader();
  if (!l.tried) {
    l.tried = true;
    l.error = load(l.name, l.calls);
  }
  error = l.error;
  return l.error.empty() ? &l.calls : nullptr;
}

bool solverLibraryLoaded() {
  const Loader& l = loader();
  return l.tried && l.error.empty();
}

void useSolverLibrary(const std::string& name) {
  Loader& l = loader();
  l = Loader{};
  l.name = name;
}

}  // namespace ddsolve::detail
