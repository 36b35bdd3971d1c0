#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need,
# skipping what is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev googletest
  qt6-base-dev qt6-multimedia-dev libgl-dev
  libzip-dev libespeak-ng-dev espeak-ng-data
  libmp3lame-dev libmpg123-dev
  fonts-dejavu-core fonts-liberation2
  xdg-utils
  poppler-utils
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  clang llvm lld
)
# The sanitizer configuration (KVX_SANITIZE=1, as CI runs) also fuzzes, with
# clang's libFuzzer; the game itself never needs it.
if [ "${KVX_SANITIZE:-0}" = 1 ]; then
  packages+=(libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
