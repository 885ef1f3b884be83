#!/usr/bin/env bash
# Builds Birlo and opens its window, on a fresh Debian machine too: installs what it needs first.
# With no display ($DISPLAY empty), or with --screenshot, Birlo runs on a virtual display
# instead: the script waits for the window, saves a screenshot of it, says where, and closes it.
# Usage: scripts/run.sh [--screenshot [FILE]]   (FILE defaults to docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."

screenshot=""
case "${1:-}" in
  "") [[ -n ${DISPLAY:-} ]] || screenshot=build/birlo-screenshot.png ;;
  --screenshot) screenshot=${2:-docs/screenshot.png} ;;
  *)
    echo "usage: $0 [--screenshot [FILE]]" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh
cmake -S . -B build -G Ninja

if [[ -z $screenshot ]]; then
  cmake --build build --target Birlo
  exec build/source/Birlo
fi

cmake --build build --target Birlo close_x11_window
# shellcheck source=scripts/virtual-display.sh
source scripts/virtual-display.sh
work=$(mktemp -d)
finish() {
  stop_birlo
  stop_virtual_display
  rm -rf "$work"
}
trap finish EXIT

start_virtual_display "$work/xvfb.log"
start_birlo build/source/Birlo "$work/birlo.log"
window=$(find_window 'Birlo!' 20) || {
  echo "Birlo's window did not open:" >&2
  cat "$work/birlo.log" >&2
  exit 1
}
read_client_area "$window"
# Until the window is drawn, with the figure fully dressed.
pic_view pictures/bottomtop.bmp 0 0 "$work/expected.png"
wait_for_pic "$work/expected.png" 10 "$work/shown.png"

mkdir -p "$(dirname "$screenshot")"
import -window "$window" "$screenshot"
echo "Birlo's window (${CLIENT_WIDTH}x$CLIENT_HEIGHT) is in $screenshot"

status=0
close_birlo build/tests/x11/close_x11_window "$window" 10 || status=$?
if ((status == 124)); then
  echo "Birlo did not end within 10 seconds of closing its window" >&2
  exit 1
fi
echo "Birlo closed with exit status $status"
exit "$status"
