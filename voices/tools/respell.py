#!/usr/bin/env python3
"""Writes each word of standard input (UTF-8, one a line) as espeak-ng is to
read it: spelt again by the language module's respell() where it has one.

    respell.py LANGUAGE"""
import sys

import espeak_sampa


def main():
    lang = espeak_sampa.language(sys.argv[1])
    respell = getattr(lang, "respell", lambda word: word)
    for word in sys.stdin.read().splitlines():
        print(respell(word))


if __name__ == "__main__":
    main()
