#!/usr/bin/env python3
"""Writes the Spanish voice's word list, one word a line (UTF-8), sorted.

    words.py WSPANISH UNMUNCHED NUMBERS

WSPANISH is Debian's wspanish list, UNMUNCHED the forms that hunspell-tools'
unmunch expands from hunspell-es's es_ES dictionary, NUMBERS the number words
of number_words.py; the words of all three are taken, and the hand-made
entries of spanish.py.

A word is taken when the tokenizer reads it as one word and it is written in
lower case: names, abbreviations and words with other signs are left out, as
for the French voice. One-letter words other than the words a, e, o, u and y
are left to the letter names."""
import sys

import espeak_sampa
import spanish

ONE_LETTER_WORDS = {"a", "e", "o", "u", "y"}


def usable(word):
    if not espeak_sampa.one_token(word) or "'" in word:
        return None
    if len(word) == 1 and word not in ONE_LETTER_WORDS:
        return None
    return word


def read(path):
    with open(path, encoding="utf-8") as f:
        return [w for w in (usable(line.strip()) for line in f) if w]


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: words.py WSPANISH UNMUNCHED NUMBERS")
    chosen = set(spanish.HAND)
    for path in sys.argv[1:]:
        chosen.update(read(path))
    for word in sorted(chosen, key=lambda w: w.encode("latin-1")):
        print(word)


if __name__ == "__main__":
    main()
