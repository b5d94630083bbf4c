#!/usr/bin/env bash
# Runs every libFuzzer target for a given time, several side by side, and prints each one's
# executions and findings. Builds the fuzz preset first unless --no-build is given.
#   scripts/fuzz.sh [--no-build] [--jobs N] [SECONDS] [TARGET...]
# SECONDS defaults to 60, --jobs (targets at once) to 4. Each target starts from its seed corpus
# in tests/fuzz/<dir>/corpus and grows a working corpus under build/fuzz/corpus/<target>;
# findings (crash-*, leak-*, timeout-*, oom-*) land in build/fuzz/findings/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."

build=1 jobs=4 seconds=60
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build=0 ;;
    --jobs) jobs="$2"; shift ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    [0-9]*) seconds="$1" ;;
    *) targets+=("$1") ;;
  esac
  shift
done

if [ "$build" = 1 ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs" --target quillo_fuzz_targets
fi

bin=build/fuzz/bin
out=build/fuzz
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$bin"/fuzz_*; do [ -x "$f" ] && targets+=("$(basename "$f")"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets in $bin (build the fuzz preset)"; exit 1; }

# The seed corpus of a target: beside its source or the CMakeLists.txt that names it.
seeds_of() {
  local t="$1" d
  for d in tests/fuzz/*/; do
    if [ -f "$d$t.cpp" ] || grep -q "add_executable($t " "${d}CMakeLists.txt" 2>/dev/null; then
      [ -d "${d}corpus" ] && echo "${d}corpus"
      return
    fi
  done
}

run_one() {
  local t="$1" seeds work findings log
  seeds=$(seeds_of "$t")
  work="$out/corpus/$t"
  findings="$out/findings/$t"
  log="$out/logs/$t.log"
  mkdir -p "$work" "$findings" "$out/logs"
  # -max_len keeps inputs from being capped at the size of the largest seed.
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$bin/$t" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" ${seeds:+"$seeds"} >"$log" 2>&1 || true
}

echo "fuzz: ${#targets[@]} targets, ${seconds}s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

printf '%-24s %14s %10s %9s\n' target executions exec/s findings
status=0
for t in "${targets[@]}"; do
  log="$out/logs/$t.log"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  found=$(find "$out/findings/$t" -type f | wc -l)
  [ -n "$execs" ] || { execs="-"; found=$((found + 1)); }
  [ "$found" -eq 0 ] || status=1
  printf '%-24s %14s %10s %9s\n' "$t" "$execs" "${rate:--}" "$found"
done
exit $status
