#!/usr/bin/env python3
"""Writes the words of ICU's spelt-out numbers, one a line, for the word list.

Reads the output of spellout (RULESET<TAB>NUMBER<TAB>TEXT, UTF-8) on standard
input. ICU joins the parts of a compound numeral with soft hyphens (Dutch
een\u00adentwintig, Spanish dos\u00adcientas); a text stage may drop them or
cut the word there, so both the whole word and its parts are written. Words
come out in the order of their first appearance.

With --parts, writes instead each compound numeral and its parts,
"word<TAB>part part...", in the same order."""
import sys

SOFT_HYPHEN = "\u00ad"


def main():
    parts = "--parts" in sys.argv[1:]
    seen = set()
    for line in sys.stdin.read().splitlines():
        text = line.split("\t")[-1].lower()
        for word in text.replace("-", " ").split():
            whole = word.replace(SOFT_HYPHEN, "")
            pieces = [p for p in word.split(SOFT_HYPHEN) if p]
            if parts:
                if len(pieces) > 1 and whole not in seen:
                    seen.add(whole)
                    print("%s\t%s" % (whole, " ".join(pieces)))
                continue
            for form in [whole] + pieces:
                if form not in seen:
                    seen.add(form)
                    print(form)


if __name__ == "__main__":
    main()
