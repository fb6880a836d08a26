#!/bin/sh
# run_lintian.sh SCRATCH
# lintian on the package: any error fails; warnings are shown.  Exits 77
# (skipped) when lintian is not installed.
set -u
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed (scripts/deps.sh names it): the package was not checked"
  exit 77
fi
lintian --fail-on error --display-level '>=info' "$1/package.deb"
status=$?
[ $status -eq 0 ] && echo "lintian: no error"
exit $status
