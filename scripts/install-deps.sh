#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and benchmarking Birlo need.
# Safe to run again: nothing is fetched when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3 python3-pil
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick libxtst-dev libx11-dev libxcb1-dev
)
exec "$(dirname "$0")/install-packages.sh" "${packages[@]}"
