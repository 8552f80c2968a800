#!/usr/bin/env python3
"""Word forms in the Arabic voice's transliteration, for training its rules.

No vowelled Arabic text with a clear licence was found, so the training words
are made here: the roots of data/roots.txt and as many random roots, put into
the verb and noun patterns below with their prefixes (the conjunctions, the
prepositions, the article) and endings (case, tanwin, the feminine, plurals,
duals, pronoun suffixes). Each form is written fully vowelled, or, as real
text is, pausal (without its last mark), without sukun, with only shadda and
tanwin, unvowelled, or with a vowel mark before its shadda. The vowelled words of data/common.txt
join them.

    make_words.py [--vowelled] ROOTS COMMON [COUNT]

writes COUNT (default 200000) distinct words, one per line, sorted by bytes;
with --vowelled, only fully vowelled forms, in the order made, and without
the words of COMMON (the text whose synthesis gives the durations). The same
files give the same words: the choices come from a seeded generator."""
import random
import sys

import pronounce

SEED = 19
CONSONANTS = "btvjHxdVrzscSDTZEgfqklmnhwy"
HAMZA = "C"

# Triliteral patterns: 1 2 3 stand for the radicals.
PERFECT = ["1a2a3", "1a2i3", "1a2u3", "1a2~a3", "1aA2a3", "Oa1o2a3", "ta1a2~a3",
           "ta1aA2a3", "Aino1a2a3", "Ai1ota2a3", "Aisota1o2a3", "1u2i3", "1u2~i3"]
PERFECT_ENDINGS = ["a", "ato", "otu", "ota", "oti", "onaA", "uwA", "otumo", "ona", "aA",
                   "ataA", "ahu", "ahaA", "ahumo", "aka", "aniy", "otuhu", "uwhu"]
IMPERFECT = ["1o2u3", "1o2i3", "1o2a3"]        # after ya- ta- Oa- na-
IMPERFECT_U = ["1a2~i3", "1aA2i3", "1o2i3"]     # after yu- tu- Ou- nu-
IMPERFECT_A = ["ta1a2~a3", "ta1aA2a3", "no1a2i3", "1ota2i3", "soto1o2i3"]
IMPERFECT_ENDINGS = ["u", "a", "o", "", "uwna", "iyna", "aAni", "uwA", "na", "uhu",
                     "uhaA", "uka", "uhumo", "aAnihi"]
IMPERATIVE = ["Au1o2u3o", "Ai1o2i3o", "Ai1o2a3o", "Au1o2u3uwA", "Ai1o2i3iy", "1a2~i3o",
              "1aA2i3o", "Oa1o2i3o", "Ai1o2a3aA"]
NOUNS = ["1a2o3", "1i2o3", "1u2o3", "1a2a3", "1i2aA3", "1u2uw3", "1a2iy3", "1aA2i3",
         "ma1o2a3", "ma1o2i3", "ma1o2uw3", "mu1a2~i3", "mu1a2~a3", "mu1aA2i3", "mu1o2i3",
         "mu1o2a3", "muta1a2~i3", "muta1aA2i3", "muno1a2i3", "mu1ota2i3", "musota1o2i3",
         "ta1o2iy3", "Iio1o2aA3", "Ai1oti2aA3", "Aisoti1o2aA3", "1a2~aA3", "1u2~aA3",
         "Oa1o2aA3", "ma1aA2i3", "ma1aA2iy3", "Oa1o2a3", "1a2u3", "1a2i3", "mi1o2aA3",
         "1u2ay3", "ta1a2~u3", "ta1aA2u3", "1u2a3aA"]
NOUNS_P = ["1a2o3ap", "1i2aA3ap", "1a2a3ap", "1u2o3ap", "ma1o2a3ap", "1a2iy3ap",
           "ta1o2i3ap", "mu1aA2a3ap", "1i2o3ap", "mu1a2~i3ap", "1aA2i3ap", "mu1aA2i3ap"]
NOUNS_Y = ["1u2o3aY", "1a2o3aY", "ma1o2aY", "mu1o2aY", "musota1o2aY", "ma1o2FY", "mu1o2FY",
           "1u2FY", "musota1o2FY"]
# Quadriliteral: 1 2 3 4.
QUAD = ["1a2o3a4a", "yu1a2o3i4u", "mu1a2o3i4N", "1a2o3a4apN", "1a2aA3i4u", "ta1a2o3a4a",
        "Alomu1a2o3i4u", "1a2o3a4ap", "mu1a2o3a4apN"]

