#!/usr/bin/env python3
"""Makes a voice's phoneme inventory from measured espeak-ng durations.

    make_inventory.py LANGUAGE PROSE CARRIERS PHONEME...

PROSE and CARRIERS hold the output of durations (espeak-ng phoneme, tab,
milliseconds; "#" ends an utterance) for the prose and for the carrier
sentences made for the PHONEMEs named. The phonemes are mapped to the
language's SAMPA symbols (an espeak-ng phoneme that stands for two symbols, a
diphthong or an affricate, is not counted; the language module's
fix_events() may name some events anew), and each symbol gets one inventory
line: its mean duration and standard deviation in ms over all its
occurrences in the prose and, for the PHONEMEs named, in the carriers (whose
other phonemes, the frame said again and again, are not counted), and its
attribute letters. V marks the vowels. Z marks the consonants before which a
vowel is lengthened: those before which the prose's vowels, followed by a
consonant that is not the last phoneme of the utterance, last on average at
least LENGTHENING times their own mean (seen at least MIN_COUNT times). A
symbol heard fewer than MIN_COUNT times takes the figures of the language's
STAND_IN for it. The silence _ of the pauses inside a sentence comes last.
A comment head and foot name the counts."""
import math
import sys

import espeak_sampa

MIN_COUNT = 20
LENGTHENING = 1.10


def utterances(path):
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


def sampa_events(events, lang):
    """(SAMPA symbol or None, ms) for each espeak-ng event."""
    out = []
    for name, ms in events:
        mapped = lang.TABLE.get(name)
        out.append((mapped[0] if mapped and len(mapped) == 1 else None, ms))
    return lang.fix_events(out) if hasattr(lang, "fix_events") else out


def lengthening_ratios(prose, lang):
    """For each consonant, the mean over the vowels before it of the vowel's
    duration over that vowel's own mean, and how many vowels were seen."""
    vowel_times = {}
    pairs = []
    for events in prose:
        for i in range(len(events) - 2):
            vowel, ms = events[i]
            consonant = events[i + 1][0]
            if vowel in lang.VOWELS and consonant in lang.CONSONANTS and events[i + 2][0]:
                vowel_times.setdefault(vowel, []).append(ms)
                pairs.append((vowel, consonant, ms))
    means = {v: sum(t) / len(t) for v, t in vowel_times.items()}
    ratios = {}
    for vowel, consonant, ms in pairs:
        ratios.setdefault(consonant, []).append(ms / means[vowel])
    return {c: (sum(r) / len(r), len(r)) for c, r in ratios.items()}


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: make_inventory.py LANGUAGE PROSE CARRIERS PHONEME...")
    lang = espeak_sampa.language(sys.argv[1])
    prose = [sampa_events(e, lang) for e in utterances(sys.argv[2])]
    carriers = [sampa_events(e, lang) for e in utterances(sys.argv[3])]
    samples = {p: [] for p in lang.PHONEMES}
    carried = set(sys.argv[4:])
    for events in prose:
        for symbol, ms in events:
            if symbol is not None:
                samples[symbol].append(ms)
    for events in carriers:
        for symbol, ms in events:
            if symbol in carried:
                samples[symbol].append(ms)
    stats = {}
    for p, values in samples.items():
        if len(values) >= MIN_COUNT:
            mean = sum(values) / len(values)
            sd = math.sqrt(sum((v - mean) ** 2 for v in values) / len(values))
            stats[p] = (mean, sd, None)
    for p in lang.PHONEMES:
        if p not in stats:
            mean, sd, _ = stats[lang.STAND_IN[p]]
            stats[p] = (mean, sd, lang.STAND_IN[p])
    ratios = lengthening_ratios(prose, lang)
    lengthening = {c for c, (r, n) in ratios.items() if r >= LENGTHENING and n >= MIN_COUNT}
    name = sys.argv[1].capitalize()
    print("## %s phoneme inventory: symbol, mean duration (ms), standard deviation (ms)," % name)
    print("## attributes (V vowel, Z lengthens the vowel before it).")
    print("## Durations measured in espeak-ng's %s synthesis (see README.md)." % name)
    for p in lang.PHONEMES:
        mean, sd, _ = stats[p]
        letters = "V" if p in lang.VOWELS else "Z" if p in lengthening else ""
        print(("%s %.1f %.1f %s" % (p, mean, sd, letters)).rstrip())
    # The silence of a pause inside a sentence: the programs give it its own
    # duration, so its figures only have to be there.
    print("## the silence of the pauses at clause punctuation")
    print("_ 200.0 100.0")
    print("## Occurrences measured:")
    for p in lang.PHONEMES:
        stand_in = stats[p][2]
        print("##   %s %d%s" % (p, len(samples[p]),
                                ", too few: figures of %s" % stand_in if stand_in else ""))
    print("## A vowel before each consonant lasts on average this many times its mean")
    print("## (occurrences); Z from %.2f and %d occurrences:" % (LENGTHENING, MIN_COUNT))
    for c in lang.CONSONANTS:
        if c in ratios:
            print("##   %s %.2f (%d)" % (c, ratios[c][0], ratios[c][1]))


if __name__ == "__main__":
    main()
