"""The Dutch voice's tables for the tools under voices/tools/: espeak-ng's
Dutch notation mapped to Dutch SAMPA, the hand-made entries, and the carrier
sentence."""

ESPEAK_VOICE = "nl"

VOWELS = ["I", "E", "A", "O", "Y", "@", "i", "y", "u", "a:", "e:", "2:", "o:", "Ei", "9y", "Au",
          "E:", "9:", "O:"]
CONSONANTS = ["p", "b", "t", "d", "k", "g", "f", "v", "s", "z", "x", "G", "h", "Z", "S", "m",
              "n", "N", "l", "r", "w", "j"]
PHONEMES = VOWELS + CONSONANTS

# espeak-ng symbol -> SAMPA symbols. I: and O: are espeak-ng's e: and o:
# before r (eer, oor), Y: is the eu of deur, 8 the u of put; E2 is taken up
# by stressed_form() below; v# is the w of wat, and w the glide of nieuw and
# sneeuw; Q the voiced x. The unstressed a, e and o of loanwords are the
# vowels of open syllables. The affricates of loanwords (coach, budget) are
# two phonemes. espeak-ng's schwa of reduced words (@-) is the schwa.
TABLE = {
    "I": ["I"], "E": ["E"], "E2": ["@"], "A": ["A"], "O": ["O"], "o": ["O"], "8": ["Y"],
    "@": ["@"], "@-": ["@"], "i": ["i"], "i:": ["i"], "y": ["y"], "y:": ["y"], "u": ["u"],
    "u:": ["u"], "a:": ["a:"], "a": ["a:"], "e:": ["e:"], "e": ["e:"], "I:": ["e:"],
    "Y:": ["2:"], "o:": ["o:"], "O:": ["o:"], "EI": ["Ei"], "Wy": ["9y"], "VU": ["Au"],
    "E:": ["E:"], "eU": ["e:", "w"], "yU": ["y", "w"],
    "p": ["p"], "b": ["b"], "t": ["t"], "d": ["d"], "k": ["k"], "g": ["g"], "f": ["f"],
    "v": ["v"], "s": ["s"], "z": ["z"], "x": ["x"], "Q": ["G"], "h": ["h"], "Z": ["Z"],
    "S": ["S"], "m": ["m"], "n": ["n"], "N": ["N"], "l": ["l"], "r": ["r"], "v#": ["w"],
    "w": ["w"], "j": ["j"], "n^": ["n", "j"], "tS": ["t", "S"], "dZ": ["d", "Z"],
}


def stressed_form(token):
    """The symbols of a token that carries the word's stress, where they
    differ from TABLE's. espeak-ng's E2 is an e that it says as E but that
    Dutch mostly says as a schwa where it is not the word's stressed vowel:
    in the endings and prefixes of the parts of compounds, where espeak-ng
    writes E2 for what it writes @ in the part alone (consumentenbestedingen,
    vlekkenverwijderaar, trappertje). Under the word's stress it is E (dertig,
    concerto)."""
    return ["E"] if token == "E2" else None


# Markers that are no phonemes: the glottal onset of a word that starts with
# a vowel (_!), a pause before it (_|), a syllable boundary (;) and the
# marker that espeak-ng writes between the two r of a double r (*).
IGNORED = {"_!", "_|", ";", "*", ""}
REDUCED = {"@-"}


def adjust(pairs):
    """Dutch has no long consonants: where espeak-ng writes one consonant twice
    (programma, werkcollege) it is said once."""
    out = []
    for symbol, stressed in pairs:
        if out and symbol == out[-1][0] and symbol in CONSONANTS:
            continue
        out.append((symbol, stressed))
    return out


def fix_events(events):
    """espeak-ng's synthesis names its e: before r (I: in its transcription)
    I, like the short vowel; before an r it is taken as e:, since a short I
    before r (kirren) is rare."""
    return [("e:" if symbol == "I" and i + 1 < len(events) and events[i + 1][0] == "r"
             else symbol, ms) for i, (symbol, ms) in enumerate(events)]


