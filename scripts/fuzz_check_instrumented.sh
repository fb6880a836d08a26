#!/usr/bin/env bash
# Fails unless every static library of the given build carries coverage
# counters and AddressSanitizer checks: a fuzz build whose libraries are
# plain code fuzzes only its harness files.
set -euo pipefail
build=${1:?usage: fuzz_check_instrumented.sh BUILD_DIR}
found=0
bad=0
while IFS= read -r lib; do
  found=1
  symbols=$(nm "$lib" 2>/dev/null || true)
  if ! grep -q '__sanitizer_cov' <<<"$symbols" || ! grep -q '__asan_' <<<"$symbols"; then
    echo "not instrumented for fuzzing: ${lib#"$build"/}" >&2
    bad=1
  fi
done < <(find "$build" -name '*.a' -not -path '*/_deps/*' | sort)
[ "$found" = 1 ] || { echo "no libraries under $build" >&2; exit 1; }
exit $bad
