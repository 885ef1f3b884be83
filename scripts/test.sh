#!/usr/bin/env bash
# Builds Birlo and runs every test, on a fresh Debian machine too: installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")

scripts/test-sanitized.sh
scripts/test-windows.sh
