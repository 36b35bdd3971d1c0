#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ (only the
# libraries without windows they need) and runs each for KVX_FUZZ_SECONDS
# (default 30) side by side. A finding fails and prints its input as a
# reproducer; the last lines give the executions of each target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
seconds="${KVX_FUZZ_SECONDS:-30}"
compiler="${KVX_FUZZ_CXX:-clang++}"
if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "fuzz: $compiler is not installed (scripts/setup.sh installs it when KVX_SANITIZE=1)" >&2
  exit 1
fi
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
  -DKVX_FUZZ=ON >/dev/null
cmake --build "$out"

targets=(team_files season_files program_files box_files)
for t in "${targets[@]}"; do
  if [ ! -x "$out/fuzz/fuzz_$t" ]; then
    echo "fuzz: fuzz_$t was not built (the compiler has no libFuzzer)" >&2
    exit 1
  fi
done

pids=()
for t in "${targets[@]}"; do
  run="$out/fuzz/run/$t"
  rm -rf "$run"
  mkdir -p "$run/corpus"
  # The seeds stay as generated; what the run finds goes to its own corpus.
  ( cd "$run" && exec "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 \
      -max_len=400000 -print_final_stats=1 -artifact_prefix="$run/" corpus "$out/fuzz/seeds/$t" \
      >"$run/log" 2>&1 ) &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  run="$out/fuzz/run/$t"
  if ! wait "${pids[$i]}"; then
    failed=1
    echo "=== fuzz_$t found a fault ==="
    grep -v "^#[0-9]" "$run/log" | tail -60
    for artifact in "$run"/crash-* "$run"/leak-* "$run"/timeout-* "$run"/oom-*; do
      [ -f "$artifact" ] || continue
      echo "--- reproducer $(basename "$artifact") ($(stat -c %s "$artifact") bytes; first byte picks the file), base64:"
      base64 -w 0 "$artifact" | head -c 20000
      echo
      echo "--- to replay: base64 -d > input && $out/fuzz/fuzz_$t input"
    done
  fi
done
for t in "${targets[@]}"; do
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/fuzz/run/$t/log" | grep -o '[0-9]*$' || true)"
  echo "fuzz_$t: ${runs:-?} executions in ${seconds} s"
done
exit "$failed"
