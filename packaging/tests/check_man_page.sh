#!/bin/sh
# check_man_page.sh PAGE PROGRAM yes|no VERSION
# The man page of one program: it exists, names the package's version in
# its title line, has the sections a reader looks for (KEYS for an
# interactive program), a NAME line that whatis can read,
# and renders without a single message from man or groff, which are the
# checks lintian makes.  Exits 77 (skipped) when groff or man is missing
# and everything that could be checked without them is right.
set -u
page=$1
program=$2
interactive=$3
version=$4

if [ ! -f "$page" ]; then
  echo "$program has no man page: write $page"
  exit 1
fi
status=0
if ! grep -q "^\.TH .* \"bridge-suite $version\" " "$page"; then
  echo "$page: the .TH line does not name \"bridge-suite $version\""
  status=1
fi
sections="NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT EXAMPLES"
[ "$interactive" = yes ] && sections="$sections KEYS"
for section in $sections "EXIT STATUS"; do
  if ! grep -qx "\.SH \"*$section\"*" "$page"; then
    echo "$page: no $section section"
    status=1
  fi
done
if ! sed -n '/^\.SH NAME$/{n;p;}' "$page" | grep -q "^$program \\\\- ."; then
  echo "$page: the line after .SH NAME is not \"$program \\- summary\""
  status=1
fi
# Files written whole go to NAME.XXXXXX (common/fileio), not to NAME.tmp.
if grep -q '\.tmp\b' "$page"; then
  echo "$page: names a temporary .tmp; the programs write NAME.XXXXXX (a dot and six letters or digits)"
  status=1
fi

for tool in man groff lexgrog; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/deps.sh names its package): $page was not rendered"
    [ $status -eq 0 ] && exit 77
    exit $status
  fi
done
messages=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$messages" ]; then
  printf 'man --warnings on %s:\n%s\n' "$page" "$messages"
  status=1
fi
messages=$(LC_ALL=C.UTF-8 groff -k -man -ww -z -Tutf8 "$page" 2>&1)
if [ -n "$messages" ]; then
  printf 'groff -ww on %s:\n%s\n' "$page" "$messages"
  status=1
fi
if ! lexgrog "$page" >/dev/null 2>&1; then
  echo "lexgrog cannot read the whatis entry of $page"
  status=1
fi
exit $status
