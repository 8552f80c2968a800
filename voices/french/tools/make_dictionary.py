#!/usr/bin/env python3
"""Makes the French pronunciation dictionary from espeak-ng's transcription of
the word list.

Reads "word<TAB>espeak-ng phonemes" lines (UTF-8) on standard input and writes
the dictionary in Latin-1 to standard output: a comment head, then one
"word phonemes" entry per line, sorted by bytes. Words that the tokenizer
cannot produce as one token (anything but lower-case a to z, the apostrophe
and the lower-case Latin-1 letters), that do not fit Latin-1, or whose
transcription is not French are left out; a count of each goes to standard
error. With --no-stress the stress marks are left out."""
import sys

import sampa

# Lower-case Latin-1 letters: 0xDF to 0xFF without the division sign 0xF7.
LETTERS = set("abcdefghijklmnopqrstuvwxyz'") | {chr(c) for c in range(0xDF, 0x100) if c != 0xF7}


def main():
    stress = "--no-stress" not in sys.argv[1:]
    head = [a for a in sys.argv[1:] if a.startswith("#")]
    entries = {}
    dropped = {"not one token": 0, "not French": 0, "too long": 0}
    for line in sys.stdin.buffer:
        word, _, espeak = line.decode("utf-8").rstrip("\n").partition("\t")
        if not word or not set(word) <= LETTERS:
            dropped["not one token"] += 1
            continue
        pairs = sampa.convert(espeak)
        if not pairs:
            dropped["not French"] += 1
            continue
        key = word.encode("latin-1")
        value = sampa.phonological(pairs, stress).encode("ascii")
        if len(key) > 254 or len(value) > 254:
            dropped["too long"] += 1
            continue
        entries.setdefault(key, value)
    out = sys.stdout.buffer
    for comment in head:
        out.write(comment.encode("latin-1") + b"\n")
    for key in sorted(entries):
        out.write(key + b" " + entries[key] + b"\n")
    print("dictionary: %d entries; left out: %s" % (
        len(entries), ", ".join("%d %s" % (n, why) for why, n in dropped.items())),
        file=sys.stderr)


if __name__ == "__main__":
    main()
