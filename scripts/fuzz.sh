#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for FUZZ_SECONDS (default 60)
# over a scratch copy of its committed seed corpus, FUZZ_JOBS targets at
# a time (default 1, at most 5: the machine is shared).  FUZZ_TARGETS
# (names separated by blanks) runs only those.  New crashes are left in
# build-fuzz/crashes/; minimise them and commit them under the target's
# corpus folder.  At the end every target's executions, coverage and
# corpus size are printed.  FUZZ_SEED fixes the fuzzer's random seed, so
# a short run (the test script's) explores the same inputs every time.
# A target with a dictionary beside its corpus (fuzz/corpus/NAME.dict:
# the words of its text format) runs twice, with and without it, on the
# same seed and for the same time, and both coverages are printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
# The two runs of a target with a dictionary need one seed: FUZZ_SEED,
# or one drawn here and printed.
seed=${FUZZ_SEED:-$(( (RANDOM << 15 | RANDOM) + 1 ))}
seed_option=(-seed="$seed")
echo "fuzz seed $seed"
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

corpus_of() {
  find "$root" -path "$root/build*" -prune -o -type d -path "*/fuzz/corpus/$1" -print | head -1
}

# run_one NAME [plain]: one run over a scratch copy of the corpus, with the
# target's dictionary unless "plain" is given; its log is NAME.log (with
# the dictionary, or when there is none) or NAME.plain.log.
run_one() {
  local name=$1 mode=${2:-} bin="$bindir/$1"
  local corpus key=$1 dict_option=()
  corpus=$(corpus_of "$name")
  if [ "$mode" = plain ]; then
    key=$name.plain
  elif [ -n "$corpus" ] && [ -f "$corpus.dict" ]; then
    dict_option=(-dict="$corpus.dict")
  fi
  local work="$build/corpus-work/$key"
  rm -rf "$work"; mkdir -p "$work"
  [ -n "$corpus" ] && cp -r "$corpus"/. "$work"/
  # Each target runs in a scratch folder of its own: a harness that saves
  # files (the designer's) must not litter the source tree.
  local here="$build/fuzz-cwd/$key"
  rm -rf "$here"; mkdir -p "$here"
  if (cd "$here" && "$bin" "${seed_option[@]}" "${dict_option[@]}" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" "$work") >"$build/$key.log" 2>&1; then
    echo ok >"$build/$key.status"
  else
    echo failed >"$build/$key.status"
  fi
}

# Every run to make: each target, and each one with a dictionary once more without it.
runs=()
for name in "${targets[@]}"; do
  runs+=("$name")
  rm -f "$build/$name.plain.status" "$build/$name.plain.log"
  corpus=$(corpus_of "$name")
  [ -n "$corpus" ] && [ -f "$corpus.dict" ] && runs+=("$name plain")
done

running=0
for run in "${runs[@]}"; do
  echo "== $run for ${seconds}s"
  # shellcheck disable=SC2086 # "name plain" is two words on purpose
  run_one $run &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

# stat_of LOG: "executions cov corpus" of a run's log ("?" where missing).
stat_of() {
  local log=$1 execs last cov corp
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # The last status line of the run: "#N ... cov: C ft: F corp: K/..."
  last=$(grep -E '^#[0-9]+' "$log" | grep ' cov: ' | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  echo "${execs:-?} ${cov:-?} ${corp:-?}"
}

status=0
printf '%-26s %12s %8s %8s %12s %s\n' target executions cov corpus "cov no dict" result
for name in "${targets[@]}"; do
  read -r execs cov corp <<<"$(stat_of "$build/$name.log")"
  plain=-
  result=$(cat "$build/$name.status" 2>/dev/null || echo failed)
  if [ -f "$build/$name.plain.status" ]; then
    read -r _ plain _ <<<"$(stat_of "$build/$name.plain.log")"
    [ "$(cat "$build/$name.plain.status")" = ok ] || result=failed
  fi
  printf '%-26s %12s %8s %8s %12s %s\n' "$name" "$execs" "$cov" "$corp" "$plain" "$result"
  if [ "$result" != ok ]; then
    for log in "$build/$name.log" "$build/$name.plain.log"; do
      [ -f "$log" ] || continue
      echo "FUZZ FAILURE in $name: see $log" >&2
      tail -30 "$log" >&2
    done
    status=1
  fi
done
exit $status