# The parts of compound numerals that are said otherwise in them than alone:
# the linking en (and ën after a vowel) of eenentwintig, drieëntachtig.
NUMERAL_PARTS = {"en": "@ n", "\u00ebn": "@ n"}


def join_numeral(parts):
    """A compound numeral said as its parts, each as espeak-ng says it alone:
    espeak-ng splits long numerals into parts of its own and then misreads
    them (zevenentachtig stressed on en, said E; honderdzevenendertig with
    z @ v e: n; achthonderd without its h). A consonant written twice at a
    joint is said once, as in adjust(), and only the last part keeps its
    stress (eenentwintig)."""
    out = []
    for i, pairs in enumerate(parts):
        last = i == len(parts) - 1
        for j, (symbol, stressed) in enumerate(pairs):
            if j == 0 and out and symbol == out[-1][0] and symbol in CONSONANTS:
                continue
            out.append((symbol, stressed and last))
    return out


# Entries made by hand instead of espeak-ng's: the reduced forms of the
# article een and the particle te (espeak-ng reads een alone as the numeral,
# which is written een too but said as één), het without its h, and the
# written-out reductions of the article and the pronouns.
HAND = {
    "een": "@ n",
    "één": "e:1 n",
    "het": "@ t",
    "de": "d @",
    "te": "t @",
    "'t": "@ t",
    "'n": "@ n",
    "'s": "s",
    "m'n": "m @ n",
    "z'n": "z @ n",
    "d'r": "d @ r",
}

# Words that carry no stress in running speech: the articles, the common
# prepositions, the conjunctions and the weak pronouns. espeak-ng stresses
# some of them when they stand alone, as they do in the word list.
UNSTRESSED = {
    "de", "het", "een", "te", "aan", "bij", "door", "in", "met", "naar", "om", "op", "tot",
    "uit", "van", "voor", "en", "of", "maar", "dat", "als", "je", "ze", "we", "me", "er",
    "zich", "men", "mijn", "zijn", "haar", "hun", "ons", "u",
}

# Letter names, for letters spelt one by one. The one-letter word u keeps its
# word pronunciation (it is said like the letter name, unstressed).
LETTER_NAMES = {
    "a": "a:1", "b": "b e:1", "c": "s e:1", "d": "d e:1", "e": "e:1", "f": "E1 f",
    "g": "G e:1", "h": "h a:1", "i": "i1", "j": "j e:1", "k": "k a:1", "l": "E1 l",
    "m": "E1 m", "n": "E1 n", "o": "o:1", "p": "p e:1", "q": "k y1", "r": "E1 r", "s": "E1 s",
    "t": "t e:1", "v": "v e:1", "w": "w e:1", "x": "I1 k s", "y": "Ei1", "z": "z E1 t",
    "à": "a:1", "á": "a:1", "â": "a:1", "ã": "a:1", "ä": "a:1", "å": "a:1", "æ": "a:1 e:1",
    "ç": "s e:1", "è": "e:1", "é": "e:1", "ê": "e:1", "ë": "e:1", "ì": "i1", "í": "i1",
    "î": "i1", "ï": "i1", "ð": "d e:1", "ñ": "E1 n", "ò": "o:1", "ó": "o:1", "ô": "o:1",
    "õ": "o:1", "ö": "o:1", "ø": "o:1", "ù": "y1", "ú": "y1", "û": "y1", "ü": "y1",
    "ý": "Ei1", "ÿ": "Ei1", "þ": "t e:1", "ß": "E1 s",
}

# Phonemes that espeak-ng's Dutch synthesis says too seldom to be measured
# take the figures of these: espeak-ng has no 9: (freule) and no O: (zone),
# saying 2: and o: instead; the rest are there should the carriers fall short.
STAND_IN = {"9:": "2:", "O:": "o:", "E:": "E", "2:": "e:", "Z": "S", "S": "s", "g": "k",
            "j": "i", "w": "v", "h": "x", "N": "n"}

# Carrier sentence for phonemes that prose seldom holds.
CARRIER = "Hij zei {} twee keer."
