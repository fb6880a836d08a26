#!/usr/bin/env bash
# Makes sure the build and test tools are present.  As root it installs
# what is missing with apt-get; as a normal user it names what is missing.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev googletest libbenchmark-dev
          tmux clang libclang-rt-dev)
# Extra packages a caller may ask for (for example the cross-check scorer).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
