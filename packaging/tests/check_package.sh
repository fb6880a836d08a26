#!/bin/sh
# check_package.sh SCRATCH VERSION INTERACTIVE_PROGRAMS PROGRAM...
# What the unpacked package must hold: every program, its man page, the
# documentation and copyright, files owned by root, nothing outside /usr,
# and the run-time dependencies of the programs' shared libraries.
set -u
scratch=$1
version=$2
interactive=$3
shift 3
root=$scratch/root
doc=$root/usr/share/doc/bridge-suite
status=0
fail() {
  echo "$*"
  status=1
}

for program in "$@"; do
  [ -x "$root/usr/bin/$program" ] || fail "no executable usr/bin/$program"
  [ -f "$root/usr/share/man/man1/$program.1.gz" ] || fail "no man page usr/share/man/man1/$program.1.gz"
done
for file in copyright changelog.gz README.md examples/demo/DEMO.LIS examples/demo/JMENA.TXT examples/demo/REZUDID.CFG; do
  [ -f "$doc/$file" ] || fail "no usr/share/doc/bridge-suite/$file"
done
outside=$(find "$root" -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] && [ -d "$root/usr" ] || fail "files outside /usr: $outside"
# Every entry of the archive belongs to root.
not_root=$(awk '$2 != "root/root"' "$scratch/contents")
[ -z "$not_root" ] || fail "entries not owned by root/root:
$not_root"

field() { sed -n "s/^$1: //p" "$scratch/control"; }
[ "$(field Package)" = bridge-suite ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
# The changelog's newest entry is this version.
zcat "$doc/changelog.gz" 2>/dev/null | head -1 | grep -q "^bridge-suite ($version) " ||
  fail "the newest entry of packaging/changelog is not bridge-suite ($version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
needed="libc6 libstdc++6"
[ -n "$interactive" ] && needed="$needed libncursesw6"
for library in $needed; do
  echo "$depends" | grep -q "\\b$library\\b" || fail "Depends ($depends) lacks $library"
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# A synopsis and a long description below it.
[ -n "$(field Description)" ] || fail "no Description synopsis"
[ "$(sed -n '/^Description:/,$p' "$scratch/control" | wc -l)" -gt 3 ] || fail "no long description"

[ $status -eq 0 ] && echo "the package holds: $* with man pages, documentation and copyright; Depends: $depends"
exit $status
