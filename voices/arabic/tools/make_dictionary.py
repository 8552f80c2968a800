#!/usr/bin/env python3
"""Makes the body of the Arabic voice's dictionary.

    make_dictionary.py EXCEPTIONS COMMON [TRAINED]

writes "word phonemes" lines: first the words of EXCEPTIONS (data/
exceptions.txt) with the pronunciation of their respellings, then the
unvowelled words of COMMON (data/common.txt) with that of their vowelled
forms, then the dictionary lines of TRAINED (the training words that the
rules get wrong, from voxfront-train --exceptions). A word already written
is not written again. All pronunciations come from pronounce.py."""
import sys

import pronounce

MARKS = set("auioFNK~e")
PREFIXES = {"w": "wa", "f": "fa", "b": "bi", "l": "li", "k": "ka"}
CONJUNCTIONS = {"w": "wa", "f": "fa"}


def entries(path):
    with open(path, encoding="ascii") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            yield line.split()


def prefixed(spelling, respelling, prefixes):
    yield spelling, respelling
    vowelled = any(c in MARKS for c in spelling)
    for bare, full in prefixes.items():
        yield (full if vowelled else bare) + spelling, full + respelling


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: make_dictionary.py EXCEPTIONS COMMON [TRAINED]")
    seen = set()

    def write(word, phonemes):
        if word not in seen:
            seen.add(word)
            print(word, phonemes)

    for fields in entries(sys.argv[1]):
        spelling, respelling = fields[0], fields[1]
        forms = prefixed(spelling, respelling, PREFIXES) if fields[2:] == ["+"] else \
            [(spelling, respelling)]
        for word, said in forms:
            write(word, " ".join(pronounce.pronounce(said)))
    for unvowelled, vowelled in entries(sys.argv[2]):
        for word, said in prefixed(unvowelled, vowelled, CONJUNCTIONS):
            write(word, " ".join(pronounce.pronounce(said)))
    if len(sys.argv) == 4:
        with open(sys.argv[3], encoding="ascii") as f:
            for line in f:
                word, _, phonemes = line.rstrip("\n").partition(" ")
                write(word, phonemes)


if __name__ == "__main__":
    main()
