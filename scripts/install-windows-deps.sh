#!/usr/bin/env bash
# Installs the Debian packages that cross-building Birlo.exe and testing it under Wine need.
# Safe to run again: nothing is fetched when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build python3 googletest
  g++-mingw-w64-i686 wine wine32:i386 fonts-wine
  xvfb xauth xdotool imagemagick
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
((${#missing[@]})) || exit 0

# wine32 is an i386 package; dpkg has to accept that architecture before apt can see it.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
