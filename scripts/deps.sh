#!/usr/bin/env bash
# Makes sure the build and test tools are present.  As root it installs
# what is missing with apt-get; as a normal user it names what is missing.
#
# clang-tidy checks the C++ files a change touched (scripts/tidy.sh).
#
# libdds-dev is the double-dummy solver the results publisher (vyvesit)
# and tessaron --dd load (its header for the build, its libdds0 at run time).
# libmicrohttpd-dev is the HTTP server of stolek (score entry from the
# players' phones) and libqrencode-dev draws the QR codes of its table sheet.
#
# Optional packages are installed as root too, but only named (not
# required) for a normal user; the tests that need them report
# themselves skipped without them:
#  - salliere, an independent duplicate scorer on a Java runtime, against
#    which the scorer's matchpoints are cross-checked;
#  - deal, a bridge hand generator whose own double-dummy solver
#    cross-checks our analysis over libdds;
#  - chromium, the headless browser that shows the publisher's page at
#    phone width;
#  - libxml2-utils, whose xmllint checks that the publisher's USEBIO
#    file is well formed;
#  - dpkg-dev (dpkg-shlibdeps for the package's dependencies), lintian,
#    man-db and groff-base, with which the Debian package is built and
#    checked and the man pages rendered.
set -euo pipefail

required=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev googletest libbenchmark-dev
          tmux clang clang-tidy libclang-rt-dev libdds-dev libmicrohttpd-dev libqrencode-dev)
optional=(salliere default-jre-headless deal chromium libxml2-utils dpkg-dev lintian man-db groff-base)

missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

mapfile -t need < <(missing "${required[@]}")
mapfile -t want < <(missing "${optional[@]}")
[ ${#need[@]} -eq 0 ] && [ ${#want[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${need[*]} ${want[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" "${want[@]}" </dev/null
  exit 0
fi
if [ ${#want[@]} -gt 0 ]; then
  echo "Optional (the salliere and deal cross-checks, the browser test and the package and man page tests are skipped" \
       "without them): sudo apt-get install ${want[*]}" >&2
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "Missing packages: ${need[*]}" >&2
  echo "Install them with: sudo apt-get install ${need[*]}" >&2
  exit 1
fi
