#!/usr/bin/env bash
# Builds the Dutch voice from Debian's packages:
#   wdutch         the word list (/usr/share/dict/dutch, OpenTaal)
#   espeak-ng      its Dutch voice transcribes the words and its synthesis
#                  gives the phoneme durations (libespeak-ng-dev to compile
#                  voices/french/tools/transcribe.c and durations.c)
#   libicu-dev     ICU's spell-out rules give the number words
#   debian-faq-nl  the Dutch text whose synthesis is measured, and the
#                  sentences of the test text
# and voxfront-train (built from this repository) for the rules.
#
#   voices/dutch/build.sh [--full] [--stress] [--accuracy] [--train PROGRAM] [OUTDIR]
#
# writes inventory.txt, dictionary.txt and rules.txt into OUTDIR (default
# voices/dutch) and the test text faq.txt into OUTDIR, or into tests/data/dutch
# without OUTDIR. The dictionary holds the words that the rules get wrong and
# the letter names; with --full it holds every word. The voice carries no
# stress marks (README.md says why); --stress keeps espeak-ng's. --accuracy
# also trains on nine words in ten and scores the rules on the tenth, with
# and without stress marks. The trainer is PROGRAM, or the one named by
# VOXFRONT_TRAIN, or the default preset's (built first). The same packages
# give the same bytes.
set -euo pipefail
export LC_ALL=C
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
full=0
stress=0
accuracy=0
train="${VOXFRONT_TRAIN:-}"
out=""
while (($#)); do
  case "$1" in
    --full) full=1 ;;
    --stress) stress=1 ;;
    --accuracy) accuracy=1 ;;
    --train) train="$2"; shift ;;
    -h|--help) sed -n '2,22p' "$0"; exit 0 ;;
    -*) echo "usage: $0 [--full] [--stress] [--accuracy] [--train PROGRAM] [OUTDIR]" >&2; exit 2 ;;
    *) out="$1" ;;
  esac
  shift
done
text_dir="$root/tests/data/dutch"
if [[ -n "$out" ]]; then
  mkdir -p "$out"
  out="$(cd "$out" && pwd)"
  text_dir="$out"
else
  out="$here"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck source=voices/tools/build_support.sh
source "$root/voices/tools/build_support.sh"
py() { voice_python "$here/tools" "$@"; }
tools="$root/voices/tools"
marks=(--no-stress)
((stress)) && marks=()
# Compounds and prefixes put the Dutch stress far from the letters that
# decide it: the rules see more context than the trainer's defaults.
options=(--left 12 --right 12 --feedback 12 --smoothing 0.2)

words=/usr/share/dict/dutch
faq=/usr/share/doc/debian/FAQ/debian-faq.nl.txt.gz
voice_require "wdutch espeak-ng libespeak-ng-dev libicu-dev debian-faq-nl" \
  "$words" /usr/include/espeak-ng/speak_lib.h /usr/include/unicode/rbnf.h "$faq"
train="$(voice_trainer "$train")"
sources="wdutch $(voice_version wdutch), espeak-ng-data $(voice_version espeak-ng-data)"
sources+=", libicu-dev $(voice_version libicu-dev), debian-faq-nl $(voice_version debian-faq-nl)"
voice_compile_tools

# Words: the word list and ICU's number words.
"$work/spellout" nl > "$work/spellout.tsv"
py "$tools/number_words.py" < "$work/spellout.tsv" > "$work/numbers.txt"
py "$tools/number_words.py" --parts < "$work/spellout.tsv" > "$work/numerals.tsv"
py "$here/tools/words.py" "$words" "$work/numbers.txt" > "$work/words.txt"

# Pronunciations: each word through espeak-ng's Dutch voice, compound
# numerals as their parts.
py "$tools/respell.py" dutch < "$work/words.txt" | "$work/transcribe" nl > "$work/transcription.tsv"
head=("# Dutch pronunciations: the wdutch word list (OpenTaal) transcribed by espeak-ng's Dutch"
      "# voice, in Dutch SAMPA, Latin-1 (see voices/dutch/README.md). GPL-3.0-or-later; the"
      "# word list (c) OpenTaal, BSD or CC-BY-3.0. Built from:" "# $sources.")
py "$tools/make_dictionary.py" dutch "$work/words.txt" "$work/transcription.tsv" "${marks[@]}" \
  --numerals "$work/numerals.tsv" "${head[@]}" > "$work/full.txt"

# Rules, and the words they get wrong.
"$train" --quiet "${options[@]}" "$work/full.txt" -o "$work/rules.txt" \
  --exceptions "$work/exceptions.txt"
{
  echo "## Dutch letter-to-phone rules, trained by voxfront-train on all the pronunciations"
  echo "## that build.sh --full writes to dictionary.txt (GPL-3.0-or-later; see README.md)."
  cat "$work/rules.txt"
} > "$out/rules.txt"
if ((full)); then
  py "$tools/ship_dictionary.py" dutch "${marks[@]}" < "$work/full.txt" > "$out/dictionary.txt"
else
  { grep '^#' "$work/full.txt"
    echo "# Only the words that rules.txt gets wrong, and the letter names."
    cat "$work/exceptions.txt"; } |
    py "$tools/ship_dictionary.py" dutch "${marks[@]}" > "$out/dictionary.txt"
fi

# Durations: espeak-ng's synthesis of the FAQ's Dutch sentences that it
# speaks without switching language, and of carrier sentences for the rare
# phonemes.
zcat "$faq" | py "$tools/select_sentences.py" "$work/words.txt" > "$work/prose.txt"
"$work/transcribe" nl < "$work/prose.txt" | awk -F'\t' '$2 !~ /\(/ { print $1 }' > "$work/dutch.txt"
rare=(2: Z S g j)
py "$tools/make_carriers.py" dutch "$work/transcription.tsv" "${rare[@]}" > "$work/carriers.txt"
"$work/durations" nl < "$work/dutch.txt" > "$work/prose.events"
"$work/durations" nl < "$work/carriers.txt" > "$work/carriers.events"
py "$tools/make_inventory.py" dutch "$work/prose.events" "$work/carriers.events" "${rare[@]}" \
  > "$out/inventory.txt"

# Test text: the first 300 of those sentences, in Latin-1.
mkdir -p "$text_dir"
head -n 300 "$work/prose.txt" | iconv -f UTF-8 -t LATIN1 > "$text_dir/faq.txt"

if ((accuracy)); then
  for variant in stressed unstressed; do
    variant_marks=()
    [[ $variant == unstressed ]] && variant_marks=(--no-stress)
    py "$tools/make_dictionary.py" dutch "$work/words.txt" "$work/transcription.tsv" \
      "${variant_marks[@]}" --numerals "$work/numerals.tsv" > "$work/$variant.txt" 2>/dev/null
  done
  for variant in unstressed stressed; do
    "$train" --quiet --split 10 "$work/$variant.txt" "$work/$variant.train" "$work/$variant.held"
    "$train" --quiet "${options[@]}" "$work/$variant.train" -o "$work/$variant.rules"
    marked=$([[ $variant == stressed ]] && echo with || echo without)
    echo "== held-out words, rules trained $marked stress marks"
    "$train" --quiet --test "$work/$variant.held" "$work/$variant.rules"
  done
fi
wc -c "$out/inventory.txt" "$out/dictionary.txt" "$out/rules.txt" >&2
