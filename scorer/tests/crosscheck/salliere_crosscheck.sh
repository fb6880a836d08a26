#!/bin/sh
# Scores seeded random pairs events with salliere and with our
# matchpointing and compares every board's matchpoints and every pair's
# total.  Exits 77 (skipped) when salliere or a Java runtime is missing.
#   salliere_crosscheck.sh TOOL WORKDIR [SEEDS...]
TOOL=$1
WORK=$2
shift 2
SEEDS=${*:-"1 2 3 4 5 6 7 8 9 10 11 12"}

if ! command -v java >/dev/null 2>&1; then
  echo "skipped: no Java runtime (apt-get install salliere pulls one in)"
  exit 77
fi
JAR=$(ls /usr/share/salliere/*.jar 2>/dev/null | head -n 1)
if [ -z "$JAR" ] && command -v dpkg >/dev/null 2>&1; then
  JAR=$(dpkg -L salliere 2>/dev/null | grep '\.jar$' | head -n 1)
fi
if [ -z "$JAR" ]; then
  echo "skipped: salliere is not installed (apt-get install salliere)"
  exit 77
fi

status=0
for seed in $SEEDS; do
  dir="$WORK/seed$seed"
  rm -rf "$dir" && mkdir -p "$dir" || exit 1
  "$TOOL" make "$seed" "$dir" || exit 1
  if ! java -jar "$JAR" verify score matchpoint total -- "$dir/boards.csv" "$dir/names.csv" >"$dir/salliere.log" 2>&1; then
    echo "seed $seed: salliere failed:"
    cat "$dir/salliere.log"
    exit 1
  fi
  printf 'seed %s: ' "$seed"
  "$TOOL" compare "$seed" "$dir" || status=1
done
exit $status
