// Figures for the largest movement the designer holds, 30 tables and 40
// rounds: generating, deriving and validating it, and making its
// movement file and both card files (in memory, and written to disk the
// way the menu writes them).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "talvo/cards.hpp"
#include "talvo/export.hpp"
#include "talvo/generate.hpp"
#include "talvo/movement.hpp"
#include "talvo/ui/file_dialog.hpp"
#include "talvo/validate.hpp"

using namespace talvo;

namespace {

// A Mitchell of 30 tables, 40 rounds and (by default) 40 sets of one board.
Movement shaped(int sets = kMaxSets) {
  Movement m = startUpMovement();
  m.exists = true;
  m.title = "Mitchell 30 stolu";
  setTableCount(m, kMaxTables);
  m.roundCount = kMaxRounds;
  m.setCount = static_cast<int16_t>(sets);
  m.boardsPerSet = 1;
  initBoardSets(m);
  clearSouthWest(m);
  return m;
}

Movement built(int sets = kMaxSets, int skipRound = 1) {
  Movement m = shaped(sets);
  m.skipRound = static_cast<int16_t>(skipRound);
  generateFirstRound(m, true);
  deriveRounds(m);
  validateMovement(m);
  return m;
}

void GenerateDeriveValidate(benchmark::State& state) {
  const Movement start = shaped();
  for (auto _ : state) {
    Movement m = start;
    generateFirstRound(m, true);
    deriveRounds(m);
    benchmark::DoNotOptimize(validateMovement(m));
  }
}
BENCHMARK(GenerateDeriveValidate)->Unit(benchmark::kMicrosecond);

// Validation of every seat: the same grid with its rounds cut to 29, so
// no error stops the check early.
void ValidateWholeGrid(benchmark::State& state) {
  Movement m = built();
  m.roundCount = 29;
  for (auto _ : state) benchmark::DoNotOptimize(validateMovement(m));
  state.counters["valid"] = m.valid;
}
BENCHMARK(ValidateWholeGrid)->Unit(benchmark::kMicrosecond);

void MovementFileText(benchmark::State& state) {
  const Movement m = built();
  size_t bytes = 0;
  for (auto _ : state) bytes = exportMovementText(m, static_cast<RowOrder>(state.range(0))).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(MovementFileText)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The general layout follows every pair and set into the next round; with
// 30 sets and a skip (no relay stand) every set is played in every round.
void TableCardsText(benchmark::State& state) {
  Movement m = state.range(0) ? built(kMaxTables, 16) : built();
  if (state.range(0)) m.descriptionType = DescriptionType::General;
  size_t bytes = 0;
  for (auto _ : state) bytes = makeTableCards(m, false).text.size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(TableCardsText)->Arg(0)->Arg(1)->ArgName("general")->Unit(benchmark::kMicrosecond);

void GuideCardsText(benchmark::State& state) {
  const Movement m = built();
  size_t bytes = 0;
  for (auto _ : state) bytes = makeGuideCards(m, 12).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(GuideCardsText)->Unit(benchmark::kMicrosecond);

// All three files made and written whole (temporary name, fsync, rename).
void ExportAndBothCardFilesToDisk(benchmark::State& state) {
  const Movement m = built();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("talvo-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  using talvo::ui::OpenMode;
  for (auto _ : state) {
    talvo::ui::writeTextFile({(dir / "STRIDANI.PNU").string(), OpenMode::Write, false},
                             exportMovementText(m, RowOrder::FromTop));
    talvo::ui::writeTextFile({(dir / "LISTKY.DAT").string(), OpenMode::Write, false}, makeTableCards(m, true).text);
    talvo::ui::writeTextFile({(dir / "KAM.DAT").string(), OpenMode::Write, false}, makeGuideCards(m, 3));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(ExportAndBothCardFilesToDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
