#!/usr/bin/env bash
# The window timer refuses a bad command line before it starts anything, with exit status 2 and
# a message that names the argument at fault.
# Usage: bad_arguments.sh WINDOW_TIMER
set -uo pipefail

timer=$1
failures=0

# Runs the timer with the arguments after $1 added to a good command line, and expects $1.
expect_refusal() {
  local expected=$1 message status
  shift
  message=$("$timer" --pictures /nowhere Birlo=/nowhere/Birlo "$@" 2>&1 >/dev/null)
  status=$?
  if ((status != 2)) || [[ $message != *"birlo_window_timer: $expected"* ]]; then
    echo "FAILED: $*: exit status $status, said: $message" >&2
    failures=$((failures + 1))
  fi
}

expect_refusal '--pairs needs a whole number of at least 1, not "many"' --pairs many
expect_refusal '--pairs needs a whole number of at least 1, not "3x"' --pairs 3x
expect_refusal '--pairs needs a whole number of at least 1, not "0"' --pairs 0
expect_refusal '--presses needs a whole number of at least 1, not "-5"' --presses -5
expect_refusal '--presses needs a whole number of at least 1, not "99999999999"' \
  --presses 99999999999
expect_refusal '--presses needs a whole number of at least 1, not ""' --presses ''
expect_refusal '--log needs a value' --log
expect_refusal '--pace is not an option or a NAME=PROGRAM' --pace 2

((failures == 0)) || exit 1
echo "every bad argument was refused by name"
