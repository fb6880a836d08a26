// Figures for the designer's screens: how long the program takes from its
// start to the first drawn screen, and how long one keystroke takes from
// the key to the redrawn list window.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "talvo/ui/designer.hpp"
#include "talvo/ui/run_window.hpp"
#include "talvo/ui/screens.hpp"

using namespace talvo::ui;

namespace {

// Start-up: window table, header, hint and the main menu drawn and shown;
// the empty script ends the program at its first key wait.
void StartToFirstScreen(benchmark::State& state) {
  for (auto _ : state) {
    console::HeadlessBackend backend;
    console::Console con(backend);
    try {
      runTalvo(con);
    } catch (const console::Terminated&) {
    }
    benchmark::DoNotOptimize(backend.shown());
  }
}
BENCHMARK(StartToFirstScreen)->Unit(benchmark::kMicrosecond);

std::string listText(int lines) {
  std::string s;
  for (int i = 1; i <= lines; ++i) {
    std::string line = "MOVE" + std::to_string(i) + ".MDF  Mitchell " + std::to_string(i) + " stolu";
    line.resize(77, ' ');
    s += line + "\r";
  }
  return s;
}

// Up and down through a 30-line list in its 14-row view, so many keys
// scroll the whole view and the rest redraw two rows.
void ListKeystrokeToRedraw(benchmark::State& state) {
  const int rounds = 20;
  std::string script;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < 29; ++i) script += "<Down>";
    for (int i = 0; i < 29; ++i) script += "<Up>";
  }
  script += "<Esc>";
  const int keys = rounds * 58 + 1;
  const std::string text = listText(30);
  for (auto _ : state) {
    state.PauseTiming();
    console::HeadlessBackend backend(script);
    console::Console con(backend);
    WindowToolkit tk(con);
    initWindowTable(tk);
    tk.clearWindowText(win::List);
    for (char c : text) tk.writeWindowChar(win::List, static_cast<uint8_t>(c));
    state.ResumeTiming();
    benchmark::DoNotOptimize(runWindow(tk, win::List));
  }
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(keys) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ListKeystrokeToRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
