#!/bin/sh
# Runs every fuzz target of a SPARN_FUZZ build for a set time from the seed
# corpus the build makes (the targets' seeds and the tests' fixtures), then
# prints a table, one line per target: executions, executions a second,
# coverage, crashes. Crash inputs land in BUILD/crashes/TARGET/.
# usage: tools/run_fuzz.sh BUILD SECONDS
set -u
build=$1
seconds=$2
fixtures=$(dirname "$0")/../tests/reliability/data/fuzz_fixtures
"$build/fuzz/make_fuzz_seeds" "$build/seeds" "$fixtures" || exit 2
status=0
summary=$build/fuzz_summary.txt
: >"$summary"
for program in "$build"/fuzz/fuzz_*; do
  target=${program##*/fuzz_}
  corpus=$build/corpus/$target
  crashes=$build/crashes/$target
  mkdir -p "$corpus" "$crashes"
  log=$build/$target.log
  echo "fuzzing $target for $seconds s"
  "$program" -max_total_time="$seconds" -max_len=70000 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$build/seeds/$target" >"$log" 2>&1
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | sed 's/cov: //')
  found=$(find "$crashes" -type f | wc -l)
  [ "$found" -eq 0 ] || status=1
  printf '%-16s %12s %10s %9s %8s\n' "$target" "${executions:-?}" "${rate:-?}" "${coverage:-?}" "$found" >>"$summary"
done
echo
printf '%-16s %12s %10s %9s %8s\n' target executions "per s" coverage crashes
cat "$summary"
exit $status
