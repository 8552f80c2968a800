#!/usr/bin/env python3
"""The pronunciation of the Arabic voice's transliteration, by rule.

The voice reads Arabic in Safe Buckwalter: one ASCII letter for every letter
and vowel mark of the script, "~" for shadda. This module turns one word of it
into the voice's phonemes (X-SAMPA, see ../README.md). It is the only place
where the rules are written: the training pairs of the letter-to-phone rules,
the dictionary entries and the check of tests/data/arabic/words.tsv all come
from pronounce().

As a program: reads words, one per line, and writes dictionary lines "word
phonemes"; with --check TABLE [DICTIONARY], compares the phonemes of every row
of a tab-separated table (rule, script, transliteration, phonemes) with those
of the dictionary's words and of pronounce() for the others, and reports the
rows that differ.

The rules, for one word on its own:
- Vowel marks a u i are short vowels; sukun o is no vowel; the tanwin marks
  F N K are a n, u n, i n. A vowel mark written before shadda counts as
  written after it.
- A consonant with shadda is the consonant and "~", which the voice makes a
  stress on it.
- Long vowels: alif after fatha (or after a consonant without a mark) is a:,
  as are alif maqsura Y and the dagger alif e; waw after damma is u:, yeh after
  kasra is i:. Unmarked waw and yeh right after an unmarked consonant are the
  long vowels too, as in unvowelled text; after fatha they are the diphthongs
  a w, a j; with a vowel mark or shadda of their own, at the start of a word
  and as the first letter after the article, they are consonants.
- The silent alif: after tanwin fath, and at the end of a word after waw
  (the plural ending -uwA).
- Ta marbuta p is t before a vowel mark or tanwin and silent otherwise; after
  an unmarked consonant it stands for its a.
- Hamzat al-wasl: an unmarked alif (or alif wasla L) at the start of a word is
  ? a before the article's l and ? i elsewhere. Inside a word, after a prefix
  (wa-, fa-, bi-, ka-), it is silent: the article's alif, an alif after a
  vowel before a consonant with sukun and another consonant (wa-Abnu), and
  an alif with kasra or damma after a vowel, its vowel with it
  (wa-Aijtama'a). Any other alif with a vowel mark is a glottal stop.
- The article: Al, after wa- fa- bi- ka- or their combinations, or l after
  li- (lil-), in front of a consonant. Before a sun letter (t v d V r z s c S D
  T Z l n) its l is silent and the sun letter doubled; before the other letters
  the l is said. Before hamzat al-wasl the l takes the vowel i, and the alif
  is silent (al-istiqlaal). An unmarked prefix letter gets its usual vowel.
- Hamza letters C O W I Q are ?; I without a mark is ? i, O without a mark at
  the start of a word ? a, and M (madda) is ? a:.
- Anything else (digits, letters outside the scheme) says nothing.
"""
import re
import sys

CONSONANTS = {
    "b": "b", "t": "t", "v": "T", "j": "dZ", "H": "X\\", "x": "x", "d": "d",
    "V": "D", "r": "r", "z": "z", "s": "s", "c": "S", "S": "s_?\\", "D": "d_?\\",
    "T": "t_?\\", "Z": "D_?\\", "E": "?\\", "g": "G", "f": "f", "q": "q", "k": "k",
    "l": "l", "m": "m", "n": "n", "h": "h", "w": "w", "y": "j",
    "C": "?", "O": "?", "W": "?", "I": "?", "Q": "?", "M": "?",
}
SHORT = {"a": "a", "u": "u", "i": "i"}
TANWIN = {"F": ["a", "n"], "N": ["u", "n"], "K": ["i", "n"]}
LONG = {"a": "a:", "u": "u:", "i": "i:"}
VOWEL_MARKS = set("auiFNK")
MARKS = set("auioFNK~")
SUN = set("tvdVrzscSDTZln")
SCHEME = set(CONSONANTS) | set("ALYpe") | MARKS

# The symbols of the voice, in inventory order.
VOWELS = ["a", "i", "u", "a:", "i:", "u:"]
CONSONANT_SYMBOLS = ["?", "b", "t", "T", "dZ", "X\\", "x", "d", "D", "r", "z", "s",
                     "S", "s_?\\", "d_?\\", "t_?\\", "D_?\\", "?\\", "G", "f", "q",
                     "k", "l", "m", "n", "h", "w", "j"]
