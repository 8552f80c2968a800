#!/usr/bin/env python3
"""Makes the French phoneme inventory from measured espeak-ng durations.

Reads the output of durations (espeak-ng phoneme, tab, milliseconds; "#"
ends an utterance) from the files named on the command line, maps the
phonemes to French SAMPA and writes one inventory line per phoneme: symbol,
mean duration, standard deviation (both in ms, over all its occurrences) and
the attribute letters: V on vowels, Z on the consonants that lengthen a
vowel before them (R v z Z). Pauses, markers, affricates and symbols outside
the French set are not counted. A comment head names the counts."""
import math
import sys

import sampa

LENGTHENING = {"R", "v", "z", "Z"}
# Phonemes too rare in espeak-ng's French output to be measured (fewer than
# MIN_COUNT occurrences) take the figures of the nearest measured phoneme.
MIN_COUNT = 20
STAND_IN = {"N": "n", "J": "n", "A": "a", "9~": "e~", "H": "y"}


def utterances(paths):
    for path in paths:
        current = []
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if line == "#":
                    yield current
                    current = []
                else:
                    name, _, ms = line.partition("\t")
                    current.append((name, float(ms)))


def sampa_events(events):
    """(SAMPA symbol or None, ms) for each event, with the semivowel H told
    from the vowel y as in the dictionary."""
    out = []
    for name, ms in events:
        mapped = sampa.TABLE.get(name)
        out.append((mapped[0] if mapped and len(mapped) == 1 else None, ms))
    for i in range(len(out) - 1):
        if out[i][0] == "y" and out[i + 1][0] in sampa.VOWELS:
            cluster = (i >= 2 and out[i - 1][0] in ("l", "R")
                       and out[i - 2][0] not in sampa.VOWELS + sampa.SEMIVOWELS + [None])
            if out[i + 1][0] == "i" or not cluster:
                out[i] = ("H", out[i][1])
    return out


def main():
    samples = {p: [] for p in sampa.PHONEMES}
    for events in utterances(sys.argv[1:]):
        for symbol, ms in sampa_events(events):
            if symbol is not None:
                samples[symbol].append(ms)
    stats = {}
    for p, values in samples.items():
        if len(values) >= MIN_COUNT:
            mean = sum(values) / len(values)
            sd = math.sqrt(sum((v - mean) ** 2 for v in values) / len(values))
            stats[p] = (mean, sd, len(values), None)
    for p in sampa.PHONEMES:
        if p not in stats:
            mean, sd, _, _ = stats[STAND_IN[p]]
            stats[p] = (mean, sd, len(samples[p]), STAND_IN[p])
    print("## French phoneme inventory: symbol, mean duration (ms), standard deviation (ms),")
    print("## attributes (V vowel, Z lengthens the vowel before it).")
    print("## Durations measured in espeak-ng's French synthesis (see README.md);")
    for p in sampa.PHONEMES:
        mean, sd, n, stand_in = stats[p]
        letters = "V" if p in sampa.VOWELS else "Z" if p in LENGTHENING else ""
        print(("%s %.1f %.1f %s" % (p, mean, sd, letters)).rstrip())
    # The silence of a pause inside a sentence: the programs give it its own
    # duration, so its figures only have to be there.
    print("## the silence of the pauses at clause punctuation")
    print("_ 200.0 100.0")
    print("## Occurrences measured:")
    for p in sampa.PHONEMES:
        mean, sd, n, stand_in = stats[p]
        print("##   %s %d%s" % (p, n, ", too few: figures of %s" % stand_in if stand_in else ""))


if __name__ == "__main__":
    main()
