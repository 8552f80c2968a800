#!/usr/bin/env python3
"""Writes carrier sentences for the phonemes that running text seldom holds.

    make_carriers.py LANGUAGE TRANSCRIPTION PHONEME...

Reads TRANSCRIPTION ("word<TAB>espeak-ng phonemes" lines, UTF-8, as
transcribe writes them) and, for each SAMPA phoneme named, writes the
language's CARRIER sentence around each of the first PER_PHONEME words (in
the file's order) whose transcription holds that phoneme, one a line."""
import sys

import espeak_sampa

PER_PHONEME = 40


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: make_carriers.py LANGUAGE TRANSCRIPTION PHONEME...")
    lang = espeak_sampa.language(sys.argv[1])
    wanted = {p: [] for p in sys.argv[3:]}
    with open(sys.argv[2], encoding="utf-8") as f:
        for line in f:
            word, _, espeak = line.rstrip("\n").partition("\t")
            pairs = espeak_sampa.convert(espeak, lang)
            if not pairs:
                continue
            for symbol in {s for s, _ in pairs}:
                if symbol in wanted and len(wanted[symbol]) < PER_PHONEME:
                    wanted[symbol].append(word)
            if all(len(words) == PER_PHONEME for words in wanted.values()):
                break
    for symbol in sys.argv[3:]:
        for word in wanted[symbol]:
            print(lang.CARRIER.format(word))


if __name__ == "__main__":
    main()
