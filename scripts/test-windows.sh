#!/usr/bin/env bash
# Cross-builds Birlo.exe and its tests for 32-bit Windows with mingw-w64 and runs them under Wine,
# on a virtual display of their own, in build-windows/.
#
# usage: scripts/test-windows.sh [HOST_FORMWRITER]
#   HOST_FORMWRITER: an already built formwriter for this machine (by default the Linux build's
#   build/tools/formwriter/formwriter if there is one, else one is built in build-windows/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-windows

scripts/install-windows-deps.sh

formwriter=${1:-}
if [ -z "$formwriter" ] && [ -x build/tools/formwriter/formwriter ]; then
  formwriter=$root/build/tools/formwriter/formwriter
fi
if [ -z "$formwriter" ]; then
  cmake -S . -B "$build/host-tools" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBIRLO_WITH_QT=OFF -DBIRLO_TESTS=OFF
  cmake --build "$build/host-tools" --target formwriter
  formwriter=$build/host-tools/tools/formwriter/formwriter
fi
formwriter=$(realpath "$formwriter")

# Every Wine step is bounded: a hung program or server must not hang the run.
wine_run=(timeout --kill-after=10 300 wine)
run_bound=1800
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBIRLO_WITH_WIN32=ON -DBIRLO_WITH_QT=OFF \
  -DBIRLO_FORMWRITER="$formwriter" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(IFS=';'; echo "${wine_run[*]}")" \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST
cmake --build "$build"

# A display of its own: Xvfb picks a free number and writes it to fd 3.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
export WINEPREFIX=$build/wine-prefix WINEARCH=win32 WINEDEBUG=-all
cleanup() {
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$display_file")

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
timeout "$run_bound" wine "$build/tests/windows/birlo_desktop_keeper.exe" >/dev/null 2>&1 &

(cd "$build" && timeout "$run_bound" ctest --output-on-failure -j "$(nproc)" --timeout 300)
