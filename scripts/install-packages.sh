#!/usr/bin/env bash
# Installs those of the Debian packages named on the command line that are not installed yet;
# nothing is fetched when all are. A package for another architecture (name:arch) has dpkg
# accept that architecture first.
#
# usage: scripts/install-packages.sh PACKAGE...
set -euo pipefail

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
((${#missing[@]})) || exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
for package in "${missing[@]}"; do
  architecture=${package#*:}
  [ "$architecture" != "$package" ] || continue
  dpkg --print-foreign-architectures | grep -qx "$architecture" ||
    $sudo dpkg --add-architecture "$architecture"
done
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