CASE = ["u", "a", "i", ""]
TANWIN = ["N", "FA", "K", ""]
PRONOUNS = ["hu", "haA", "humo", "hunna", "kumo", "ka", "ki", "naA", "hi", "himo"]
PREFIXES = ["", "", "", "wa", "fa", "bi", "li", "ka", "wabi", "fali", "la"]
ARTICLES = ["Al", "waAl", "faAl", "biAl", "kaAl", "wabiAl", "lil", "walil", "fabiAl"]
ROOT_COUNT_RANDOM = 300
ROUNDS = 6  # forms made of every root
SUN = "tvdVrzscSDTZln"
QUAD_COUNT_RANDOM = 60


def read_roots(path):
    roots = []
    with open(path, encoding="ascii") as f:
        for line in f:
            for root in line.split("#", 1)[0].split():
                if root not in roots:
                    roots.append(root)
    return roots


def seat(form):
    """Writes each hamza radical C on its seat, by the vowels around it."""
    out = []
    for k, c in enumerate(form):
        if c != HAMZA:
            out.append(c)
            continue
        after = form[k + 1] if k + 1 < len(form) else ""
        if after == "~":
            after = form[k + 2] if k + 2 < len(form) else ""
        before = next((x for x in reversed(form[:k]) if x in "auio" or x in "AwyY"), "")
        if k == 0:
            out.append("I" if after == "i" else "O")
        elif "i" in (before, after) or before == "y":
            out.append("Q")
        elif after == "u" or (before == "u" and after != "a"):
            out.append("W")
        elif after in ("a", "o", "") and before in ("a", "o", ""):
            out.append("O" if after or before == "a" else "C")
        else:
            out.append("C")
    return "".join(out)


def fill(pattern, root):
    out = pattern
    for k, radical in enumerate(root):
        out = out.replace(str(k + 1), radical)
    return out


def with_article(rng, stem):
    """The article in front of a stem as vowelled text writes it: shadda on a
    sun letter, sukun on the l before the others (now and then left out), the
    vowel i on it before hamzat al-wasl."""
    article = rng.choice(ARTICLES)
    if stem[:2] in ("Ai", "Au"):  # hamzat al-wasl: the l takes its i
        return article + ("i" if rng.random() < 0.8 else "") + "A" + stem[2:]
    if stem[0] in SUN and stem[1:2] != "~":
        return article + stem[0] + ("~" if rng.random() < 0.8 else "") + stem[1:]
    return article + ("o" if rng.random() < 0.8 else "") + stem


def wasl(rng, form):
    """An alif of hamzat al-wasl (Ai-, Au-) loses its mark now and then, as
    texts write it, or is an alif wasla without a mark, as Quranic spelling
    writes it; so is the article's alif now and then."""
    for k in range(len(form) - 1):
        if form[k] == "A" and form[k + 1] in "iu" and (k == 0 or form[k - 1] in "auio"):
            r = rng.random()
            if r < 0.4:
                form = form[:k + 1] + form[k + 2:]
            elif r < 0.5:
                form = form[:k] + "L" + form[k + 2:]
            break
    if form.startswith("Al") and rng.random() < 0.05:
        form = "L" + form[1:]
    return form


def noun_forms(stem, rng, feminine):
    forms = []
    if feminine:
        stem_p = stem
        forms.append(stem_p + rng.choice(["N", "F", "K", ""]))
        forms.append(with_article(rng, stem_p) + rng.choice(CASE))
        forms.append(rng.choice(PREFIXES) + stem_p[:-1] + "t" + rng.choice(["u", "a", "i"])
                     + rng.choice(PRONOUNS))
        forms.append(with_article(rng, stem_p[:-2]) + "aAt" + rng.choice(["u", "i", ""]))
        return forms
    forms.append(rng.choice(PREFIXES) + stem + rng.choice(TANWIN))
    forms.append(with_article(rng, stem) + rng.choice(CASE))
    forms.append(rng.choice(PREFIXES) + stem + rng.choice(["u", "a", "i"]) + rng.choice(PRONOUNS))
    ending = rng.choice(["uwna", "iyna", "aAni", "ayoni", "ap", "apN", "apu", "aAtN", "aAtu",
                         "iy~N", "iy~u", "iy~apu", "iy~ap", "iy~FA", "uwn", "iyn"])
    forms.append((with_article(rng, stem) if rng.random() < 0.5 else rng.choice(PREFIXES) + stem)
                 + ending)
    return forms


