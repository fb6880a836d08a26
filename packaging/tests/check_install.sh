#!/bin/sh
# check_install.sh CMAKE BUILD_DIR SCRATCH CONFIGURED_PREFIX PROGRAM...
# cmake --install honours --prefix and DESTDIR: both put every program in
# bin/, its man page in share/man/man1/ and README, copyright and the
# examples in share/doc/bridge-suite/, and nothing anywhere else.
set -u
cmake=$1
build=$2
scratch=$3
configured=$4
shift 4
status=0
fail() {
  echo "$*"
  status=1
}
check_tree() {
  tree=$1
  shift
  for program in "$@"; do
    [ -x "$tree/bin/$program" ] || fail "no executable $tree/bin/$program"
    [ -f "$tree/share/man/man1/$program.1.gz" ] || fail "no man page $tree/share/man/man1/$program.1.gz"
  done
  for file in README.md README.Debian copyright examples/demo/DEMO.LIS examples/movements/README.md; do
    [ -f "$tree/share/doc/bridge-suite/$file" ] || fail "no $tree/share/doc/bridge-suite/$file"
  done
  for program in "$@"; do
    readelf -SW "$tree/bin/$program" 2>/dev/null | grep -q ' \.comment ' && fail "$tree/bin/$program has a .comment section"
  done
  stray=$(find "$tree" -mindepth 1 -maxdepth 1 ! -name bin ! -name share)
  [ -z "$stray" ] || fail "installed outside bin and share: $stray"
}

rm -rf "$scratch"
mkdir -p "$scratch"
if ! "$cmake" --install "$build" --prefix "$scratch/prefix" >"$scratch/prefix.log" 2>&1; then
  cat "$scratch/prefix.log"
  fail "cmake --install --prefix failed"
fi
check_tree "$scratch/prefix" "$@"

if ! DESTDIR="$scratch/destdir" "$cmake" --install "$build" >"$scratch/destdir.log" 2>&1; then
  cat "$scratch/destdir.log"
  fail "DESTDIR=... cmake --install failed"
fi
check_tree "$scratch/destdir$configured" "$@"
stray=$(find "$scratch/destdir" -type f | grep -v "^$scratch/destdir$configured/")
[ -z "$stray" ] || fail "DESTDIR install outside $configured: $stray"

[ $status -eq 0 ] && echo "cmake --install with --prefix and with DESTDIR put $* where they belong"
exit $status
