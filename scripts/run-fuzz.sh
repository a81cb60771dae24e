#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build directory for a bounded time (make fuzz).
# Target fuzz_NAME starts from the inputs kept in tests/fuzz/regressions/NAME/
# (for the level loader also the shipped levels) and grows its own corpus in
# BUILD/corpus/NAME; crashing, slow or memory-hungry inputs land in BUILD/crashes.
# Keep each one as a regression case under tests/fuzz/regressions/NAME/ and fix the fault.
set -euo pipefail
build_dir="${1:-build-fuzz}"
seconds="${2:-60}"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
crashes="$build_dir/crashes"
mkdir -p "$crashes"
status=0
found=0
for target in "$build_dir"/tests/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  found=1
  full="$(basename "$target")"
  name="${full#fuzz_}"
  corpus="$build_dir/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  for dir in "$source_dir/tests/fuzz/regressions/$name" "$source_dir/tests/fuzz/regressions/$full"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  [ "$name" = levels ] && seeds+=("$source_dir/levels")
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384
           -print_final_stats=1 -artifact_prefix="$crashes/$name-")
  [ -f "$source_dir/tests/fuzz/$name.dict" ] && options+=(-dict="$source_dir/tests/fuzz/$name.dict")
  echo "== $full for ${seconds}s"
  if ! "$target" "${options[@]}" "$corpus" "${seeds[@]}"; then
    echo "fuzz: $full found a fault; the input is in $crashes (keep it under tests/fuzz/regressions/$name/)" >&2
    status=1
  fi
done
if [ "$found" -eq 0 ]; then
  echo "fuzz: no fuzz targets in $build_dir/tests/fuzz" >&2
  exit 1
fi
exit $status
