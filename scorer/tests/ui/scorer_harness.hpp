#pragma once
// Runs the scorer in-process on the headless backend inside a scratch
// folder, collecting every screen it waited on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer::testing {

struct ScratchFolder {
  std::filesystem::path dir;
  std::filesystem::path old;
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("scorer_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(old);
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }
};

struct ScorerRun {
  int code = -1;
  bool scriptEnded = false;          // the keys ran out before the program ended
  std::vector<std::string> screens;  // every screen shown at a key wait
  std::string last;                  // the final screen
  bool sawText(const std::string& s) const {
    for (const auto& sc : screens)
      if (sc.find(s) != std::string::npos) return true;
    return last.find(s) != std::string::npos;
  }
};

// Runs the scorer on a backend whose key wait hook the caller has set up
// (the hook should record the screens into run.screens).
// clock: the time the program sees (the system clock when null);
// prepare: called on the program before it runs.
inline void runScorerOn(console::HeadlessBackend& backend, const std::vector<std::string>& args, ScorerRun& run,
                        const console::Clock* clock = nullptr, const std::function<void(Scorer&)>& prepare = {}) {
  console::Console con(backend, clock);
  Scorer app(con);
  if (prepare) prepare(app);
  try {
    run.code = app.run(args);
  } catch (const console::Terminated& t) {
    run.scriptEnded = t.signal == 0;
    run.code = t.exitCode();
  } catch (const console::ProgramExit& e) {
    run.code = e.code;
  }
  con.present();
  run.last = backend.text();
}

inline ScorerRun runScorer(std::string_view keys, const std::vector<std::string>& args = {},
                           const console::Clock* clock = nullptr) {
  console::HeadlessBackend backend(keys);
  ScorerRun run;
  backend.onKeyWait([&](const console::HeadlessBackend& b) { run.screens.push_back(b.text()); });
  runScorerOn(backend, args, run, clock);
  return run;
}

}  // namespace scorer::testing
