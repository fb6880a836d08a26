#!/bin/sh
# build_package.sh BUILD_DIR SCRATCH CPACK
# Builds the Debian package of the build with CPack and unpacks it with
# dpkg-deb -x into SCRATCH/root; SCRATCH/package.deb is the package and
# SCRATCH/control its control fields.
set -eu
build=$1
scratch=$2
cpack=$3

rm -rf "$scratch"
mkdir -p "$scratch"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "cpack failed"
  exit 1
fi
set -- "$scratch"/out/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "cpack did not make exactly one .deb:"
  ls -l "$scratch/out"
  exit 1
fi
mv "$1" "$scratch/package.deb"
dpkg-deb -x "$scratch/package.deb" "$scratch/root"
dpkg-deb -f "$scratch/package.deb" >"$scratch/control"
dpkg-deb -c "$scratch/package.deb" >"$scratch/contents"
echo "$(basename "$1") unpacked into $scratch/root"
cat "$scratch/control"
