#!/usr/bin/env python3
"""Makes the Arabic phoneme inventory from measured espeak-ng durations.

Reads the output of durations (espeak-ng phoneme, ":" after a long vowel,
tab, milliseconds; "#" ends an utterance) from the files named on the
command line, maps the phonemes to the voice's symbols and writes one
inventory line per phoneme: symbol, mean duration, standard deviation (both
in ms, over all its occurrences) and the attribute letters: V on the vowels,
Z on the voiced obstruents. espeak-ng's vowels after an emphatic consonant
(a. i. u.) count as the plain vowels. Pauses and any other symbol are not
counted. A comment head names the counts."""
import math
import sys

import pronounce

ESPEAK = {
    "?": "?", "b": "b", "t": "t", "T": "T", "dZ": "dZ", "H": "X\\", "X": "x",
    "d": "d", "D": "D", "R": "r", "z": "z", "s": "s", "S": "S", "s[": "s_?\\",
    "dH": "d_?\\", "t[": "t_?\\", "Z": "D_?\\", "A": "?\\", "Q": "G", "f": "f",
    "q": "q", "k": "k", "l": "l", "m": "m", "n": "n", "h": "h", "w": "w", "j": "j",
}
for v in "aiu":
    ESPEAK[v] = ESPEAK[v + "."] = v
    ESPEAK[v + ":"] = ESPEAK[v + ".:"] = v + ":"
MIN_COUNT = 20


def main():
    samples = {p: [] for p in pronounce.SYMBOLS}
    other = {}
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if line == "#":
                    continue
                name, _, ms = line.partition("\t")
                symbol = ESPEAK.get(name)
                if symbol is not None:
                    samples[symbol].append(float(ms))
                elif not name.startswith("_"):
                    other[name] = other.get(name, 0) + 1
    for p, values in samples.items():
        if len(values) < MIN_COUNT:
            sys.exit("make_inventory.py: %s measured %d times, fewer than %d" %
                     (p, len(values), MIN_COUNT))
    print("## Arabic phoneme inventory: symbol, mean duration (ms), standard deviation (ms),")
    print("## attributes (V vowel, Z lengthens the vowel before it). X-SAMPA symbols.")
    print("## Durations measured in espeak-ng's Arabic synthesis (see README.md).")
    for p in pronounce.SYMBOLS:
        values = samples[p]
        mean = sum(values) / len(values)
        sd = math.sqrt(sum((v - mean) ** 2 for v in values) / len(values))
        letters = "V" if p in pronounce.VOWELS else "Z" if p in pronounce.LENGTHENING else ""
        print(("%s %.1f %.1f %s" % (p, mean, sd, letters)).rstrip())
    # The silence of a pause inside a sentence: the programs give it its own
    # duration, so its figures only have to be there.
    print("## the silence of the pauses at clause punctuation")
    print("_ 200.0 100.0")
    print("## Occurrences measured:")
    for p in pronounce.SYMBOLS:
        print("##   %s %d" % (p, len(samples[p])))
    if other:
        print("## Not counted: " + ", ".join("%s %d" % kv for kv in sorted(other.items())))


if __name__ == "__main__":
    main()
