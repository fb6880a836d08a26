// Placeholder replaced below.
#include <benchmark/benchmark.h>
static void Nothing(benchmark::State& s) { for (auto _ : s) benchmark::DoNotOptimize(0); }
BENCHMARK(Nothing);
