# shellcheck shell=bash
# Sourced by the scripts that run Birlo on a virtual X display (Xvfb). There is no window manager
# there, so the window has no frame: what shows of it on the screen is its client area.

# Where pic shows its picture, in client coordinates: from pic's corner, 542 wide like the
# picture and 497 high like pic. The three buttons lie over it in this rectangle, relative to
# that corner; views of pic black it out.
readonly PIC_LEFT=8 PIC_TOP=8 PIC_VIEW_SIZE=542x497
readonly BUTTONS_OVER_PIC="rectangle 264,416 536,488"

# Starts Xvfb on a free display number and exports DISPLAY. Xvfb's messages go to the file $1.
start_virtual_display() {
  local log=$1 numberFile number deadline=$((SECONDS + 20))
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberFile" 2>"$log" &
  VIRTUAL_DISPLAY_PID=$!
  # Xvfb writes the display number once it takes clients.
  until read -r number <"$numberFile"; do
    if ((SECONDS >= deadline)) || ! kill -0 "$VIRTUAL_DISPLAY_PID" 2>/dev/null; then
      echo "Xvfb did not start:" >&2
      cat "$log" >&2
      rm -f "$numberFile"
      return 1
    fi
    sleep 0.05
  done
  rm -f "$numberFile"
  export DISPLAY=":$number"
}

stop_virtual_display() {
  [[ -n ${VIRTUAL_DISPLAY_PID:-} ]] || return 0
  kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
  wait "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
  VIRTUAL_DISPLAY_PID=""
}

# Runs the program $1 on the virtual display, in the background, with its output in the file $2.
start_birlo() {
  QT_QPA_PLATFORM=xcb "$1" >"$2" 2>&1 &
  BIRLO_PID=$!
}

# Ends Birlo if it still runs, as when the script stops early.
stop_birlo() {
  if [[ -n ${BIRLO_PID:-} ]] && kill -0 "$BIRLO_PID" 2>/dev/null; then kill "$BIRLO_PID"; fi
  BIRLO_PID=""
}

# Prints the id of the shown window whose caption is $1, waiting at most $2 seconds for it.
find_window() {
  timeout "$2" xdotool search --sync --onlyvisible --limit 1 --name "^$1\$"
}

# Sets CLIENT_LEFT, CLIENT_TOP, CLIENT_WIDTH and CLIENT_HEIGHT, on the screen, of window $1.
# shellcheck disable=SC2034  # read by the sourcing script
read_client_area() {
  local info
  info=$(xwininfo -id "$1")
  CLIENT_LEFT=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  CLIENT_TOP=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  CLIENT_WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  CLIENT_HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# Writes to $4 the part of image $1 that pic shows when its corner is at $2,$3 in that image.
pic_view() {
  convert "$1" -crop "$PIC_VIEW_SIZE+$2+$3" +repage -fill black -draw "$BUTTONS_OVER_PIC" "$4"
}

# Waits at most $2 seconds until pic shows the picture whose view (made by pic_view) is in $1,
# with the last view taken left in $3.
wait_for_pic() {
  local deadline=$((SECONDS + $2)) differing
  while :; do
    import -window root miff:- | pic_view miff:- "$((CLIENT_LEFT + PIC_LEFT))" \
      "$((CLIENT_TOP + PIC_TOP))" "$3"
    differing=$(compare -metric AE "$3" "$1" null: 2>&1) || true
    [[ $differing == 0 ]] && return 0
    if ((SECONDS >= deadline)); then
      echo "pic's area differs from $(basename "$1") in $differing pixels" >&2
      return 1
    fi
    sleep 0.1
  done
}

# Asks Birlo's window $2 to close as a window manager would, with the helper program $1, and waits
# at most $3 seconds for Birlo to end. Returns Birlo's exit status, or 124 if it did not end.
close_birlo() {
  "$1" "$2" || return
  local deadline=$((SECONDS + $3)) status=0
  while kill -0 "$BIRLO_PID" 2>/dev/null; do
    ((SECONDS < deadline)) || return 124
    sleep 0.05
  done
  wait "$BIRLO_PID" || status=$?
  BIRLO_PID=""
  return "$status"
}
