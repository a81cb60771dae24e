#!/usr/bin/env bash
# Runs every benchmark binary of a build directory (make bench).
set -euo pipefail
build_dir="${1:-build}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
status=0
for bench in "$build_dir"/bench/*Bench; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true || status=1
done
exit $status
