# shellcheck shell=bash
# Sourced by the tests that run the real program on a virtual X display: a scratch folder in
# $work, and on the way out Birlo and the display stopped, with Birlo's output shown when the
# test failed. A test may define keep_failure_evidence to keep more of what it saw.

# shellcheck source=scripts/virtual-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"

work=$(mktemp -d)
finish() {
  local status=$?
  stop_birlo
  stop_virtual_display
  if ((status != 0)); then
    echo "Birlo's output:" >&2
    cat "$work/birlo.log" >&2 || true
    if declare -F keep_failure_evidence >/dev/null; then keep_failure_evidence; fi
  fi
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
