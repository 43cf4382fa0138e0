#!/bin/sh
# Runs one fuzz target for $ZAVOLANT_FUZZ_SECONDS seconds (25 by default) and
# prints its final figures; its whole output goes to a log beside the target.
#   run_fuzzer.sh TARGET [libFuzzer options and corpus folders]
set -u
target=$1
shift
log=$target.log
"$target" "$@" -max_total_time="${ZAVOLANT_FUZZ_SECONDS:-25}" -print_final_stats=1 >"$log" 2>&1
status=$?
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$log"
[ "$status" -eq 0 ] || tail -n 60 "$log"
exit "$status"
