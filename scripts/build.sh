#!/usr/bin/env bash
# Configures and builds the project in build/ (Release with debug info).
# KVX_SANITIZE=1 builds the same folder with AddressSanitizer and
# UndefinedBehaviorSanitizer (as CI does); without it the normal build is made.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKVX_SANITIZE="$([ "${KVX_SANITIZE:-0}" = 1 ] && echo ON || echo OFF)" >/dev/null
cmake --build "$root/build"
