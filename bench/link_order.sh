#!/usr/bin/env bash
# Writes bench/link_order.txt, the order in which the release preset lays out
# the programs' functions (VOXFRONT_LINK_ORDER, src/normalise/CMakeLists.txt):
# what start-up runs, then what the lines of the benchmark text and of the
# French test text run, then the few ICU functions those lines call, each
# found by callgrind in the programs of the release preset. Functions that no
# run reaches stay where the linker puts them, after these.
#
#   bench/link_order.sh [OUT]      (OUT defaults to bench/link_order.txt)
#
# Run it again when the hot code changes much (a new stage, a renamed
# module): a name that is gone is skipped by the linker, a new function is
# only laid out with the cold ones. Needs valgrind and the fortunes package
# (bench/make_text.sh).
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

out=${1:-bench/link_order.txt}
work=build/link-order
bin=build/release/bin
american=voices/american/american.ini
french=voices/french/french.ini

cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
mkdir -p "$work"
bench/make_text.sh "$work/english.txt" 100000
: >"$work/empty.txt"

# The functions one run calls, by their symbols, in the order callgrind names them.
functions() {
  local name=$1
  shift
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/$name.out" "$@" \
    >/dev/null 2>&1 </dev/null || true
  sed -n 's/^c\{0,1\}fn=([0-9]*) \([A-Za-z_.$][A-Za-z0-9_.$]*\)$/\1/p' "$work/$name.out"
}

{
  functions batch-start "$bin/voxfront-batch" "$american" "$work/empty.txt"
  env VOXFRONT_AMERICAN=true valgrind --tool=callgrind --demangle=no \
    --callgrind-out-file="$work/voxfront-start.out" "$bin/voxfront" "$american" \
    </dev/null >/dev/null 2>&1 || true
  sed -n 's/^c\{0,1\}fn=([0-9]*) \([A-Za-z_.$][A-Za-z0-9_.$]*\)$/\1/p' "$work/voxfront-start.out"
  functions batch-french-start "$bin/voxfront-batch" "$french" "$work/empty.txt"
  functions batch-english "$bin/voxfront-batch" "$american" "$work/english.txt"
  functions batch-french "$bin/voxfront-batch" "$french" tests/data/french/faq.txt
} >"$work/all.txt"

# Each name once, in its first place; ICU's (namespace icu_NN, C functions
# ending in _NN) last, so that ASCII lines do not map their pages.
awk '!seen[$0]++' "$work/all.txt" >"$work/unique.txt"
icu='(icu_[0-9]+|^u[a-z0-9]*_[A-Za-z0-9_]*_[0-9]+$)'
{
  echo "# The programs' hot functions, in the order the release preset lays them out."
  echo "# Written by bench/link_order.sh: do not edit."
  grep -Ev "$icu" "$work/unique.txt"
  grep -E "$icu" "$work/unique.txt"
} >"$out"
echo "link_order: $(grep -vc '^#' "$out") functions in $out"
