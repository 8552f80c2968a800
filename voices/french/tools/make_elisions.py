#!/usr/bin/env python3
"""Writes elided forms for the word list, such as l'homme and qu'il.

French writes le, de, je, me, ne, se, te, ce and que as l', d', j', m', n',
s', t', c' and qu' before a vowel, and the tokenizer keeps such a form as one
word with its apostrophe, but the word list holds almost none of them. Reads
the word list (UTF-8, one word a line) on standard input and writes each
clitic joined to every tenth word that begins with a vowel or h, and the
common forms listed below, one a line."""
import sys

CLITICS = ["l'", "d'", "j'", "m'", "n'", "s'", "t'", "c'", "qu'"]
COMMON = ["c'est", "c'était", "qu'il", "qu'ils", "qu'elle", "qu'elles", "qu'on", "qu'un",
          "qu'une", "s'il", "s'ils", "l'on", "j'ai", "d'un", "d'une", "l'un", "l'une", "n'est",
          "n'a", "jusqu'à", "jusqu'au", "jusqu'aux", "lorsqu'il", "lorsqu'on", "puisqu'il",
          "puisqu'on", "quelqu'un", "quelqu'une", "presqu'île"]
INITIALS = set("aeiouyhàâéèêëîïôûù")


def main():
    chosen = [w for w in sys.stdin.read().splitlines()
              if w[:1] in INITIALS and w.isalpha() and w == w.lower()][::10]
    for word in COMMON:
        print(word)
    for word in chosen:
        for clitic in CLITICS:
            print(clitic + word)


if __name__ == "__main__":
    main()
