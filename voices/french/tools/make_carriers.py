#!/usr/bin/env python3
"""Writes carrier sentences for the phonemes that running text seldom holds.

Reads "word<TAB>espeak-ng phonemes" lines (UTF-8) on standard input and, for
each phoneme named on the command line, writes one sentence "Il a dit WORD
deux fois." for each of the first 40 words (in input order) whose French
transcription holds that phoneme."""
import sys

import sampa

PER_PHONEME = 40


def main():
    wanted = {p: [] for p in sys.argv[1:]}
    for line in sys.stdin.read().splitlines():
        word, _, espeak = line.partition("\t")
        pairs = sampa.convert(espeak)
        if not pairs or "-" in word:
            continue
        for symbol in {s for s, _ in pairs}:
            if symbol in wanted and len(wanted[symbol]) < PER_PHONEME:
                wanted[symbol].append(word)
    for symbol in sys.argv[1:]:
        for word in wanted[symbol]:
            print("Il a dit %s deux fois." % word)


if __name__ == "__main__":
    main()
