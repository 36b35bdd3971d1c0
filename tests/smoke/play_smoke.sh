#!/usr/bin/env bash
# Runs the README's play command end to end, as a new user would, in a fresh
# user data folder on the offscreen platform, and checks that the program
# started, seeded its program folder and shut down cleanly.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

export XDG_DATA_HOME="$scratch/data"
export QT_QPA_PLATFORM=offscreen
export KVX_CLOSE_AFTER_START=1

if ! timeout 300 bash "$root/scripts/play.sh" >"$scratch/out.txt" 2>&1; then
  echo "play smoke: scripts/play.sh failed"
  cat "$scratch/out.txt"
  exit 1
fi

base="$XDG_DATA_HOME/korvex-hockey"
status="$(find "$base" -maxdepth 2 -iname 'Hockey-Status' | head -n 1)"
if [ -z "$status" ] || ! grep -q '"Closed"\|^Closed' "$status"; then
  echo "play smoke: no \"Closed\" status marker after the run"
  cat "$scratch/out.txt"
  exit 1
fi
if [ -z "$(find "$base" -iname 'RkEra.dat' | head -n 1)" ]; then
  echo "play smoke: the program folder was not seeded"
  exit 1
fi
echo "play smoke: the program started and closed cleanly"
