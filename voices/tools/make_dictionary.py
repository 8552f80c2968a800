#!/usr/bin/env python3
"""Makes a voice's pronunciation dictionary from espeak-ng's transcription of
its word list.

    make_dictionary.py LANGUAGE WORDS TRANSCRIPTION [--no-stress] [--numerals FILE] [HEAD...]

WORDS holds the words (UTF-8, one a line); TRANSCRIPTION the lines that
transcribe wrote for them, "word<TAB>espeak-ng phonemes", in the same order
(the words as respell.py spelt them). Writes the dictionary in Latin-1 to
standard output: the HEAD lines (comments starting with #), then one
"word phonemes" entry per line, sorted by bytes.

The language module's HAND entries replace espeak-ng's (and are added where
the word list lacks them), its correct() mends what espeak-ng gets wrong in a
whole class of words, its UNSTRESSED words lose their stress marks, and with
--no-stress every stress mark is left out. With --numerals, FILE holds
compound numerals as number_words.py --parts writes them ("word<TAB>parts");
a language with join_numeral() says each as its parts joined, from their own
transcriptions or its NUMERAL_PARTS. A word that starts with an accented
letter also gets an entry written with that letter in capitals (Área, Één):
the tokenizer lower-cases only A to Z, so a sentence can start with such a
word. Words whose transcription is not in the language, or that do not fit
Latin-1 or an entry's 254 bytes, are left out; a count of each goes to
standard error."""
import sys

import espeak_sampa


def numerals(path):
    with open(path, encoding="utf-8") as f:
        return {word: parts.split() for word, _, parts in
                (line.rstrip("\n").partition("\t") for line in f)}


def main():
    args = sys.argv[1:]
    if len(args) < 3:
        sys.exit("usage: make_dictionary.py LANGUAGE WORDS TRANSCRIPTION [--no-stress] "
                 "[--numerals FILE] [HEAD...]")
    lang = espeak_sampa.language(args[0])
    respell = getattr(lang, "respell", lambda word: word)
    stress = "--no-stress" not in args[3:]
    compounds = {}
    if "--numerals" in args[3:]:
        compounds = numerals(args[args.index("--numerals", 3) + 1])
    head = [a for a in args[3:] if a.startswith("#")]
    with open(args[1], encoding="utf-8") as f:
        words = f.read().splitlines()
    with open(args[2], encoding="utf-8") as f:
        lines = f.read().splitlines()
    if len(words) != len(lines):
        sys.exit("make_dictionary.py: %d words but %d transcriptions" % (len(words), len(lines)))

    known = set(words)
    pronunciations = {}
    not_language = 0
    for word, line in zip(words, lines):
        spelt, _, espeak = line.partition("\t")
        if spelt != respell(word):
            sys.exit("make_dictionary.py: transcription of %r is for %r" % (word, spelt))
        pairs = espeak_sampa.convert(espeak, lang)
        if pairs and hasattr(lang, "correct"):
            pairs = lang.correct(word, pairs, known)
        if pairs:
            pronunciations[word] = pairs
        elif word not in lang.HAND:
            not_language += 1
    if hasattr(lang, "join_numeral"):
        parts = dict(pronunciations)
        for part, value in getattr(lang, "NUMERAL_PARTS", {}).items():
            parts[part] = espeak_sampa.parse(value)
        for word, pieces in compounds.items():
            if word in known and all(p in parts for p in pieces):
                pronunciations[word] = lang.join_numeral([parts[p] for p in pieces])
    for word, value in lang.HAND.items():
        pronunciations[word] = espeak_sampa.parse(value)

    entries = {}
    too_long = 0
    for word, pairs in pronunciations.items():
        if word in lang.UNSTRESSED:
            pairs = [(s, False) for s, _ in pairs]
        value = espeak_sampa.phonological(pairs, stress).encode("ascii")
        try:
            key = word.encode("latin-1")
        except UnicodeEncodeError:
            key = b""
        if not key or len(key) > 254 or len(value) > 254:
            too_long += 1
            continue
        entries[key] = value
    for key in list(entries):
        if 0xE0 <= key[0] <= 0xFE and key[0] != 0xF7:
            entries.setdefault(bytes([key[0] - 0x20]) + key[1:], entries[key])
    out = sys.stdout.buffer
    for comment in head:
        out.write(comment.encode("latin-1") + b"\n")
    for key in sorted(entries):
        out.write(key + b" " + entries[key] + b"\n")
    print("dictionary: %d entries; left out: %d not %s, %d not Latin-1 or too long" % (
        len(entries), not_language, args[0].capitalize(), too_long), file=sys.stderr)


if __name__ == "__main__":
    main()
