#!/usr/bin/env bash
# Builds the Arabic voice: the training words made from data/roots.txt and
# pronounced by tools/pronounce.py, the rules trained on them by
# voxfront-train, the dictionary (data/exceptions.txt, data/common.txt and the
# training words that the rules get wrong), and the inventory, whose
# durations are measured in the synthesis of Debian's espeak-ng (its Arabic
# voice; libespeak-ng-dev to compile tools/durations.c) of
# tests/data/arabic/sentences.txt and of generated vowelled words.
#
# usage: voices/arabic/build.sh [--accuracy] [--train PROGRAM] [OUTDIR]
#   --accuracy       also train on nine words in ten and score the rules on
#                    the tenth, all of them, the vowelled and the unvowelled
#   --train PROGRAM  the voxfront-train to use (default: build it with the
#                    default preset)
#   OUTDIR           where to write inventory.txt, dictionary.txt and
#                    rules.txt (default: this folder)
# Same packages, same bytes: nothing written depends on the time or the
# machine.
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

accuracy=0
train=""
out="$here"
while (($#)); do
  case "$1" in
    --accuracy) accuracy=1 ;;
    --train) train="$2"; shift ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    -*) echo "build.sh: unknown option $1" >&2; exit 2 ;;
    *) out="$1" ;;
  esac
  shift
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

[[ -e /usr/include/espeak-ng/speak_lib.h ]] ||
  { echo "build.sh: apt-get install espeak-ng libespeak-ng-dev" >&2; exit 1; }
command -v python3 >/dev/null || { echo "build.sh: python3 missing" >&2; exit 1; }
if [[ -z "$train" ]]; then
  (cd "$repo" && cmake --preset default >/dev/null &&
     cmake --build --preset default --target voxfront-train >/dev/null)
  train="$repo/build/default/bin/voxfront-train"
fi
# The deterministic transcription has nothing to smooth away, and the
# alignment settles later on it.
train_options=(--quiet --smoothing 0.05 --iterations 16)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
py="python3 -B"
tools="$here/tools"
espeak_version=$(dpkg-query -W -f='${Version}' espeak-ng-data 2>/dev/null || echo unknown)

# Training pairs: generated word forms and the converter's pronunciation.
$py "$tools/make_words.py" "$here/data/roots.txt" "$here/data/common.txt" > "$work/words.txt"
$py "$tools/pronounce.py" < "$work/words.txt" > "$work/pairs.txt"

# Rules, and the words they get wrong.
"$train" "${train_options[@]}" "$work/pairs.txt" -o "$work/rules.txt" \
  --exceptions "$work/exceptions.txt"
{
  echo "## Arabic letter-to-phone rules, trained by voxfront-train on the $(wc -l < "$work/words.txt")"
  echo "## generated words of voices/arabic/build.sh, pronounced by tools/pronounce.py."
  cat "$work/rules.txt"
} > "$out/rules.txt"
{
  echo "# Arabic pronunciations in X-SAMPA, keys in the voice's transliteration (Safe"
  echo "# Buckwalter). Made by voices/arabic/build.sh: the words of data/exceptions.txt"
  echo "# and data/common.txt, then the generated training words that rules.txt does"
  echo "# not pronounce as tools/pronounce.py does. See voices/arabic/README.md."
  $py "$tools/make_dictionary.py" "$here/data/exceptions.txt" "$here/data/common.txt" \
    "$work/exceptions.txt"
} > "$out/dictionary.txt"

# Durations: espeak-ng's synthesis of the test text and of lines of generated
# vowelled words, in Arabic script with each shadda before its vowel.
cc -O2 -o "$work/durations" "$tools/durations.c" -lespeak-ng -lm
{
  $py "$tools/script.py" --shadda-first < "$repo/tests/data/arabic/sentences.txt"
  $py "$tools/make_words.py" --vowelled "$here/data/roots.txt" "$here/data/common.txt" 8000 |
    paste -d' ' - - - - - - - - | $py "$tools/script.py"
} > "$work/speech.txt"
"$work/durations" < "$work/speech.txt" > "$work/speech.events" 2> "$work/durations.log"
{
  $py "$tools/make_inventory.py" "$work/speech.events"
  echo "## Built with espeak-ng-data $espeak_version; $(cat "$work/durations.log" | sed 's/^durations: //')."
} > "$out/inventory.txt"

if ((accuracy)); then
  "$train" --quiet --split 10 "$work/pairs.txt" "$work/train.txt" "$work/held.txt"
  "$train" "${train_options[@]}" "$work/train.txt" -o "$work/held-rules.txt"
  grep -v '^[^ ]*[auioFNK~e][^ ]* ' "$work/held.txt" > "$work/held-unvowelled.txt" || true
  grep '^[^ ]*[auioFNK~e][^ ]* ' "$work/held.txt" > "$work/held-vowelled.txt" || true
  for part in held held-vowelled held-unvowelled; do
    echo "== $part words: rules against tools/pronounce.py"
    "$train" --quiet --test "$work/$part.txt" "$work/held-rules.txt"
  done
fi
wc -c "$out/inventory.txt" "$out/dictionary.txt" "$out/rules.txt" >&2
