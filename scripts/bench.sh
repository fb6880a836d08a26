#!/usr/bin/env bash
# Builds the suite and prints every benchmark's figures.  Nothing here is
# a pass/fail check: the figures are for reading.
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

for b in scorer_bench movement_bench entry_bench scoring_bench talvo_bench talvo_movement_bench description_bench \
         publish_bench; do
  echo "== $b"
  "$bench/$b"
done
echo "== dealtools_bench (${DEALS:-1000000} deals)"
"$bench/dealtools_bench" "${DEALS:-1000000}"
