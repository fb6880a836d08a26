#!/usr/bin/env bash
# Builds the suite and prints every benchmark's figures.  Nothing here is
# a pass/fail check: the figures are for reading.
#
# Before and after in one run: BEFORE=<another build folder> runs that
# build's programs beside this one's where a benchmark drives the real
# programs (the results road, the deal tools); BEFORE_COMMIT=<commit>
# builds that commit in a scratch worktree for it, and also builds this
# tree's in-process scoring benchmarks against that commit's code,
# so that each of them is run old and new in turn.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" default >/dev/null
bench="$root/build/bench"
bin="$root/build/bin"
scratch=$(mktemp -d)
old_tree=""
cleanup() {
  rm -rf "$scratch"
  if [ -n "$old_tree" ]; then git -C "$root" worktree remove --force "$old_tree" >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT
cp "$root"/examples/demo/* "$scratch"/

old_bench=""
if [ -n "${BEFORE_COMMIT:-}" ]; then
  old_tree="$scratch/before"
  git -C "$root" worktree add --detach "$old_tree" "$BEFORE_COMMIT" >/dev/null
  # This tree's benchmark sources over the old code: the same measurement of both.
  cp "$root"/scorer/bench/{scoring_bench.cpp,movement_bench.cpp,scorer_bench.cpp,largest_round.hpp} "$old_tree/scorer/bench/"
  cmake -S "$old_tree" -B "$old_tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O3 -g -DNDEBUG" -DSUITE_TESTS=OFF >/dev/null
  cmake --build "$old_tree/build" ${JOBS:+-j "$JOBS"} --target rezudid talvo tessaron melvorin obrat vyvesit \
    scorer_bench entry_bench scoring_bench movement_bench >/dev/null
  BEFORE="$old_tree/build"
  old_bench="$old_tree/build/bench"
  echo "== before: $(git -C "$root" log -1 --format='%h %s' "$BEFORE_COMMIT" | cut -c1-70)"
fi

echo "== real programs in an 80x25 pseudo-terminal"
for b in ${BEFORE:+"$BEFORE/bin"} "$bin"; do
  # rezudid: to the round question, then Enter to the main menu; Esc, A ends.
  "$bench/terminal_start_bench" 20 "$scratch" "Cislo kola" "" $'\r|\x1b|a' "$b/rezudid" DEMO.LIS
  # talvo: to its main menu; K (Konec) ends.
  "$bench/terminal_start_bench" 20 "$scratch" "ytvoreni" "" "k" "$b/talvo"
done

echo "== results_road_bench (the \"Vysledky\" road of the largest round, salliere beside it)"
"$bench/results_road_bench" 5 ${BEFORE:+"$BEFORE/bin/rezudid"} "$bin/rezudid"

for b in scorer_bench movement_bench entry_bench scoring_bench talvo_bench talvo_movement_bench description_bench \
         publish_bench publish_cache_bench; do
  if [ -n "$old_bench" ] && [ -x "$old_bench/$b" ] && [ -f "$root/scorer/bench/${b}.cpp" ]; then
    echo "== $b (before)"
    "$old_bench/$b" || echo "== $b (before) failed"
    echo "== $b (after)"
  else
    echo "== $b"
  fi
  "$bench/$b" || echo "== $b failed"
done
echo "== dealtools_bench (${DEALS:-1000000} deals)"
"$bench/dealtools_bench" "${DEALS:-1000000}" ${BEFORE:+"$BEFORE/bin"} "$bin"
