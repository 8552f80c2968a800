#!/usr/bin/env bash
# voxfront-batch on several threads: speed-up against one thread on a text of a
# million words, and what the machine allows.
#
#   bench/threads.sh [CONFIG]        (CONFIG defaults to voices/american/american.ini)
#
# Builds the release preset, makes the 100,000-word English text
# (bench/make_text.sh) and the million-word text (the same ten times over),
# checks that -j 1 and -j 8 give the same bytes in every format, then times,
# alternating, RUNS times (default 7) for each format (FORMATS, default "text
# jsonl tsv"):
#   - voxfront-batch -j N for N in THREADS (default "1 2 4 8"), output to /dev/null;
#   - the ceiling: N processes of voxfront-batch -j 1 at once, each on 1/N of
#     the text (N loadings instead of one, no sharing at all), for N of 4 and 8.
# Prints medians of wall time, the speed-up of each against -j 1, the CPU
# time (user + system) and peak memory, and the load average around the runs.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

config=${1:-voices/american/american.ini}
runs=${RUNS:-7}
threads=${THREADS:-1 2 4 8}
formats=${FORMATS:-text jsonl tsv}
work=build/threads
bin=build/release/bin

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null
mkdir -p "$work"
bench/make_text.sh "$work/english.txt" 100000
text=$work/million.txt
for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$work/english.txt"; done >"$text"
words=$(wc -w <"$text")
for n in 4 8; do
  rm -f "$work/part$n"_*
  split -n "l/$n" -d "$text" "$work/part${n}_"
done

# ---- Same bytes -------------------------------------------------------------------
for format in $formats; do
  for t in "$work/english.txt" "$text"; do
    one=$("$bin/voxfront-batch" -j 1 --format "$format" "$config" "$t" 2>&1 | md5sum)
    eight=$("$bin/voxfront-batch" -j 8 --format "$format" "$config" "$t" 2>&1 | md5sum)
    if [[ $one != "$eight" ]]; then
      echo "threads: -j 1 and -j 8 differ ($format, $t)" >&2
      exit 1
    fi
  done
done
echo "-j 1 and -j 8: the same bytes (standard output and error together) in every format"

# ---- Timing -----------------------------------------------------------------------
# "wall cpu peak_kb" of one command, its output thrown away.
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$work/time.out" "$@" >/dev/null 2>&1
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/time.out"
}
processes() {
  local n=$1 format=$2 f
  for f in "$work/part${n}_"*; do
    "$bin/voxfront-batch" -j 1 --format "$format" "$config" "$f" >/dev/null 2>&1 &
  done
  wait
}
export -f processes
export work bin config
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Text: $words words; $runs alternating runs; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A wall cpu peak
for ((i = 0; i < runs; i++)); do
  for format in $formats; do
    for n in $threads; do
      read -r w c m < <(measure "$bin/voxfront-batch" -j "$n" --format "$format" "$config" "$text")
      wall[$format,$n]+="$w " cpu[$format,$n]+="$c " peak[$format,$n]+="$m "
    done
    for n in 4 8; do
      read -r w c m < <(measure bash -c "processes $n $format")
      wall[$format,p$n]+="$w " cpu[$format,p$n]+="$c "
    done
  done
done
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

printf '%-7s %-24s %10s %9s %9s %9s\n' format run "wall (s)" speed-up "cpu (s)" "peak MB"
for format in $formats; do
  base=$(tr ' ' '\n' <<<"${wall[$format,1]}" | median)
  for n in $threads p4 p8; do
    w=$(tr ' ' '\n' <<<"${wall[$format,$n]}" | median)
    c=$(tr ' ' '\n' <<<"${cpu[$format,$n]}" | median)
    if [[ $n == p* ]]; then
      label="${n#p} processes, 1/${n#p} each"
      m=-
    else
      label="-j $n"
      m=$(tr ' ' '\n' <<<"${peak[$format,$n]}" | median | awk '{ printf "%.1f", $1 / 1024 }')
    fi
    printf '%-7s %-24s %10.3f %8.2fx %9.2f %9s\n' "$format" "$label" "$w" \
      "$(awk -v a="$base" -v b="$w" 'BEGIN { print a / b }')" "$c" "$m"
  done
done
