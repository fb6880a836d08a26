#!/usr/bin/env bash
# Builds the suite and prints every benchmark's figures.  Nothing here is
# a pass/fail check: the figures are for reading.  BEFORE=<another build
# folder> runs that build's programs beside this one's where a benchmark
# drives the real programs (the results road, the deal tools).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" default >/dev/null
bench="$root/build/bench"
bin="$root/build/bin"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$root"/examples/demo/* "$scratch"/

echo "== real programs in an 80x25 pseudo-terminal"
# rezudid: to the round question, then Enter to the main menu; Esc, A ends.
"$bench/terminal_start_bench" 20 "$scratch" "Cislo kola" "" $'\r|\x1b|a' "$bin/rezudid" DEMO.LIS
# talvo: to its main menu; K (Konec) ends.
"$bench/terminal_start_bench" 20 "$scratch" "ytvoreni" "" "k" "$bin/talvo"

echo "== results_road_bench (the \"Vysledky\" road of the largest round, salliere beside it)"
"$bench/results_road_bench" 10 ${BEFORE:+"$BEFORE/bin/rezudid"} "$bin/rezudid"

for b in scorer_bench movement_bench entry_bench scoring_bench talvo_bench talvo_movement_bench description_bench \
         publish_bench publish_cache_bench; do
  echo "== $b"
  "$bench/$b"
done
echo "== dealtools_bench (${DEALS:-1000000} deals)"
"$bench/dealtools_bench" "${DEALS:-1000000}" ${BEFORE:+"$BEFORE/bin"} "$bin"
