#!/usr/bin/env bash
# Cross-builds Birlo.exe and its tests for 32-bit Windows with mingw-w64, in build-windows/, and
# runs them under Wine on a virtual display of their own. The toolchain file alone makes the
# build what it is: the Win32 backend, the formwriter built for this machine, Wine as the tests'
# emulator. This script adds what Wine needs around the tests: the display and a prepared prefix.
#
# usage: scripts/test-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-windows

scripts/install-windows-deps.sh

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake"
cmake --build "$build"

# shellcheck source=scripts/virtual-display.sh
source scripts/virtual-display.sh
export WINEPREFIX=$build/wine-prefix WINEARCH=win32 WINEDEBUG=-all
cleanup() {
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  stop_virtual_display
}
trap cleanup EXIT
start_virtual_display "$build/xvfb.log"

# Wine's service processes inherit the output of whatever starts them: sent to /dev/null, they
# leave no pipe open for ctest to wait on.
mkdir -p "$WINEPREFIX"
timeout 30 wineserver -p >/dev/null 2>&1
if [ ! -f "$WINEPREFIX/.birlo-ready" ]; then
  timeout 120 wineboot -i >/dev/null 2>&1
  # With no window manager Wine draws the frames itself; a crash must not wait on a dialog.
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 \
    /f >/dev/null 2>&1
  # Debian's Wine does not find the fonts it ships; the title bar and buttons need them.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  touch "$WINEPREFIX/.birlo-ready"
fi
# Wine's services start with the first program: started here, every test program starts quickly
# (the test lists are read with a timeout of a few seconds).
timeout 120 wineboot >/dev/null 2>&1
# Wine's desktop process ends some seconds after the last program with a message queue; kept up,
# no window test waits for a new one.
run_bound=1800
timeout "$run_bound" wine "$build/tests/windows/birlo_desktop_keeper.exe" >/dev/null 2>&1 &

# Now and then Wine itself dies with SIGSEGV while a test program exits, after every test in it
# has passed. So a failed test runs once more, and only one that fails twice fails the run.
(cd "$build" && timeout "$run_bound" ctest --output-on-failure -j "$(nproc)" --timeout 300 \
  --repeat until-pass:2)
