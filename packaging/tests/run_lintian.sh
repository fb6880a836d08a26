#!/bin/sh
# run_lintian.sh SCRATCH
# lintian on the package with every tag class shown (info, pedantic and
# experimental too): any tag fails, save those overridden with a reason in
# the package (usr/share/lintian/overrides/bridge-suite).  Exits 77
# (skipped) when lintian is not installed.
set -u
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed (scripts/deps.sh names it): the package was not checked"
  exit 77
fi
lintian -I -E --pedantic --fail-on error,warning,info,pedantic,experimental "$1/package.deb"
status=$?
[ $status -eq 0 ] && echo "lintian -I -E --pedantic: no tag"
exit $status
