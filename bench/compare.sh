#!/usr/bin/env bash
# Side-by-side measurements of voxfront and eSpeak NG on one machine, in one run.
#
#   bench/compare.sh [CONFIG]        (CONFIG defaults to voices/american/american.ini)
#
# Builds the release preset (voxfront, voxfront-batch, espeak-phonemes), makes
# the English text (bench/make_text.sh, 100,000 words) and times, alternating
# the two sides of every row, RUNS times (default 7):
#   - the whole text: voxfront-batch against eSpeak NG's text-to-phonemes call
#     (bench/espeak_phonemes.c), start-up included;
#   - start-up: voxfront with empty input (it loads the voice, prints "Ready:"
#     and ends) against eSpeak NG's whole run on one short line;
#   - per line: voxfront with a synthesizer command that does nothing (`true`)
#     against a shell loop that starts the same command once per line;
#   - peak resident memory of each (GNU time).
# voxfront-batch runs on one thread (-j 1), as eSpeak NG does; bench/threads.sh
# measures it on several. Medians are printed with their ratios, then how start-up grows with the
# dictionary and time per line with the line length. Installs what is missing
# (libespeak-ng-dev, espeak-ng, time, fortunes, lld) when run as root.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

config=${1:-voices/american/american.ini}
full_config=${FULL_CONFIG:-$(dirname "$config")/american-full.ini}
[[ -r $full_config ]] || full_config=$config
runs=${RUNS:-7}
work=build/compare
bin=build/release/bin

# ---- What the measurements need -----------------------------------------------
missing=()
for p in libespeak-ng-dev espeak-ng time fortunes lld; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "compare: missing packages (install them as root): ${missing[*]}" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [[ ! -r $config ]]; then
  echo "compare: no voice configuration $config" >&2
  exit 1
fi

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null
mkdir -p "$work"
text=$work/english.txt
bench/make_text.sh "$text" 100000
lines=$(wc -l <"$text")
words=$(wc -w <"$text")
dba=$(sed -n 5p "$config")
short_line="Hello, this is a short test."
echo "$short_line" >"$work/short.txt"

# ---- Timing -------------------------------------------------------------------
# Seconds of wall time of one command, its output thrown away.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Peak resident memory in MB of one command (the largest of it and the
# processes it waited for), with INPUT on its standard input.
peak_mb() {
  local input=$1
  shift
  /usr/bin/time -f %M -o "$work/time.out" "$@" <"$input" >/dev/null 2>&1 || true
  awk 'END { printf "%.1f\n", $1 / 1024 }' "$work/time.out"
}

run_batch() { "$bin/voxfront-batch" -j 1 "$config" "$text"; }
run_batch_full() { "$bin/voxfront-batch" -j 1 "$full_config" "$text"; }
run_espeak() { "$bin/espeak-phonemes" "$text"; }
# voxfront with its synthesizer variable set, started straight from the shell
# as eSpeak NG is (through env, every start would also time env's own start
# and locale set-up, about 0.9 ms).
with_synthesizer() ( export "$dba=true" && exec "$@" )
run_startup() { with_synthesizer "$bin/voxfront" "$config" </dev/null; }
run_espeak_short() { "$bin/espeak-phonemes" <"$work/short.txt"; }
# voxfront with the do-nothing synthesizer over the first `per_line_lines` lines.
per_line_lines=${PER_LINE_LINES:-2000}
head -n "$per_line_lines" "$text" >"$work/per-line.txt"
run_voxfront_true() { with_synthesizer "$bin/voxfront" "$config" <"$work/per-line.txt"; }
# The same command started once per line by the shell, with the line on its input.
loop='while IFS= read -r line; do /bin/sh -c true <<<"$line"; done'
run_bare_loop() { bash -c "$loop" <"$work/per-line.txt"; }

# A check before timing: both sides of every row run to the end.
run_batch >/dev/null 2>"$work/batch.err" || { echo "compare: voxfront-batch failed" >&2; exit 1; }
run_espeak >/dev/null || { echo "compare: espeak-phonemes failed" >&2; exit 1; }
run_startup >"$work/startup.out" 2>&1 || { echo "compare: voxfront failed" >&2; exit 1; }
grep -q '^Ready:$' "$work/startup.out" || { echo "compare: voxfront printed no Ready:" >&2; exit 1; }
dropped=$(grep -c -v '^$' "$work/batch.err" || true)

declare -A t
for ((i = 0; i < runs; i++)); do
  t[batch]+="$(seconds run_batch) "
  t[batch_full]+="$(seconds run_batch_full) "
  t[espeak]+="$(seconds run_espeak) "
  for ((j = 0; j < 3; j++)); do
    t[startup]+="$(seconds run_startup) "
    t[espeak_short]+="$(seconds run_espeak_short) "
  done
  t[voxfront_true]+="$(seconds run_voxfront_true) "
  t[bare_loop]+="$(seconds run_bare_loop) "
done
med() { tr ' ' '\n' <<<"${t[$1]}" | grep . | median; }
batch=$(med batch) espeak=$(med espeak) batch_full=$(med batch_full)
startup=$(med startup) espeak_short=$(med espeak_short)
voxfront_true=$(med voxfront_true) bare_loop=$(med bare_loop)

mem_batch=$(peak_mb /dev/null "$bin/voxfront-batch" -j 1 "$config" "$text")
mem_full=$(peak_mb /dev/null "$bin/voxfront-batch" -j 1 "$full_config" "$text")
mem_espeak=$(peak_mb /dev/null "$bin/espeak-phonemes" "$text")
mem_startup=$(peak_mb /dev/null env "$dba=true" "$bin/voxfront" "$config")
mem_espeak_short=$(peak_mb "$work/short.txt" "$bin/espeak-phonemes")
mem_true=$(peak_mb "$work/per-line.txt" env "$dba=true" "$bin/voxfront" "$config")
mem_loop=$(peak_mb "$work/per-line.txt" bash -c "$loop")

