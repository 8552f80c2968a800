#!/usr/bin/env python3
"""Picks the running French prose out of a plain-text document.

Reads UTF-8 text on standard input and writes, in their order, the lines that
look like sentences: at least five words, no addresses, paths, commands or
markup, made of letters, spaces and ordinary punctuation, and representable
in Latin-1. Leading blanks and list bullets are taken off. With a number as
the first argument only that many lines are written."""
import re
import sys

PROSE = re.compile(r"^[^\W\d_][\w\s'’,;:.!?«»()\-]*$")
NOT_PROSE = re.compile(r"https?:|www\.|@|/|\\|_|\$|=|<|>|\.\.|\b[a-z]+\.[a-z]+\b")


def main():
    limit = int(sys.argv[1]) if len(sys.argv) > 1 else None
    written = 0
    for raw in sys.stdin.read().splitlines():
        line = re.sub(r"^\s*(\*\s+)?", "", raw).rstrip().replace("’", "'")
        if len(line.split()) < 5 or len(line) > 200:
            continue
        if not PROSE.match(line) or NOT_PROSE.search(line):
            continue
        try:
            line.encode("latin-1")
        except UnicodeEncodeError:
            continue
        print(line)
        written += 1
        if limit is not None and written == limit:
            break


if __name__ == "__main__":
    main()
