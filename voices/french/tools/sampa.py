"""espeak-ng's French phoneme notation mapped to French SAMPA."""

VOWELS = ["i", "e", "E", "a", "A", "O", "o", "u", "y", "2", "9", "@", "e~", "a~", "o~", "9~"]
SEMIVOWELS = ["j", "w", "H"]
CONSONANTS = ["p", "b", "t", "d", "k", "g", "f", "v", "s", "z", "S", "Z", "m", "n", "J", "N",
              "l", "R"]
PHONEMES = VOWELS + SEMIVOWELS + CONSONANTS

# espeak-ng symbol -> SAMPA symbols. Long forms (a: for the written a-circumflex,
# y:, o:, Y:) and the reduced vowels of function words (e-, a-, y-, @-) fold into
# the plain vowel; liaison consonants (z2, t2) into the plain consonant; the
# affricates into their two parts.
TABLE = {
    "i": ["i"], "e": ["e"], "E": ["E"], "a": ["a"], "a:": ["A"], "O": ["O"], "o": ["o"],
    "o:": ["o"], "u": ["u"], "y": ["y"], "y:": ["y"], "Y": ["2"], "Y:": ["2"], "W": ["9"],
    "@": ["@"], "@-": ["@"], "e-": ["e"], "a-": ["a"], "y-": ["y"], "E~": ["e~"],
    "A~": ["a~"], "O~": ["o~"], "W~": ["9~"],
    "j": ["j"], "w": ["w"],
    "p": ["p"], "b": ["b"], "t": ["t"], "t2": ["t"], "d": ["d"], "k": ["k"], "g": ["g"],
    "f": ["f"], "v": ["v"], "s": ["s"], "z": ["z"], "z2": ["z"], "S": ["S"], "Z": ["Z"],
    "m": ["m"], "n": ["n"], "n^": ["J"], "N": ["N"], "l": ["l"], "r": ["R"],
    "tS": ["t", "S"], "dZ": ["d", "Z"],
}
# Markers that are no phonemes: the pause before an aspirated h (_|), a glottal
# break (_!) and a syllable boundary (;).
IGNORED = {"_|", "_!", ";", ""}
# Vowels that espeak-ng reduces in unstressed function words: never stressed.
REDUCED = {"e-", "a-", "y-", "@-"}


def convert(espeak):
    """Maps one espeak-ng transcription (symbols separated by spaces, a leading
    ' marking primary stress) to a list of (SAMPA symbol, stressed) pairs.
    Returns None when the transcription is not French: a language switch,
    several clauses or a symbol outside the French set."""
    if "(" in espeak or "|" in espeak.replace("_|", ""):
        return None
    out = []
    for token in espeak.split(" "):
        stressed = False
        while token[:1] in ("'", ","):
            stressed = stressed or token[0] == "'"
            token = token[1:]
        if token in IGNORED:
            continue
        if token not in TABLE:
            return None
        if token in REDUCED:
            stressed = False
        for i, symbol in enumerate(TABLE[token]):
            out.append((symbol, stressed and i == 0))
    # A stress mark on a consonant moves to the next vowel.
    for i, (symbol, stressed) in enumerate(out):
        if stressed and symbol not in VOWELS:
            out[i] = (symbol, False)
            for j in range(i + 1, len(out)):
                if out[j][0] in VOWELS:
                    out[j] = (out[j][0], True)
                    break
    # espeak-ng writes the semivowel of "huit" and "nuage" as y: an unstressed
    # y right before a vowel is H, except after a consonant and a liquid
    # (cruel, truand), where French keeps two syllables unless i follows.
    for i in range(len(out) - 1):
        symbol, stressed = out[i]
        following = out[i + 1][0]
        if symbol != "y" or stressed or following not in VOWELS:
            continue
        after_cluster = (i >= 2 and out[i - 1][0] in ("l", "R")
                         and out[i - 2][0] not in VOWELS + SEMIVOWELS)
        if following == "i" or not after_cluster:
            out[i] = ("H", False)
    return out


def phonological(pairs, stress=True):
    """The dictionary's phonological string: symbols separated by spaces, a
    trailing 1 on stressed ones."""
    return " ".join(s + ("1" if stress and st else "") for s, st in pairs)
