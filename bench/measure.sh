#!/usr/bin/env bash
# Runs the benchmarks of an already built tree and prints the table of figures, Birlo against the
# same window written directly in Qt. --smoke runs each benchmark once, briefly, to show that it
# still works: its figures mean nothing.
#
#   bench/measure.sh [--smoke] BUILD_DIR
set -euo pipefail

smoke=false
if [[ "${1:-}" == "--smoke" ]]; then
  smoke=true
  shift
fi
build="$(cd "${1:?usage: bench/measure.sh [--smoke] BUILD_DIR}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
pictures="$here/../pictures"
results="$build/bench-results"
mkdir -p "$results"
: >"$results/programs.log"

if $smoke; then
  repetitions=1 min_time=0.001 pairs=1 presses=2
else
  repetitions=15 min_time=0.5 pairs=25 presses=100
fi

echo "In-process benchmarks ($repetitions repetitions, interleaved)..." >&2
"$build/bench/birlo_runtime_benchmarks" \
  --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_min_time="$min_time" \
  --benchmark_out="$results/runtime.json" --benchmark_out_format=json >&2

echo "Window benchmarks under Xvfb ($pairs pairs of runs, $presses presses each)..." >&2
# shellcheck source=scripts/virtual-display.sh
source "$here/../scripts/virtual-display.sh"
trap stop_virtual_display EXIT
start_virtual_display "$results/xvfb.log"
"$build/bench/birlo_window_timer" --pictures "$pictures" --pairs "$pairs" --presses "$presses" \
  --log "$results/programs.log" \
  "Birlo=$build/source/Birlo" "hand-written=$build/bench/baseline/HandWrittenBirlo" \
  >"$results/window.csv"
stop_virtual_display

table_options=()
$smoke && table_options+=(--smoke)
python3 "$here/make_table.py" "${table_options[@]}" \
  --runtime "$results/runtime.json" --window "$results/window.csv" | tee "$results/table.md"
