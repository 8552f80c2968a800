#!/usr/bin/env bash
# Runs one fuzz target of the fuzz preset for a while:
#   tests/fuzz/fuzz.sh TARGET SECONDS [extra libFuzzer flags]
# New inputs go to build/fuzz/work/TARGET (the seed corpus stays as it is),
# crashes to build/fuzz/findings/TARGET-*, the log to build/fuzz/logs/TARGET.log.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
target=$1 seconds=$2
shift 2
build=$root/build/fuzz
mkdir -p "$build/work/$target" "$build/findings" "$build/logs"
dict=()
if [[ -f $here/$target.dict ]]; then dict=(-dict="$here/$target.dict"); fi
exec "$build/bin/fuzz_$target" "$build/work/$target" "$here/corpus/$target" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
  -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "${dict[@]}" "$@" \
  >"$build/logs/$target.log" 2>&1