# Voiced obstruents: they lengthen the vowel before them.
LENGTHENING = ["b", "d", "D", "z", "dZ", "d_?\\", "D_?\\", "G", "?\\"]
SYMBOLS = VOWELS + CONSONANT_SYMBOLS

# The article, with the prefixes that stand before it: Al after nothing,
# wa- fa- (w f), bi- ka- (b k) or both; or the l of lil- after li- (l). The
# article stands only in front of a consonant, optionally after a sukun.
_CONSONANT_CLASS = "[" + re.escape("".join(sorted(set(CONSONANTS)))) + "]"
# In front of a word that begins with hamzat al-wasl, the article's l takes
# the vowel i (al-istiqlaal), written or not.
ARTICLE_AL = re.compile(r"^((?:[wf]a?)?(?:bi?|ka?)?)([AL])l(?=o?" + _CONSONANT_CLASS + "|i?[AL])")
ARTICLE_LIL = re.compile(r"^((?:[wf]a?)?li?)l(?=o?" + _CONSONANT_CLASS + "|i?[AL])")
PREFIX_VOWEL = {"w": "a", "f": "a", "b": "i", "k": "a", "l": "i"}


def shadda_first(word):
    """Puts every shadda before the vowel marks written in front of it."""
    chars = list(word)
    changed = True
    while changed:
        changed = False
        for k in range(len(chars) - 1):
            if chars[k] in MARKS and chars[k] != "~" and chars[k + 1] == "~":
                chars[k], chars[k + 1] = chars[k + 1], chars[k]
                changed = True
    return "".join(chars)


def _article(word):
    """(index of the article's alif or None, index of its l, prefix letters
    that get their usual vowel), or None without an article."""
    m = ARTICLE_AL.match(word)
    if m:
        prefix = m.group(1)
        return len(prefix), len(prefix) + 1, _bare_prefix_letters(prefix)
    m = ARTICLE_LIL.match(word)
    if m:
        prefix = m.group(1)
        return None, len(prefix), _bare_prefix_letters(prefix)
    return None


def _bare_prefix_letters(prefix):
    return {k for k, c in enumerate(prefix)
            if c in PREFIX_VOWEL and (k + 1 >= len(prefix) or prefix[k + 1] not in MARKS)}