def forms_of(root, rng):
    forms = []
    if len(root) == 4:
        for pattern in QUAD:
            forms.append(rng.choice(PREFIXES) + fill(pattern, root))
        return [wasl(rng, form) for form in forms]
    for pattern in rng.sample(PERFECT, 6):
        forms.append(rng.choice(PREFIXES[:6]) + fill(pattern, root) + rng.choice(PERFECT_ENDINGS))
    for pattern in IMPERFECT:
        forms.append(rng.choice(["", "sa", "wa", "fa", "la"]) + rng.choice(["ya", "ta", "Oa", "na"])
                     + fill(pattern, root) + rng.choice(IMPERFECT_ENDINGS))
    for pattern in IMPERFECT_U:
        forms.append(rng.choice(["", "sa", "wa"]) + rng.choice(["yu", "tu", "Ou", "nu"])
                     + fill(pattern, root) + rng.choice(IMPERFECT_ENDINGS))
    for pattern in rng.sample(IMPERFECT_A, 2):
        forms.append(rng.choice(["ya", "ta", "na"]) + fill(pattern, root)
                     + rng.choice(IMPERFECT_ENDINGS))
    forms.append(rng.choice(["", "wa", "fa"]) + fill(rng.choice(IMPERATIVE), root))
    for pattern in rng.sample(NOUNS, 10):
        forms.extend(noun_forms(fill(pattern, root), rng, False))
    for pattern in rng.sample(NOUNS_P, 3):
        forms.extend(noun_forms(fill(pattern, root), rng, True))
    stem = fill(rng.choice(NOUNS_Y), root)
    forms.append(with_article(rng, stem) if rng.random() < 0.5 else rng.choice(PREFIXES) + stem)
    return [wasl(rng, form) for form in forms]


def strip_marks(word, keep):
    return "".join(c for c in word if c not in "auioFNK~e" or c in keep)


def variant(word, rng):
    """The word as some text would write it."""
    r = rng.random()
    if r < 0.60:
        return word
    if r < 0.80:  # pausal: no final mark
        while word and word[-1] in "auioFNK":
            word = word[:-1]
        return word
    if r < 0.92:  # unvowelled
        return strip_marks(word, "")
    if r < 0.95:  # vowelled but for sukun
        return strip_marks(word, "auiFNK~e")
    if r < 0.97:  # unvowelled but for shadda and tanwin
        return strip_marks(word, "FNK~")
    # a vowel mark typed before its shadda
    chars = list(word)
    for k in range(len(chars) - 1):
        if chars[k] == "~" and chars[k + 1] in "auiFNK":
            chars[k], chars[k + 1] = chars[k + 1], chars[k]
    return "".join(chars)


def read_common(path):
    words = []
    with open(path, encoding="ascii") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            words.append(line.split()[1])
    return words


def main():
    args = sys.argv[1:]
    vowelled = args[:1] == ["--vowelled"]
    if vowelled:
        args = args[1:]
    if len(args) not in (2, 3):
        sys.exit("usage: make_words.py [--vowelled] ROOTS COMMON [COUNT]")
    count = int(args[2]) if len(args) == 3 else 200000
    rng = random.Random(SEED)
    roots = read_roots(args[0])
    letters = CONSONANTS + HAMZA
    for _ in range(ROOT_COUNT_RANDOM):
        roots.append("".join(rng.choice(letters) for _ in range(3)))
    for _ in range(QUAD_COUNT_RANDOM):
        roots.append("".join(rng.choice(CONSONANTS) for _ in range(4)))
    words = set() if vowelled else set(read_common(args[1]))
    made = []
    candidates = []
    for _ in range(ROUNDS):
        for root in roots:
            for form in forms_of(root, rng):
                candidates.append(seat(form))
    rng.shuffle(candidates)
    for form in candidates:
        if len(words) >= count:
            break
        word = form if vowelled else variant(form, rng)
        if word not in words and all(c in pronounce.SCHEME for c in word) and \
                pronounce.pronounce(word):
            words.add(word)
            made.append(word)
    for word in made if vowelled else sorted(words):
        print(word)
    if len(words) < count:
        print("make_words.py: only %d words" % len(words), file=sys.stderr)


if __name__ == "__main__":
    main()
