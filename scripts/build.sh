#!/usr/bin/env bash
# Configures and builds the project in build/ (Release with debug info).
# KVX_SANITIZE=1 builds the same folder with AddressSanitizer and
# UndefinedBehaviorSanitizer (as CI does); without it the normal build is made.
# The normal build is compiled with clang, whose profiled code plays instant
# games faster; the sanitizer build stays with GCC. KVX_CXX names another compiler.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sanitize="$([ "${KVX_SANITIZE:-0}" = 1 ] && echo ON || echo OFF)"
cxx="${KVX_CXX:-$([ "$sanitize" = ON ] && echo g++ || echo clang++)}"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$cxx" -DKVX_SANITIZE="$sanitize" >/dev/null
cmake --build "$root/build"