# ---- The table ----------------------------------------------------------------
echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')"
echo "Voice: $config ($(grep -c . "$(sed -n 3p "$config")") dictionary lines); full dictionary: $full_config"
echo "Text: $words words, $lines lines (bench/make_text.sh); $dropped diagnostic lines from voxfront-batch"
echo "Medians of $runs alternating runs (start-up: $((3 * runs))); wall time; peak resident memory"
echo
awk -v batch="$batch" -v espeak="$espeak" -v full="$batch_full" -v mf="$mem_full" -v startup="$startup" -v es="$espeak_short" \
  -v vt="$voxfront_true" -v loop="$bare_loop" -v words="$words" -v pl="$per_line_lines" \
  -v mb="$mem_batch" -v me="$mem_espeak" -v ms="$mem_startup" -v mes="$mem_espeak_short" \
  -v mt="$mem_true" -v ml="$mem_loop" 'BEGIN {
  f = "| %-34s | %-24s | %-24s | %-28s |\n"
  printf f, "measurement", "voxfront", "eSpeak NG / bare loop", "ratio (target)"
  printf f, "---", "---", "---", "---"
  printf f, "whole text, start-up included", sprintf("%.3f s, %.0f words/s", batch, words / batch),
    sprintf("%.3f s, %.0f words/s", espeak, words / espeak),
    sprintf("%.1fx faster (>= 10x)", espeak / batch)
  printf f, "whole text, full-dictionary voice", sprintf("%.3f s, %.0f words/s", full, words / full),
    sprintf("%.3f s, %.0f words/s", espeak, words / espeak), sprintf("%.1fx faster", espeak / full)
  printf f, "start-up to Ready: / one short line", sprintf("%.1f ms", startup * 1000),
    sprintf("%.1f ms", es * 1000), sprintf("%.2f of the time (<= 1)", startup / es)
  printf f, "lines with `true` as synthesizer", sprintf("%.0f lines/s", pl / vt),
    sprintf("%.0f lines/s", pl / loop), sprintf("%.0f%% of the loop (>= 90%%)", 100 * loop / vt)
  printf f, "peak memory, whole text", mb " MB", me " MB", sprintf("%.2f of it (<= 1)", mb / me)
  printf f, "peak memory, full-dictionary voice", mf " MB", me " MB", sprintf("%.2f of it", mf / me)
  printf f, "peak memory, start-up / short line", ms " MB", mes " MB", sprintf("%.2f of it", ms / mes)
  printf f, "peak memory, lines with `true`", mt " MB", ml " MB (the loop)", sprintf("%.2f of it", mt / ml)
}'

# ---- How the cost grows -------------------------------------------------------
# Start-up against dictionary size: the voice with the first N lines of the
# full dictionary (FULL_CONFIG, default the voice's full-dictionary variant),
# and the voice as it ships.
dictionary=$(sed -n 3p "$full_config")
total_entries=$(grep -c . "$dictionary")
echo
echo "| dictionary entries | start-up to Ready: (median of $((3 * runs))) |"
echo "| --- | --- |"
for n in 10000 50000 "$total_entries" shipped; do
  label=$n
  if [[ $n == shipped ]]; then
    cp "$config" "$work/voice-$n.ini"
    label="$(grep -c . "$(sed -n 3p "$config")") (the voice as it ships)"
  else
    head -n "$n" "$dictionary" >"$work/dictionary-$n.txt"
    sed "3s|.*|$work/dictionary-$n.txt|" "$full_config" >"$work/voice-$n.ini"
  fi
  samples=""
  for ((i = 0; i < 3 * runs; i++)); do
    samples+="$(seconds with_synthesizer "$bin/voxfront" "$work/voice-$n.ini" </dev/null) "
  done
  printf '| %s | %.1f ms |\n' "$label" "$(tr ' ' '\n' <<<"$samples" | grep . | median | awk '{ print $1 * 1000 }')"
done

# Time per line against its length: lines of N consecutive words of the text,
# 64,000 words in all, through voxfront-batch, less its run on empty input.
tr -s ' \t' '\n\n' <"$text" | awk 'NF && ++n <= 64000' >"$work/words.txt"
: >"$work/empty.txt"
empty_samples=""
for ((i = 0; i < 3 * runs; i++)); do
  empty_samples+="$(seconds "$bin/voxfront-batch" -j 1 "$config" "$work/empty.txt") "
done
empty=$(tr ' ' '\n' <<<"$empty_samples" | grep . | median)
echo
echo "| words per line | lines | time per line (median of $runs, start-up taken off) | per word |"
echo "| --- | --- | --- | --- |"
for n in 1 2 4 8 16 32; do
  awk -v n="$n" '{ line = line (c ? " " : "") $0; if (++c == n) { print line; line = ""; c = 0 } }' \
    "$work/words.txt" >"$work/length-$n.txt"
  count=$(wc -l <"$work/length-$n.txt")
  samples=""
  for ((i = 0; i < runs; i++)); do
    samples+="$(seconds "$bin/voxfront-batch" -j 1 "$config" "$work/length-$n.txt") "
  done
  m=$(tr ' ' '\n' <<<"$samples" | grep . | median)
  awk -v m="$m" -v e="$empty" -v n="$n" -v c="$count" 'BEGIN {
    us = (m - e) / c * 1e6; printf "| %d | %d | %.2f us | %.3f us |\n", n, c, us, us / n }'
done
