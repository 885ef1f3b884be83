#!/usr/bin/env bash
# Builds Birlo and its benchmarks in release mode and prints the table of figures: Birlo against
# its floor, the same window written directly in Qt. Installs what it needs first.
#
#   scripts/bench.sh           the figures (a few minutes)
#   scripts/bench.sh --smoke   every benchmark once, briefly, to show that it still works
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBIRLO_TESTS=OFF \
  -DBIRLO_BENCHMARKS=ON >&2
cmake --build build-release --target Birlo HandWrittenBirlo birlo_runtime_benchmarks \
  birlo_window_timer >&2
bench/measure.sh "$@" build-release
