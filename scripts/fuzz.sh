#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for FUZZ_SECONDS (default 60)
# over a scratch copy of its committed seed corpus, FUZZ_JOBS targets at
# a time (default 1, at most 5: the machine is shared).  FUZZ_TARGETS
# (names separated by blanks) runs only those.  New crashes are left in
# build-fuzz/crashes/; minimise them and commit them under the target's
# corpus folder.  At the end every target's executions, coverage and
# corpus size are printed.  FUZZ_SEED fixes the fuzzer's random seed, so
# a short run (the test script's) explores the same inputs every time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
seed_option=()
[ -n "${FUZZ_SEED:-}" ] && seed_option=(-seed="$FUZZ_SEED")
[ "$jobs" -ge 1 ] 2>/dev/null || jobs=1
[ "$jobs" -le 5 ] || jobs=5
build="$root/build-fuzz"
bindir="$build/fuzz"
[ -d "$bindir" ] || { echo "no fuzz build: run scripts/build.sh fuzz" >&2; exit 1; }

# A library without coverage counters leaves the fuzzer blind inside it.
"$root/scripts/fuzz_check_instrumented.sh" "$build"

mkdir -p "$build/crashes"
targets=()
for bin in "$bindir"/*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then continue; fi
  targets+=("$name")
done

run_one() {
  local name=$1 bin="$bindir/$1"
  local corpus work="$build/corpus-work/$name"
  corpus=$(find "$root" -path "$root/build*" -prune -o -type d -path "*/fuzz/corpus/$name" -print | head -1)
  rm -rf "$work"; mkdir -p "$work"
  [ -n "$corpus" ] && cp -r "$corpus"/. "$work"/
  # Each target runs in a scratch folder of its own: a harness that saves
  # files (the designer's) must not litter the source tree.
  local here="$build/fuzz-cwd/$name"
  rm -rf "$here"; mkdir -p "$here"
  if (cd "$here" && "$bin" "${seed_option[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/crashes/$name-" "$work") >"$build/$name.log" 2>&1; then
    echo ok >"$build/$name.status"
  else
    echo failed >"$build/$name.status"
  fi
}

running=0
for name in "${targets[@]}"; do
  echo "== $name for ${seconds}s"
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-26s %12s %8s %8s %s\n' target executions cov corpus result
for name in "${targets[@]}"; do
  log="$build/$name.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # The last status line of the run: "#N ... cov: C ft: F corp: K/..."
  last=$(grep -E '^#[0-9]+' "$log" | grep ' cov: ' | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  result=$(cat "$build/$name.status" 2>/dev/null || echo failed)
  printf '%-26s %12s %8s %8s %s\n' "$name" "${execs:-?}" "${cov:-?}" "${corp:-?}" "$result"
  if [ "$result" != ok ]; then
    echo "FUZZ FAILURE in $name: see $log" >&2
    tail -30 "$log" >&2
    status=1
  fi
done
exit $status
