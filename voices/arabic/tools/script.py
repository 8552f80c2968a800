#!/usr/bin/env python3
"""Arabic script for espeak-ng, which reads a vowel mark right only when the
shadda of its consonant comes first.

    script.py                  the voice's transliteration (Safe Buckwalter)
                               written in Arabic script
    script.py --shadda-first   Arabic script with each shadda moved before
                               the vowel marks written in front of it

Reads lines on standard input and writes them converted; characters outside
the scheme are copied."""
import sys

SCRIPT = {
    "C": "\u0621", "M": "\u0622", "O": "\u0623", "W": "\u0624", "I": "\u0625",
    "Q": "\u0626", "A": "\u0627", "L": "\u0671", "Y": "\u0649", "p": "\u0629",
    "e": "\u0670", "b": "\u0628", "t": "\u062A", "v": "\u062B", "j": "\u062C",
    "H": "\u062D", "x": "\u062E", "d": "\u062F", "V": "\u0630", "r": "\u0631",
    "z": "\u0632", "s": "\u0633", "c": "\u0634", "S": "\u0635", "D": "\u0636",
    "T": "\u0637", "Z": "\u0638", "E": "\u0639", "g": "\u063A", "f": "\u0641",
    "q": "\u0642", "k": "\u0643", "l": "\u0644", "m": "\u0645", "n": "\u0646",
    "h": "\u0647", "w": "\u0648", "y": "\u064A", "F": "\u064B", "N": "\u064C",
    "K": "\u064D", "a": "\u064E", "u": "\u064F", "i": "\u0650", "~": "\u0651",
    "o": "\u0652", ",": "\u060C", ";": "\u061B", "?": "\u061F",
}
SHADDA = "\u0651"
VOWEL_MARKS = "\u064B\u064C\u064D\u064E\u064F\u0650\u0652"


def to_script(text):
    return "".join(SCRIPT.get(c, c) for c in text)


def shadda_first(text):
    chars = []
    for c in text:
        chars.append(c)
        k = len(chars) - 1
        while c == SHADDA and k > 0 and chars[k - 1] in VOWEL_MARKS:
            chars[k - 1], chars[k] = chars[k], chars[k - 1]
            k -= 1
    return "".join(chars)


if __name__ == "__main__":
    convert = shadda_first if sys.argv[1:] == ["--shadda-first"] else to_script
    for line in sys.stdin:
        sys.stdout.write(convert(line))
