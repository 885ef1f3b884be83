#!/usr/bin/env bash
# Builds Birlo and its benchmarks in release mode and prints the table of figures: Birlo against
# its floor, the same window written directly in Qt. Installs what it needs first.
#
#   scripts/bench.sh           the figures (a few minutes)
#   scripts/bench.sh --smoke   every benchmark once, briefly, to show that it still works
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# What only the benchmarks need: XTest to click from outside, Python for the table.
bench_packages=(libxtst-dev python3 xvfb xauth)
missing=()
for package in "${bench_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBIRLO_TESTS=OFF \
  -DBIRLO_BENCHMARKS=ON >&2
cmake --build build-release --target Birlo HandWrittenBirlo birlo_runtime_benchmarks \
  birlo_window_timer >&2
bench/measure.sh "$@" build-release
