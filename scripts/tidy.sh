#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the top) over the C++ files a change
# touched, with the compile commands of the default build (build/).
#
# The change is everything since a base commit, the working tree's
# uncommitted edits included:
#  - TIDY_BASE, when set (a CI that knows the range it was given);
#  - otherwise HEAD's parent: the files of the last commit, or for a
#    merge all that the merged branch brought in;
#  - in a clone without that parent (a single-commit, shallow clone)
#    every C++ file of the tree, so that nothing passes unchecked.
# A changed header is checked through the sources that include it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${TIDY_BUILD:-$root/build}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
  echo "clang-tidy is missing: sudo apt-get install clang-tidy" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "No $build/compile_commands.json: build the default preset first" >&2
  exit 1
fi

base=${TIDY_BASE:-}
if [ -z "$base" ] && git rev-parse -q --verify HEAD~1 >/dev/null; then
  base=$(git merge-base HEAD HEAD~1)
fi
if [ -n "$base" ]; then
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.hpp')
  mapfile -t untracked < <(git ls-files --others --exclude-standard -- '*.cpp' '*.hpp')
  changed+=("${untracked[@]}")
  what="changed since ${base:0:12}"
else
  mapfile -t changed < <(git ls-files -- '*.cpp' '*.hpp')
  what="of the tree (no parent commit to compare with)"
fi

# The sources to run: the changed ones, and for a changed header one
# source that includes it (its own .cpp where there is one).  Findings
# are reported in the changed files only: a header nobody changed is
# not this change's to mend.
declare -A run=()
headers=()
for f in "${changed[@]}"; do
  case "$f" in
    *.cpp) run["$f"]=1 ;;
    *.hpp)
      headers+=("$f")
      name=$(basename "$f" .hpp)
      mapfile -t users < <(git grep -l -F "/$name.hpp\"" -- '*.cpp' || true)
      pick=""
      for u in "${users[@]}"; do
        [ "$(basename "$u" .cpp)" = "$name" ] && pick=$u
      done
      [ -z "$pick" ] && [ ${#users[@]} -gt 0 ] && pick=${users[0]}
      [ -n "$pick" ] && run["$pick"]=1
      ;;
  esac
done
# Only what the build compiles has compile commands (not, say, a fuzz
# target outside the fuzz build).
files=()
for f in "${!run[@]}"; do
  grep -q -F "\"file\": \"$root/$f\"" "$build/compile_commands.json" && files+=("$f")
done
if [ ${#files[@]} -eq 0 ]; then
  echo "clang-tidy: no C++ source $what"
  exit 0
fi
filter='^$'
if [ ${#headers[@]} -gt 0 ]; then
  filter=$(printf '%s\n' "${headers[@]}" | sed 's/[].[^$*+?(){}|\\]/\\&/g; s|^|/|; s|$|$|' | paste -sd '|')
fi
echo "clang-tidy: ${#files[@]} C++ sources $what"
set +e
printf '%s\n' "${files[@]}" | sort |
  xargs -P "${JOBS:-$(nproc)}" -n 4 "$tidy" -p "$build" --quiet --header-filter="$filter" 2>&1 |
  grep -v '^[0-9]* warnings\? generated\.$'
status=${PIPESTATUS[2]}  # the tools' verdict; the grep only thins their chatter
set -e
[ "$status" -eq 0 ] && echo "clang-tidy: no findings"
exit "$status"
