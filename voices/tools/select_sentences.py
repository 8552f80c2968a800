#!/usr/bin/env python3
"""Picks whole sentences of running prose out of a plain-text document.

    select_sentences.py WORDS < text

Reads UTF-8 text on standard input, joins the lines of each paragraph (the
documents wrap their paragraphs at 72 columns), cuts the paragraphs into
sentences and writes, in their order, one sentence a line: those of five
words or more and at most 200 characters, made of letters, spaces and
ordinary punctuation (no digits, addresses, paths or commands), starting with
a capital, with one end mark at their end and none inside, representable in
Latin-1, and whose words are at least nine in ten in the language: in WORDS,
the voice's word list (UTF-8, one word a line). Typographic quotes become
plain ones, and a sentence with an apostrophe outside a word of WORDS (a
quote mark, which the tokenizer would keep on its word) is left out. Since
every line is one sentence, a text stage that splits lines into sentences
keeps one utterance per line."""
import re
import sys

QUOTES = str.maketrans({"\u2018": "'", "\u2019": "'", "\u201c": '"', "\u201d": '"',
                        "\u201e": '"', "\u00ab": '"', "\u00bb": '"'})
BULLET = re.compile(r"^\s*([*\u2022-]|\d+(\.\d+)*\.?)\s+")
SENTENCE_END = re.compile(r"(?<=[.!?])\s+(?=[\"'(\u00bf\u00a1]?[^\W\d_])")
PROSE = re.compile(r"^[\u00bf\u00a1\"(]?[^\W\d_][^\W\d_\s'\",;:()\-]*"
                   r"([\s'\",;:()\-\u00bf\u00a1]+[^\W\d_]+)*[.!?]\"?\)?$")
WORD = re.compile(r"[^\W\d_]+(?:'[^\W\d_]+)*")
APOSTROPHE_WORD = re.compile(r"[^\W\d_']*'[^\W\d_']*")


def paragraphs(text):
    block = []
    for line in text.splitlines():
        if not line.strip():
            if block:
                yield " ".join(block)
            block = []
        elif BULLET.match(line) and block:
            # A list item starts a paragraph of its own.
            yield " ".join(block)
            block = [BULLET.sub("", line).strip()]
        else:
            block.append(BULLET.sub("", line).strip() if not block else line.strip())
    if block:
        yield " ".join(block)


def known_share(sentence, words):
    tokens = [t.lower() for t in WORD.findall(sentence)]
    return sum(t in words for t in tokens) / len(tokens) if tokens else 0.0


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: select_sentences.py WORDS < text")
    with open(sys.argv[1], encoding="utf-8") as f:
        words = set(f.read().split())
    for paragraph in paragraphs(sys.stdin.read().translate(QUOTES)):
        for sentence in SENTENCE_END.split(re.sub(r"\s+", " ", paragraph).strip()):
            if len(sentence.split()) < 5 or len(sentence) > 200:
                continue
            if not PROSE.match(sentence) or re.search(r"[.!?].", sentence[:-2]):
                continue
            if not sentence.lstrip("\u00bf\u00a1\"(")[0].isupper():
                continue
            try:
                sentence.encode("latin-1")
            except UnicodeEncodeError:
                continue
            if known_share(sentence, words) < 0.9:
                continue
            # An apostrophe used as a quote mark would stick to its word.
            if any("'" in t and t.lower() not in words for t in APOSTROPHE_WORD.findall(sentence)):
                continue
            print(sentence)


if __name__ == "__main__":
    main()
