#!/usr/bin/env bash
# The real program when it cannot start. With no display it says why on standard error and ends
# with exit status 2. With a display, a damaged copy (its stored window definition's first byte
# changed) also shows the same text in a message box titled with the program's name, and ends
# with exit status 2 once the user dismisses the box.
# Usage: startup_failure_under_xvfb.sh BIRLO PROGRAM_BLOCK PRINT_X11_CLIPBOARD
set -euo pipefail

birlo=$1
block=$2
print_clipboard=$3
# shellcheck source=tests/x11/harness.sh
source "$(dirname "$0")/harness.sh"

# A copy whose stored block, found by its first 64 bytes, has its first byte changed.
damaged=$work/Birlo-damaged
python3 - "$birlo" "$block" "$damaged" <<'PYTHON'
import sys
program = bytearray(open(sys.argv[1], "rb").read())
head = open(sys.argv[2], "rb").read()[:64]
if program.count(head) != 1:
    sys.exit("the stored block is not found exactly once in the program")
program[program.find(head)] ^= 0xFF
open(sys.argv[3], "wb").write(program)
PYTHON
chmod +x "$damaged"

# No display: no X server named, or one that is not there.
for display in "" ":$((90000 + RANDOM))"; do
  status=0
  env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb timeout 20 "$birlo" \
    >"$work/birlo.log" 2>&1 || status=$?
  ((status == 2)) || fail "with DISPLAY=\"$display\", the exit status is $status, not 2"
  grep -q '^Birlo cannot start: there is no display' "$work/birlo.log" ||
    fail "with DISPLAY=\"$display\", standard error does not say that there is no display"
  echo "with DISPLAY=\"$display\": $(grep '^Birlo cannot start' "$work/birlo.log"), status 2"
done

start_virtual_display "$work/xvfb.log"
start_birlo "$damaged" "$work/birlo.log"
box=$(find_window 'Birlo' 20) || fail "no message box titled \"Birlo\" within 20 seconds"
# The refusal is on standard error by the time the box shows.
said=$(grep '^Birlo cannot start: ' "$work/birlo.log") || fail "standard error gives no reason"
[[ $said == *"offset 0"* ]] || fail "standard error does not name the damaged byte: $said"

# The box's text, as the user would copy it: a click into the text, select all, copy.
read_client_area "$box"
xdotool mousemove --sync "$((CLIENT_LEFT + 70))" "$((CLIENT_TOP + 18))" click --repeat 2 1 \
  key --delay 100 ctrl+a ctrl+c
shown=""
for _ in $(seq 50); do
  shown=$("$print_clipboard" 2>/dev/null) && [[ -n $shown ]] && break
  sleep 0.1
done
[[ $shown == "$said" ]] || fail "the box shows \"$shown\", not \"$said\""
kill -0 "$BIRLO_PID" || fail "Birlo ended before its message box was dismissed"

xdotool key Escape
deadline=$((SECONDS + 10))
while kill -0 "$BIRLO_PID" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "Birlo did not end within 10 seconds of the box's dismissal"
  sleep 0.05
done
status=0
wait "$BIRLO_PID" || status=$?
BIRLO_PID=""
((status == 2)) || fail "Birlo ended with exit status $status, not 2"
echo "the damaged copy showed \"$shown\" in a box titled \"Birlo\" and ended with status 2"
