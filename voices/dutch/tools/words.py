#!/usr/bin/env python3
"""Writes the Dutch voice's word list, one word a line (UTF-8), sorted.

    words.py WDUTCH NUMBERS

WDUTCH is Debian's wdutch list (OpenTaal), NUMBERS the number words of
number_words.py; the words of both are taken, and the hand-made entries of
dutch.py. A word is taken when the tokenizer reads it as one word and it is
written in lower case: letters and apostrophes (auto's). Names,
abbreviations, hyphenated compounds and words of several tokens are left out,
as for the French voice, and one-letter words other than u are left to the
letter names. The ligature ij (one character in some texts) is written as its
two letters, as in the word list."""
import sys

import espeak_sampa
import dutch


def usable(word):
    word = word.replace("\u0133", "ij")
    if not espeak_sampa.one_token(word):
        return None
    if len(word) == 1 and word != "u":
        return None
    return word


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: words.py WDUTCH NUMBERS")
    chosen = set(dutch.HAND)
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            chosen.update(w for w in (usable(line.strip()) for line in f) if w)
    for word in sorted(chosen, key=lambda w: w.encode("latin-1")):
        print(word)


if __name__ == "__main__":
    main()