def pronounce(word):
    """The phonemes of one word of the transliteration, as a list."""
    w = shadda_first(word)
    n = len(w)

    def at(k):
        return w[k] if 0 <= k < n else ""

    def marked(k):
        """The letter at k carries a vowel mark or tanwin (after any shadda)."""
        j = k + 1
        if at(j) == "~":
            j += 1
        return at(j) in VOWEL_MARKS

    def bare_consonant(k):
        """A consonant letter at k with no mark after it."""
        return at(k) in CONSONANTS and at(k + 1) not in MARKS

    article = _article(w)
    alif = lam = None
    stem = -1
    sun = False
    wasl = None  # the alif of hamzat al-wasl right after the article
    bare_prefix = set()
    if article:
        alif, lam, bare_prefix = article
        stem = lam + 1 + (at(lam + 1) in "oi")
        if at(stem) in "AL":
            wasl = stem
            stem += 1 + (at(stem + 1) in "iu")
        else:
            sun = at(stem) in SUN

    # The vowel that a letter without a mark still carries: an initial O
    # (a), I (i), and a prefix letter before the article.
    implied = {k: PREFIX_VOWEL[at(k)] for k in bare_prefix}
    if at(0) == "O" and not marked(0):
        implied[0] = "a"
    for k, c in enumerate(w):
        if c == "I" and not marked(k):
            implied[k] = "i"

    def vowel_before(k):
        return at(k - 1) if at(k - 1) in SHORT else implied.get(k - 1)

    # What each long-vowel letter and seat says: a symbol list, or a long
    # vowel that a short mark before it lengthens.
    role = {}
    silent = set()
    if wasl is not None:
        role[wasl] = []
        if at(wasl + 1) in "iu":
            silent.add(wasl + 1)
    for k, c in enumerate(w):
        if k in role:
            continue
        if c in "AL":
            if k == alif:
                role[k] = ["?", "a"] if k == 0 else []
            elif at(k + 1) == "F" or at(k - 1) == "F":
                role[k] = []
            elif k > 0 and vowel_before(k) and at(k + 1) in "iu" and at(k + 2) in CONSONANTS:
                role[k] = []  # hamzat al-wasl after a prefix, its vowel written: wa-Aijtama'a
                silent.add(k + 1)
            elif at(k + 1) in VOWEL_MARKS:
                role[k] = ["?"]
            elif k == 0:
                role[k] = ["?", "i"]
            elif vowel_before(k) and at(k + 1) in CONSONANTS and at(k + 2) == "o" \
                    and at(k + 3) in CONSONANTS:
                role[k] = []  # hamzat al-wasl after a prefix: wa-Abnu
            elif k == n - 1 and at(k - 1) == "w":
                role[k] = []
            else:
                role[k] = "a"
        elif c in "wy":
            vowel = "u" if c == "w" else "i"
            before = vowel_before(k)
            if at(k + 1) == "~" or marked(k) or k == 0 or k == stem:
                role[k] = None  # a consonant
            elif before == vowel:
                role[k] = vowel
            elif before is None and bare_consonant(k - 1):
                role[k] = vowel  # unvowelled: the letter is the vowel
            else:
                role[k] = None
        elif c == "Y":
            if at(k + 1) == "F" or at(k - 1) == "F":
                role[k] = []
            elif at(k + 1) in VOWEL_MARKS:
                role[k] = None
            elif vowel_before(k) == "i":
                role[k] = "i"
            else:
                role[k] = "a"
        elif c == "e":
            role[k] = [] if at(k - 1) in ("Y", "A") else "a"

    out = []
    merged = set()
    for k, c in enumerate(w):
        if k in merged or k in silent:
            continue
        if k == lam:
            if not sun:
                out.append("l")
            if wasl is not None and at(k + 1) != "i":
                out.append("i")
            continue
        if c in SHORT:
            nxt = role.get(k + 1)
            if nxt == c:
                out.append(LONG[c])
                merged.add(k + 1)
            else:
                out.append(SHORT[c])
        elif c in TANWIN:
            out.extend(TANWIN[c])
        elif c == "~":
            if at(k - 1) in CONSONANTS and role.get(k - 1) is None and k - 1 != lam:
                out.append("~")
        elif c == "p":
            if bare_consonant(k - 1) and k - 1 not in implied:
                out.append("a")
            if at(k + 1) in VOWEL_MARKS:
                out.append("t")
        elif k in role and role[k] is not None:
            r = role[k]
            out.extend([LONG[r]] if isinstance(r, str) else r)
        elif c in CONSONANTS:
            if c == "M":
                out.extend(["?", "a:"])
            else:
                out.append(CONSONANTS[c])
                if c == "I" and not marked(k):
                    out.append("i")
                elif c == "O" and k == 0 and not marked(k):
                    out.append("a")
                elif k == stem and sun and at(k + 1) != "~":
                    out.append("~")
            if k in bare_prefix:
                out.append(PREFIX_VOWEL[c])
        # "o" and anything outside the scheme say nothing
    return out


def read_dictionary(path):
    words = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            if line.startswith("#"):
                continue
            word, _, phonemes = line.rstrip("\n").partition(" ")
            words.setdefault(word, phonemes)
    return words


def check(table_path, dictionary_path):
    """The rows of the table whose phonemes differ from the voice's: those of
    the dictionary for its words, those of pronounce() for the others."""
    dictionary = read_dictionary(dictionary_path) if dictionary_path else {}
    wrong = rows = 0
    with open(table_path, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            rule, _script, text, phonemes = line.rstrip("\n").split("\t")
            rows += 1
            got = " ".join(dictionary[w] if w in dictionary else " ".join(pronounce(w))
                           for w in text.split())
            if got != phonemes:
                wrong += 1
                print("%s: %s gives %s, the table %s" % (rule, text, got, phonemes))
    print("%d of %d rows agree" % (rows - wrong, rows))
    return wrong == 0


def main():
    args = sys.argv[1:]
    if args[:1] == ["--check"] and len(args) in (2, 3):
        sys.exit(0 if check(args[1], args[2] if len(args) == 3 else None) else 1)
    if args:
        sys.exit("usage: pronounce.py [--check TABLE [DICTIONARY]] < words")
    for line in sys.stdin:
        word = line.strip()
        if word:
            print(word, " ".join(pronounce(word)))


if __name__ == "__main__":
    main()
