#!/usr/bin/env bash
# The real program on its own virtual X display: the window opens with its caption, client area,
# icon and the fully dressed figure; real mouse clicks take it through all six outfits, while
# clicks on a disabled button or a picture box change nothing; closing the window ends the
# program with exit status 0.
# Usage: window_under_xvfb.sh BIRLO CLOSE_X11_WINDOW PICTURES_DIR
set -euo pipefail

birlo=$1
close_helper=$2
pictures=$3
# shellcheck source=tests/x11/harness.sh
source "$(dirname "$0")/harness.sh"
keep_failure_evidence() {
  mkdir -p window_under_xvfb-failure
  cp "$work"/*.png window_under_xvfb-failure/ 2>/dev/null || true
  echo "views of pic kept in $PWD/window_under_xvfb-failure" >&2
}

for outfit in bottomtop bottoms nappy naked toponly nappytop; do
  pic_view "$pictures/$outfit.bmp" 0 0 "$work/$outfit.png"
done

start_virtual_display "$work/xvfb.log"
start_birlo "$birlo" "$work/birlo.log"

window=$(find_window 'Birlo!' 20) || fail "no window \"Birlo!\" within 20 seconds"
[[ -n $window ]] || fail "no window \"Birlo!\""
read_client_area "$window"
[[ "${CLIENT_WIDTH}x$CLIENT_HEIGHT" == 561x566 ]] ||
  fail "client area is ${CLIENT_WIDTH}x$CLIENT_HEIGHT, not 561x566"

wait_for_pic "$work/bottomtop.png" 10 "$work/shown.png" || fail "the window did not open fully dressed"

# The icon a desktop shows for the window: the installed images, 16 and 32 pixels a side.
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $icon == *"Icon (16 x 16)"* && $icon == *"Icon (32 x 32)"* ]] ||
  fail "the window carries no 16- and 32-pixel icon: $icon"

# Client points: the buttons' centres, the rows where two buttons meet (the lower one lies in
# front), a point of pic and one of the naked box. A click that must change nothing is followed
# by checked ones, which would see any change it made.
steps=(
  "408 484 bottomtop offnappy while disabled"
  "408 472 bottomtop offnappy's top row over offpants, offnappy disabled"
  "408 436 bottoms offtop"
  "408 448 nappy offpants' top row over offtop"
  "408 484 naked offnappy"
  "408 460 naked offpants while disabled"
  "408 448 naked offpants' top row over offtop, offpants disabled"
  "100 100 naked pic"
  "408 436 toponly offtop"
  "256 540 toponly the naked box"
  "408 472 nappytop offnappy's top row over offpants"
  "408 460 bottomtop offpants"
)
for step in "${steps[@]}"; do
  read -r x y outfit what <<<"$step"
  xdotool mousemove --sync "$((CLIENT_LEFT + x))" "$((CLIENT_TOP + y))" click 1
  wait_for_pic "$work/$outfit.png" 10 "$work/shown.png" ||
    fail "after a click on $what, pic does not show $outfit"
  echo "click on $what: $outfit"
done

status=0
close_birlo "$close_helper" "$window" 10 || status=$?
((status != 124)) || fail "Birlo did not end within 10 seconds of closing its window"
((status == 0)) || fail "Birlo ended with exit status $status"
echo "the window under Xvfb behaved as a user expects"
