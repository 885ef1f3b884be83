#!/usr/bin/env bash
# Builds the stored-definition tests, the runtime and handler tests and the reader's fuzz target
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer, runs the tests, then fuzzes
# the walk over the whole stored block for a minute, seeded with Form1's block and a small one.
# Fails on any test failure or finding.
#
#   scripts/test-sanitized.sh            # FUZZ_SECONDS=60 by default
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-sanitized"
fuzz_seconds="${FUZZ_SECONDS:-60}"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBIRLO_WITH_QT=OFF -DBIRLO_SANITIZE=ON -DBIRLO_FUZZ=ON
cmake --build "$build" --target definition_tests birlo_core_tests fuzz_definition_reader

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" -L "definition|core" --output-on-failure -j "$(nproc)"

corpus="$build/fuzz-corpus"
findings="$build/fuzz-findings"
mkdir -p "$corpus" "$findings"
"$build/tests/definition/fuzz_definition_reader" \
  -max_total_time="$fuzz_seconds" -print_final_stats=1 \
  -artifact_prefix="$findings/" \
  "$corpus" "$build/tests/definition/fuzz-seeds"
