#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build (and
# clang-tidy over the files the change touched), a plain
# Release build as a packager makes it, the sanitizer build, and a short
# smoke run of each fuzz target.  JOBS=N limits the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/deps.sh"

jobs=${JOBS:-$(nproc)}
"$root/scripts/build.sh" default
ctest --preset default -j "$jobs"
# clang-tidy over the C++ files the change touched (scripts/tidy.sh says
# which), with the default build's compile commands.
JOBS=$jobs "$root/scripts/tidy.sh"

# A packager's plain build: no presets, CMake's default generator and the
# Release flags (-O3), with warnings as errors so that no warning of the
# optimiser creeps in unseen.  Its tests build the Debian package, check
# it with lintian and run the programs from it.
release="$root/build-release"
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release -DSUITE_WERROR=ON >/dev/null
cmake --build "$release" -j "$jobs"
ctest --test-dir "$release" -j "$jobs" --output-on-failure

"$root/scripts/build.sh" asan
ctest --preset asan -j "$jobs"

"$root/scripts/build.sh" fuzz
# A smoke run: a fixed seed, so it tries the same inputs at every run
# and whether a change lands never depends on what the dice found
# (long runs: scripts/fuzz.sh).
FUZZ_SECONDS=${FUZZ_SECONDS:-5} FUZZ_SEED=${FUZZ_SEED:-1} "$root/scripts/fuzz.sh"
echo "All tests passed."
