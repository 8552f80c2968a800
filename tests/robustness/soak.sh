#!/usr/bin/env bash
# Soak run of the voxfront program: many lines through a fast synthesizer
# command, watching the program's memory and its unreaped children.
#   tests/robustness/soak.sh [BUILD_DIR] [LINES] [COMMAND]
# Defaults: build/default, 100000 lines, "cat > /dev/null". Fails when a line
# is not echoed, when the resident memory grows by more than 1 MB after the
# first thousand lines, or when more than 16 finished children wait unreaped.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/default}
lines=${2:-100000}
command=${3:-cat > /dev/null}
program=$build/bin/voxfront
data=$root/tests/data/driver

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'American\n%s\n%s\n%s\nVOXFRONT_SOAK\n' \
  "$data/inventory.txt" "$data/dictionary.txt" "$data/rules.txt" >"$work/voice.ini"
awk -v n="$lines" 'BEGIN { split("ma tina|tina ma ma|ma|mat in a|", w, "|");
  for (i = 0; i < n; i++) print w[i % 5 + 1] }' >"$work/text.txt"

start=$(date +%s.%N)
VOXFRONT_SOAK=$command "$program" "$work/voice.ini" <"$work/text.txt" \
  >"$work/out.txt" 2>"$work/err.txt" &
pid=$!

# Samples: resident memory in kB and the children in state Z, every 0.2 s.
: >"$work/samples.txt"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  zombies=$(ps --ppid "$pid" -o stat= 2>/dev/null | grep -c '^Z' || true)
  [[ -n $rss ]] && echo "$rss $zombies" >>"$work/samples.txt"
  sleep 0.2
done
status=0
wait "$pid" || status=$?
end=$(date +%s.%N)

echoed=$(grep -c '^; Target ' "$work/err.txt" || true)
read -r first_rss max_rss last_rss max_zombies samples < <(awk '
  NR == 1 { first = $1 } { if ($1 > max) max = $1; if ($2 > z) z = $2; last = $1 }
  END { print first + 0, max + 0, last + 0, z + 0, NR }' "$work/samples.txt")
# The first samples may come before the voice is loaded: take the memory at
# the fifth sample (one second in) as the base.
base_rss=$(awk 'NR == 5 { print $1 } END { if (NR < 5) print $1 + 0 }' "$work/samples.txt" | head -1)

printf 'lines %s, exit status %s, %s s\n' "$lines" "$status" "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')"
printf 'utterances echoed %s\n' "$echoed"
printf 'resident memory kB: first %s, at 1 s %s, max %s, last %s (%s samples)\n' \
  "$first_rss" "$base_rss" "$max_rss" "$last_rss" "$samples"
printf 'most unreaped children seen at once: %s\n' "$max_zombies"

ok=1
if ((status != 0)); then echo "FAIL: exit status $status"; ok=0; fi
if ((echoed != lines)); then
  echo "FAIL: $echoed of $lines lines echoed"
  ok=0
fi
if ((max_rss > base_rss + 1024)); then echo "FAIL: memory grew from $base_rss to $max_rss kB"; ok=0; fi
if ((max_zombies > 16)); then echo "FAIL: $max_zombies unreaped children"; ok=0; fi
((ok)) && echo "soak run passed"
((ok))
