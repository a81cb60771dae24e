#!/usr/bin/env bash
# make bench: the micro-benchmarks (Google Benchmark, their own tables kept in
# BUILD/bench/*.txt), then the whole program measured by `stuntline --bench`,
# which prints the one table of figures against their goals and writes it to
# BUILD/bench.json, with the micro-benchmarks' stored-settings figures in it.
set -euo pipefail
build_dir="${1:-build}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
if [ "$build_type" != "Release" ]; then
  echo "run-benchmarks: $build_dir is a '$build_type' build; figures need Release (make bench BUILD_TYPE=Release)" >&2
  exit 1
fi
flags=$(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
echo "Game code and benchmarks built Release ($flags). Debian's libbenchmark reports itself"
echo "'built as DEBUG' in the files below: that is the harness library, not the code it times."

status=0
prefs_csv="$build_dir/bench/PrefsBench.csv"
for bench in "$build_dir"/bench/*Bench; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  out=()
  [ "$name" = PrefsBench ] && out=(--benchmark_out="$prefs_csv" --benchmark_out_format=csv)
  if "$bench" --benchmark_counters_tabular=true "${out[@]}" >"$build_dir/bench/$name.txt" 2>&1; then
    echo "micro-benchmarks: $build_dir/bench/$name.txt"
  else
    echo "micro-benchmarks: $name FAILED, see $build_dir/bench/$name.txt"
    status=1
  fi
done

# The worst p99 and max over the write cases (with and without checkpoints running).
column_max() {
  awk -F, -v want="\"$1\"" '
    /^name,/ { for (i = 1; i <= NF; i++) if ($i == want) col = i; next }
    col && /^"BM_PrefsWrite/ { if ($col + 0 > best) best = $col + 0 }
    END { if (col) print best }' "$prefs_csv" 2>/dev/null
}
added=()
p99=$(column_max p99_us || true)
max=$(column_max max_us || true)
[ -n "$p99" ] && added+=(--bench-add "prefs_write_p99_us=$p99")
[ -n "$max" ] && added+=(--bench-add "prefs_write_max_us=$max")

echo
"$build_dir/stuntline" --bench --bench-json "$build_dir/bench.json" "${added[@]}" || status=1
echo "written: $build_dir/bench.json"
exit $status
