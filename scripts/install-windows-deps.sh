#!/usr/bin/env bash
# Installs the Debian packages that cross-building Birlo.exe and testing it under Wine need.
# Safe to run again: nothing is fetched when everything is already there.
set -euo pipefail

# wine32 is an i386 package: the helper has dpkg accept that architecture first.
packages=(
  cmake ninja-build g++ python3 python3-pefile googletest
  g++-mingw-w64-i686 wine wine32:i386 fonts-wine
  xvfb xauth xdotool imagemagick
)
exec "$(dirname "$0")/install-packages.sh" "${packages[@]}"
