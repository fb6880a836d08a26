#!/bin/sh
# check_package.sh SCRATCH SOURCE VERSION INTERACTIVE_PROGRAMS PROGRAM...
# What the unpacked package must hold: every program, hardened, its man
# page, the documentation and copyright, the ready movements of the source
# tree as they are, files owned by root, nothing outside /usr, and the
# run-time dependencies of the programs' shared libraries.
set -u
scratch=$1
source=$2
version=$3
interactive=$4
shift 4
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
for file in copyright changelog.gz README.md README.Debian examples/demo/DEMO.LIS examples/demo/JMENA.TXT \
  examples/demo/REZUDID.CFG; do
  [ -f "$doc/$file" ] || fail "no usr/share/doc/bridge-suite/$file"
done
# The ready movements, every file byte for byte (none compressed), and no other.
movements=0
for file in "$source"/examples/movements/*; do
  name=$(basename "$file")
  cmp -s "$file" "$doc/examples/movements/$name" || fail "usr/share/doc/bridge-suite/examples/movements/$name is not examples/movements/$name"
  movements=$((movements + 1))
done
[ "$(ls "$doc/examples/movements" | wc -l)" -eq "$movements" ] ||
  fail "usr/share/doc/bridge-suite/examples/movements holds other files than examples/movements: $(ls "$doc/examples/movements")"
ls "$doc/examples/movements" | grep -q '\.MDF$' || fail "no .MDF file in usr/share/doc/bridge-suite/examples/movements"
# Hardened as Debian builds its packages: full RELRO, immediate binding,
# stack protector and fortified functions, no compiler notes (.comment).
if command -v readelf >/dev/null 2>&1; then
  for program in "$@"; do
    binary=$root/usr/bin/$program
    readelf -SW "$binary" | grep -q ' \.comment ' && fail "usr/bin/$program has a .comment section"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "usr/bin/$program has no read-only relocations (GNU_RELRO)"
    readelf -dW "$binary" | grep -q 'BIND_NOW' || fail "usr/bin/$program is not linked with -z now"
    readelf --dyn-syms -W "$binary" | grep -q '__stack_chk_fail' || fail "usr/bin/$program has no stack protector"
    readelf --dyn-syms -W "$binary" | grep -q '_chk@' || fail "usr/bin/$program calls no fortified function"
  done
else
  echo "readelf is not installed (package binutils): the hardening of the programs was not checked"
fi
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
# tessaron --dd and vyvesit load the double-dummy solver at run time.
case " $* " in *" tessaron "* | *" vyvesit "*) needed="$needed libdds0" ;; esac
for library in $needed; do
  echo "$depends" | grep -q "\\b$library\\b" || fail "Depends ($depends) lacks $library"
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# A synopsis and a long description below it.
[ -n "$(field Description)" ] || fail "no Description synopsis"
[ "$(sed -n '/^Description:/,$p' "$scratch/control" | wc -l)" -gt 3 ] || fail "no long description"

[ $status -eq 0 ] && echo "the package holds: $* with man pages, documentation and copyright; Depends: $depends"
exit $status
