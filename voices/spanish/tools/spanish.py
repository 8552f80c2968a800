"""The Spanish voice's tables for the tools under voices/tools/: espeak-ng's
Spanish notation mapped to Spanish SAMPA, the words spelt again before
espeak-ng reads them, the hand-made entries, and the carrier sentence."""

ESPEAK_VOICE = "es"

VOWELS = ["i", "e", "a", "o", "u"]
CONSONANTS = ["p", "b", "t", "d", "k", "g", "tS", "jj", "f", "B", "T", "D", "s", "z", "x", "G",
              "m", "n", "J", "N", "l", "L", "r", "rr", "j", "w"]
PHONEMES = VOWELS + CONSONANTS

# espeak-ng symbol -> SAMPA symbols. espeak-ng's open e (before a consonant in
# the same syllable) is the Spanish e; its diphthongs are a vowel and a glide;
# ** is the tap written r, and a syllable-final r is the tap too; R2 (and R)
# the trill; J^ the palatal of "yo", l^ the lateral of "ll", n^ the "n" with
# tilde, Q the approximant g; p: is an unreleased p before t.
TABLE = {
    "i": ["i"], "e": ["e"], "E": ["e"], "a": ["a"], "o": ["o"], "u": ["u"],
    "aI": ["a", "j"], "aU": ["a", "w"], "eI": ["e", "j"], "eU": ["e", "w"], "oI": ["o", "j"],
    "j": ["j"], "w": ["w"],
    "p": ["p"], "p:": ["p"], "b": ["b"], "t": ["t"], "d": ["d"], "k": ["k"], "g": ["g"],
    "tS": ["tS"], "J^": ["jj"], "f": ["f"], "B": ["B"], "T": ["T"], "D": ["D"], "s": ["s"],
    "z": ["z"], "x": ["x"], "Q": ["G"], "m": ["m"], "n": ["n"], "n^": ["J"], "N": ["N"],
    "l": ["l"], "l^": ["L"], "r": ["r"], "**": ["r"], "R": ["rr"], "R2": ["rr"],
    "ts": ["t", "s"],
}
# A syllable boundary between two vowels of a hiatus: no phoneme.
IGNORED = {";", ""}


def respell(word):
    """The spelling that espeak-ng is given for `word`. espeak-ng reads the
    u with diaeresis as a vowel of its own (pingüino as four syllables, and
    bilingüe stressed on the u); written w it reads the glide and puts the
    stress where Spanish has it. After the prefix sub- an r is the trill
    (subrayar, subrogar), which espeak-ng reads as rr only when it is
    written so."""
    for diaeresis, glide in (("üe", "we"), ("üi", "wi"), ("üé", "wé"), ("üí", "wí")):
        word = word.replace(diaeresis, glide)
    return word.replace("subr", "subrr") if word.startswith("subr") else word


def correct(word, pairs, words):
    """espeak-ng reads every word in -mente as an adverb, stressed on the
    adjective too (rápidamente); the subjunctives of the verbs in -mentar
    (que se implemente, documente, experimente) have only the stress of
    -men-. `words` is the whole word list."""
    if word.endswith("mente") and word[:-1] + "ar" in words:
        last = max(i for i, (_, stressed) in enumerate(pairs) if stressed) if any(
            stressed for _, stressed in pairs) else -1
        pairs = [(s, i == last) for i, (s, _) in enumerate(pairs)]
    return pairs


# Entries made by hand instead of espeak-ng's.
HAND = {
    "ser": "s e1 r",  # espeak-ng's own entry for ser has no Spanish r
}

# Words that carry no stress in running speech: the definite articles and
# their contractions, the unstressed pronouns and possessives, the
# prepositions but según, and the conjunctions and relatives (RAE,
# Ortografía 2010, 2.2.1). espeak-ng stresses most of them when they stand
# alone, as they do in the word list.
UNSTRESSED = {
    "el", "la", "lo", "los", "las", "al", "del",
    "me", "te", "se", "nos", "os", "le", "les", "mi", "mis", "tu", "tus", "su", "sus",
    "a", "ante", "bajo", "con", "contra", "de", "desde", "en", "entre", "hacia", "hasta",
    "para", "por", "sin", "so", "sobre", "tras",
    "y", "e", "ni", "o", "u", "que", "pero", "sino", "aunque", "porque", "pues", "si",
    "como", "cuando", "donde", "quien", "quienes", "cuyo", "cuya", "cuyos", "cuyas",
}

# Letter names, for letters spelt one by one. The one-letter words a, e, o,
# u and y keep their word pronunciations.
LETTER_NAMES = {
    "b": "b e1", "c": "T e1", "d": "d e1", "f": "e1 f e", "g": "x e1", "h": "a1 tS e",
    "i": "i1", "j": "x o1 t a", "k": "k a1", "l": "e1 l e", "m": "e1 m e", "n": "e1 n e",
    "ñ": "e1 J e", "p": "p e1", "q": "k u1", "r": "e1 rr e", "s": "e1 s e", "t": "t e1",
    "v": "u1 B e", "w": "u1 B e D o1 B l e", "x": "e1 k i s", "z": "T e1 t a",
    "á": "a1", "é": "e1", "í": "i1", "ó": "o1", "ú": "u1", "ü": "u1",
    "à": "a1", "â": "a1", "ã": "a1", "ä": "a1", "å": "a1", "æ": "a1 e1", "ç": "T e1",
    "è": "e1", "ê": "e1", "ë": "e1", "ì": "i1", "î": "i1", "ï": "i1", "ð": "d e1",
    "ò": "o1", "ô": "o1", "õ": "o1", "ö": "o1", "ø": "o1", "ù": "u1", "û": "u1",
    "ý": "jj e1", "ÿ": "jj e1", "þ": "t e1", "ß": "e1 s e",
}

# Phonemes that espeak-ng's Spanish synthesis says too seldom to be measured
# take the figures of these: espeak-ng never voices s (mismo), and the rest
# are there should the carriers fall short.
STAND_IN = {"z": "s", "g": "k", "b": "p", "d": "t", "N": "n", "J": "n", "L": "l", "jj": "j",
            "rr": "r", "tS": "T"}

# Carrier sentence for phonemes that prose seldom holds.
CARRIER = "Dijo {} dos veces."
