#!/usr/bin/env python3
"""Adds the letter names to a voice's dictionary and sorts it.

    ship_dictionary.py LANGUAGE [--no-stress] < dictionary > dictionary

Reads a dictionary (Latin-1) on standard input: its leading comment lines
stay at the top, and its entries and the language module's LETTER_NAMES
(for letters spelt one by one, each letter a word of its own) come after
them, sorted by bytes. A letter that already has an entry keeps it. With
--no-stress the letter names carry no stress mark."""
import sys

import espeak_sampa


def main():
    lang = espeak_sampa.language(sys.argv[1])
    stress = "--no-stress" not in sys.argv[2:]
    head, entries = [], {}
    for line in sys.stdin.buffer.read().split(b"\n"):
        if not line:
            continue
        if line.startswith(b"#") and not entries:
            head.append(line)
            continue
        key, _, value = line.partition(b" ")
        entries.setdefault(key, value)
    for letter, value in lang.LETTER_NAMES.items():
        pairs = espeak_sampa.parse(value)
        entries.setdefault(letter.encode("latin-1"),
                           espeak_sampa.phonological(pairs, stress).encode("ascii"))
    out = sys.stdout.buffer
    for line in head:
        out.write(line + b"\n")
    for key in sorted(entries):
        out.write(key + b" " + entries[key] + b"\n")


if __name__ == "__main__":
    main()
