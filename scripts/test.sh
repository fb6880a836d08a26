#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build, the
# sanitizer build, and a short smoke run of each fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/deps.sh"

jobs=$(nproc)
"$root/scripts/build.sh" default
ctest --preset default -j "$jobs"

"$root/scripts/build.sh" asan
ctest --preset asan -j "$jobs"

"$root/scripts/build.sh" fuzz
FUZZ_SECONDS=${FUZZ_SECONDS:-5} "$root/scripts/fuzz.sh"
echo "All tests passed."
