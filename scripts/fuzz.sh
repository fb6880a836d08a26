#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for FUZZ_SECONDS (default 60)
# over a scratch copy of its committed seed corpus.  New crashes are left
# in build-fuzz/crashes/; minimise them and commit them under the
# target's corpus folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
bindir="$root/build-fuzz/fuzz"
[ -d "$bindir" ] || { echo "no fuzz build: run scripts/build.sh fuzz" >&2; exit 1; }
mkdir -p "$root/build-fuzz/crashes"
status=0
for bin in "$bindir"/*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  corpus=$(find "$root" -path "$root/build*" -prune -o -type d -path "*/fuzz/corpus/$name" -print | head -1)
  work="$root/build-fuzz/corpus-work/$name"
  rm -rf "$work"; mkdir -p "$work"
  [ -n "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "== $name for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$root/build-fuzz/crashes/$name-" "$work" >"$root/build-fuzz/$name.log" 2>&1; then
    echo "FUZZ FAILURE in $name: see $root/build-fuzz/$name.log" >&2
    tail -30 "$root/build-fuzz/$name.log" >&2
    status=1
  fi
done
exit $status
