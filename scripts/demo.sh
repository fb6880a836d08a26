#!/usr/bin/env bash
# Builds the suite and starts the scorer on a copy of the demo tournament,
# so the shipped files never change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" default
run="$root/demo-run"
rm -rf "$run"
mkdir -p "$run"
cp "$root"/examples/demo/* "$run"/
cd "$run"
echo "Demo tournament copied to $run; printouts go to $run/TISK.TXT"
exec "$root/build/bin/rezudid" DEMO.LIS
