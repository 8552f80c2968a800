#!/usr/bin/env bash
# Builds the French voice from Debian's packages:
#   wfrench          the word list (/usr/share/dict/french)
#   espeak-ng        its French voice transcribes the words and its synthesis
#                    gives the phoneme durations (libespeak-ng-dev to compile
#                    the two small programs under tools/)
#   debian-faq-fr    the French text whose synthesis is measured, and the lines
#                    of the test text under tests/data/french/
# and voxfront-train (built from this repository) for the rules.
#
#   voices/french/build.sh [--full] [--accuracy]
#
# writes voices/french/inventory.txt, dictionary.txt and rules.txt, and
# tests/data/french/faq.txt. The dictionary holds the words that the rules get
# wrong; with --full it holds every word. --accuracy also trains on nine words
# in ten and scores the rules on the tenth, with and without stress marks.
# The same packages give the same bytes. VOXFRONT_TRAIN names the trainer
# (default build/default/bin/voxfront-train).
set -euo pipefail
export LC_ALL=C
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
full=0
accuracy=0
for arg in "$@"; do
  case "$arg" in
    --full) full=1 ;;
    --accuracy) accuracy=1 ;;
    *) echo "usage: $0 [--full] [--accuracy]" >&2; exit 2 ;;
  esac
done

words=/usr/share/dict/french
faq=/usr/share/doc/debian/FAQ/debian-faq.fr.txt.gz
train="${VOXFRONT_TRAIN:-$root/build/default/bin/voxfront-train}"
for f in "$words" "$faq" /usr/include/espeak-ng/speak_lib.h; do
  [[ -e "$f" ]] || { echo "$0: $f missing: apt-get install wfrench debian-faq-fr libespeak-ng-dev espeak-ng" >&2; exit 1; }
done
[[ -x "$train" ]] || { echo "$0: $train missing: build the repository first" >&2; exit 1; }

version() { dpkg-query -W -f='${Version}' "$1"; }
sources="wfrench $(version wfrench), espeak-ng-data $(version espeak-ng-data), debian-faq-fr $(version debian-faq-fr)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/transcribe" "$here/tools/transcribe.c" -lespeak-ng
cc -O2 -o "$work/durations" "$here/tools/durations.c" -lespeak-ng -lm
py="python3 -B"

# Pronunciations: the whole word list through espeak-ng's French voice, and the
# elided forms (l'homme, qu'il) that French text is full of.
{ cat "$words"; $py "$here/tools/make_elisions.py" < "$words"; } |
  "$work/transcribe" fr > "$work/transcription.tsv"
$py "$here/tools/make_dictionary.py" --no-stress \
  "# French pronunciations: the wfrench word list transcribed by espeak-ng's French voice," \
  "# in French SAMPA, Latin-1 (see voices/french/README.md). GPL-3.0-or-later." \
  "# Built from $sources." \
  < "$work/transcription.tsv" > "$work/full.txt"

# Rules, and the words they get wrong.
"$train" --quiet "$work/full.txt" -o "$work/rules.txt" --exceptions "$work/exceptions.txt"
{
  echo "## French letter-to-phone rules, trained by voxfront-train on all the pronunciations"
  echo "## that build.sh --full writes to dictionary.txt (GPL-3.0-or-later; see README.md)."
  cat "$work/rules.txt"
} > "$here/rules.txt"
if ((full)); then
  cp "$work/full.txt" "$here/dictionary.txt"
else
  { grep '^#' "$work/full.txt"; echo "# Only the words that rules.txt gets wrong."; cat "$work/exceptions.txt"; } \
    > "$here/dictionary.txt"
fi

# Durations: espeak-ng's synthesis of the FAQ's prose lines that it speaks
# without switching language, and of carrier sentences for the rare phonemes.
zcat "$faq" | $py "$here/tools/select_text.py" > "$work/prose.txt"
"$work/transcribe" fr < "$work/prose.txt" | awk -F'\t' '$2 !~ /\(/ { print $1 }' > "$work/french.txt"
$py "$here/tools/make_carriers.py" J N < "$work/transcription.tsv" > "$work/carriers.txt"
"$work/durations" fr < "$work/french.txt" > "$work/prose.events"
"$work/durations" fr < "$work/carriers.txt" > "$work/carriers.events"
$py "$here/tools/make_inventory.py" "$work/prose.events" "$work/carriers.events" > "$here/inventory.txt"

# Test text: the first 300 prose lines of the FAQ, in Latin-1.
mkdir -p "$root/tests/data/french"
head -n 300 "$work/prose.txt" | iconv -f UTF-8 -t LATIN1 > "$root/tests/data/french/faq.txt"

if ((accuracy)); then
  $py "$here/tools/make_dictionary.py" < "$work/transcription.tsv" > "$work/stressed.txt" 2>/dev/null
  for variant in stressed full; do
    "$train" --quiet --split 10 "$work/$variant.txt" "$work/$variant.train" "$work/$variant.held" 2>/dev/null
    "$train" --quiet "$work/$variant.train" -o "$work/$variant.rules"
    echo "== held-out words, rules trained $( [[ $variant == full ]] && echo without || echo with ) stress marks"
    "$train" --quiet --test "$work/$variant.held" "$work/$variant.rules"
  done
fi
wc -c "$here/inventory.txt" "$here/dictionary.txt" "$here/rules.txt" >&2
