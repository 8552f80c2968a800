#!/usr/bin/env bash
# Builds the Spanish voice from Debian's packages:
#   wspanish             the word list (/usr/share/dict/spanish)
#   hunspell-es          its es_ES dictionary, whose inflected forms unmunch
#                        (hunspell-tools) writes out
#   espeak-ng            its Spanish voice transcribes the words and its
#                        synthesis gives the phoneme durations (libespeak-ng-dev
#                        to compile voices/french/tools/transcribe.c and
#                        durations.c)
#   libicu-dev           ICU's spell-out rules give the number words
#   debian-reference-es  the Spanish text whose synthesis is measured, and the
#                        sentences of the test text
# and voxfront-train (built from this repository) for the rules.
#
#   voices/spanish/build.sh [--full] [--accuracy] [--train PROGRAM] [OUTDIR]
#
# writes inventory.txt, dictionary.txt and rules.txt into OUTDIR (default
# voices/spanish) and the test text reference.txt into OUTDIR, or into
# tests/data/spanish without OUTDIR. The dictionary holds the words that the
# rules get wrong and the letter names; with --full it holds every word.
# --accuracy also trains on nine words in ten and scores the rules on the
# tenth, with and without stress marks. The trainer is PROGRAM, or the one
# named by VOXFRONT_TRAIN, or the default preset's (built first). The same
# packages give the same bytes.
set -euo pipefail
export LC_ALL=C
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
full=0
accuracy=0
train="${VOXFRONT_TRAIN:-}"
out=""
while (($#)); do
  case "$1" in
    --full) full=1 ;;
    --accuracy) accuracy=1 ;;
    --train) train="$2"; shift ;;
    -h|--help) sed -n '2,24p' "$0"; exit 0 ;;
    -*) echo "usage: $0 [--full] [--accuracy] [--train PROGRAM] [OUTDIR]" >&2; exit 2 ;;
    *) out="$1" ;;
  esac
  shift
done
text_dir="$root/tests/data/spanish"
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

words=/usr/share/dict/spanish
hunspell=/usr/share/hunspell/es_ES
reference=/usr/share/debian-reference/debian-reference.es.txt.gz
packages="wspanish hunspell-es hunspell-tools espeak-ng libespeak-ng-dev libicu-dev"
voice_require "$packages debian-reference-es" "$words" "$hunspell.dic" "$hunspell.aff" \
  /usr/bin/unmunch /usr/include/espeak-ng/speak_lib.h /usr/include/unicode/rbnf.h "$reference"
train="$(voice_trainer "$train")"
sources="wspanish $(voice_version wspanish), hunspell-es $(voice_version hunspell-es)"
sources+=", hunspell-tools $(voice_version hunspell-tools)"
sources+=", espeak-ng-data $(voice_version espeak-ng-data), libicu-dev $(voice_version libicu-dev)"
sources+=", debian-reference-es $(voice_version debian-reference-es)"
voice_compile_tools

# Words: the word list, every form that hunspell-es's dictionary expands to,
# and ICU's number words.
unmunch "$hunspell.dic" "$hunspell.aff" > "$work/unmunched.txt" 2>/dev/null
"$work/spellout" es | py "$tools/number_words.py" > "$work/numbers.txt"
py "$here/tools/words.py" "$words" "$work/unmunched.txt" "$work/numbers.txt" > "$work/words.txt"

# Pronunciations: each word through espeak-ng's Spanish voice, spelt again
# where espeak-ng would misread it.
py "$tools/respell.py" spanish < "$work/words.txt" | "$work/transcribe" es \
  > "$work/transcription.tsv"
head=("# Spanish pronunciations: the wspanish word list and the hunspell-es forms transcribed by"
      "# espeak-ng's Spanish voice, in Spanish SAMPA, Latin-1 (see voices/spanish/README.md)."
      "# GPL-3.0-or-later. Built from:" "# $sources.")
py "$tools/make_dictionary.py" spanish "$work/words.txt" "$work/transcription.tsv" "${head[@]}" \
  > "$work/full.txt"

# Rules, and the words they get wrong.
"$train" --quiet "$work/full.txt" -o "$work/rules.txt" --exceptions "$work/exceptions.txt"
{
  echo "## Spanish letter-to-phone rules, trained by voxfront-train on all the pronunciations"
  echo "## that build.sh --full writes to dictionary.txt (GPL-3.0-or-later; see README.md)."
  cat "$work/rules.txt"
} > "$out/rules.txt"
if ((full)); then
  py "$tools/ship_dictionary.py" spanish < "$work/full.txt" > "$out/dictionary.txt"
else
  { grep '^#' "$work/full.txt"
    echo "# Only the words that rules.txt gets wrong, and the letter names."
    cat "$work/exceptions.txt"; } | py "$tools/ship_dictionary.py" spanish > "$out/dictionary.txt"
fi

# Durations: espeak-ng's synthesis of the Debian Reference's Spanish
# sentences, and of carrier sentences for the rare phonemes.
zcat "$reference" | py "$tools/select_sentences.py" "$work/words.txt" > "$work/prose.txt"
rare=(jj L J N g b tS rr x G)
py "$tools/make_carriers.py" spanish "$work/transcription.tsv" "${rare[@]}" > "$work/carriers.txt"
"$work/durations" es < "$work/prose.txt" > "$work/prose.events"
"$work/durations" es < "$work/carriers.txt" > "$work/carriers.events"
py "$tools/make_inventory.py" spanish "$work/prose.events" "$work/carriers.events" "${rare[@]}" \
  > "$out/inventory.txt"

# Test text: the first 300 of those sentences, in Latin-1.
mkdir -p "$text_dir"
head -n 300 "$work/prose.txt" | iconv -f UTF-8 -t LATIN1 > "$text_dir/reference.txt"

if ((accuracy)); then
  py "$tools/make_dictionary.py" spanish "$work/words.txt" "$work/transcription.tsv" --no-stress \
    > "$work/unstressed.txt" 2>/dev/null
  for variant in full unstressed; do
    "$train" --quiet --split 10 "$work/$variant.txt" "$work/$variant.train" "$work/$variant.held"
    "$train" --quiet "$work/$variant.train" -o "$work/$variant.rules"
    marked=$([[ $variant == full ]] && echo with || echo without)
    echo "== held-out words, rules trained $marked stress marks"
    "$train" --quiet --test "$work/$variant.held" "$work/$variant.rules"
  done
fi
wc -c "$out/inventory.txt" "$out/dictionary.txt" "$out/rules.txt" >&2
