#!/usr/bin/env python3
"""Makes a voice's pronunciation dictionary from espeak-ng's transcription of
its word list.

    make_dictionary.py LANGUAGE WORDS TRANSCRIPTION [--no-stress] [HEAD...]

WORDS holds the words (UTF-8, one a line); TRANSCRIPTION the lines that
transcribe wrote for them, "word<TAB>espeak-ng phonemes", in the same order
(the words as respell.py spelt them). Writes the dictionary in Latin-1 to
standard output: the HEAD lines (comments starting with #), then one
"word phonemes" entry per line, sorted by bytes. The language module's HAND
entries replace espeak-ng's (and are added where the word list lacks them), its
correct() mends what espeak-ng gets wrong in a whole class of words, its
UNSTRESSED words lose their stress marks, and with --no-stress every stress
mark is left out. A word that starts with an accented letter also gets an
entry written with that letter in capitals (Área, Één): the tokenizer
lower-cases only A to Z, so a sentence can start with such a word. Words whose transcription is
not in the language, or that do not fit Latin-1 or an entry's 254 bytes, are
left out; a count of each goes to standard error."""
import sys

import espeak_sampa


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: make_dictionary.py LANGUAGE WORDS TRANSCRIPTION [--no-stress] [HEAD...]")
    lang = espeak_sampa.language(sys.argv[1])
    respell = getattr(lang, "respell", lambda word: word)
    stress = "--no-stress" not in sys.argv[4:]
    head = [a for a in sys.argv[4:] if a.startswith("#")]
    with open(sys.argv[2], encoding="utf-8") as f:
        words = f.read().splitlines()
    with open(sys.argv[3], encoding="utf-8") as f:
        lines = f.read().splitlines()
    if len(words) != len(lines):
        sys.exit("make_dictionary.py: %d words but %d transcriptions" % (len(words), len(lines)))
    known = set(words)
    entries = {}
    dropped = {"not %s" % sys.argv[1].capitalize(): 0, "not Latin-1 or too long": 0}
    for word, line in zip(words, lines):
        spelt, _, espeak = line.partition("\t")
        if spelt != respell(word):
            sys.exit("make_dictionary.py: transcription of %r is for %r" % (word, spelt))
        if word in lang.HAND:
            pairs = espeak_sampa.parse(lang.HAND[word])
        else:
            pairs = espeak_sampa.convert(espeak, lang)
            if pairs and hasattr(lang, "correct"):
                pairs = lang.correct(word, pairs, known)
        if not pairs:
            dropped["not %s" % sys.argv[1].capitalize()] += 1
            continue
        if word in lang.UNSTRESSED:
            pairs = [(s, False) for s, _ in pairs]
        value = espeak_sampa.phonological(pairs, stress).encode("ascii")
        try:
            key = word.encode("latin-1")
        except UnicodeEncodeError:
            key = b""
        if not key or len(key) > 254 or len(value) > 254:
            dropped["not Latin-1 or too long"] += 1
            continue
        entries.setdefault(key, value)
    for word, value in sorted(lang.HAND.items()):
        pairs = espeak_sampa.parse(value)
        if word in lang.UNSTRESSED:
            pairs = [(s, False) for s, _ in pairs]
        entries.setdefault(word.encode("latin-1"),
                           espeak_sampa.phonological(pairs, stress).encode("ascii"))
    for key in list(entries):
        if 0xE0 <= key[0] <= 0xFE and key[0] != 0xF7:
            entries.setdefault(bytes([key[0] - 0x20]) + key[1:], entries[key])
    out = sys.stdout.buffer
    for comment in head:
        out.write(comment.encode("latin-1") + b"\n")
    for key in sorted(entries):
        out.write(key + b" " + entries[key] + b"\n")
    print("dictionary: %d entries; left out: %s" % (
        len(entries), ", ".join("%d %s" % (n, why) for why, n in dropped.items())),
        file=sys.stderr)


if __name__ == "__main__":
    main()
