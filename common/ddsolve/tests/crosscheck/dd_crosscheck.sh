#!/bin/sh
# Solves seeded deals (shaped ones with voids and long suits, then random
# ones) with ddsolve and with the double-dummy solver built into deal,
# and fails on any declarer and strain where they differ.  Exits 77
# (skipped) when deal is not installed.
#   dd_crosscheck.sh TOOL TCL WORKDIR [planted] [SEEDS...]
# With "planted", one card is moved in ddsolve's input of each seed's
# first deal, and the run passes only when that difference, and no
# other, is found.
TOOL=$1
TCL=$2
WORK=$3
shift 3
PLANTED=
if [ "$1" = planted ]; then
  PLANTED=planted
  shift
fi
SEEDS=${*:-"1"}

# Debian puts deal in /usr/games, which not every PATH holds.
DEAL=$(command -v deal || true)
[ -z "$DEAL" ] && [ -x /usr/games/deal ] && DEAL=/usr/games/deal
if [ -z "$DEAL" ]; then
  echo "skipped: deal is not installed (apt-get install deal)"
  exit 77
fi

status=0
mkdir -p "$WORK" || exit 1
for seed in $SEEDS; do
  deals="$WORK/deals$seed.txt"
  tables="$WORK/tables$seed.txt"
  "$TOOL" deals "$seed" "$deals" || exit 1
  # deal's solver runs on one thread: three runs share the deals.
  rm -f "$deals".part*
  split -n l/3 -d "$deals" "$deals".part || exit 1
  pids=
  for part in "$deals".part??; do
    DD_CROSSCHECK_DEALS="$part" "$DEAL" -i "$TCL" 1 >"$part.tables" 2>"$part.log" &
    pids="$pids $!"
  done
  failed=
  for pid in $pids; do
    wait "$pid" || failed=1
  done
  if [ -n "$failed" ]; then
    echo "seed $seed: deal failed:"
    cat "$deals".part??.log
    exit 1
  fi
  cat "$deals".part??.tables >"$tables" || exit 1
  "$TOOL" compare "$seed" "$tables" $PLANTED || status=1
done
exit $status
