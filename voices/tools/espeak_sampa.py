"""espeak-ng's phoneme notation mapped to a voice's SAMPA symbols.

The Spanish and Dutch voices share this code; each names its own tables in a
language module (voices/spanish/tools/spanish.py, voices/dutch/tools/dutch.py)
that the tools load by name with language()."""
import importlib

# Lower-case Latin-1 letters and the apostrophe: the bytes that the tokenizer
# keeps inside one word and that it does not change when lower-casing. 0xDF to
# 0xFF without the division sign 0xF7.
WORD_LETTERS = set("abcdefghijklmnopqrstuvwxyz'") | {
    chr(c) for c in range(0xDF, 0x100) if c != 0xF7}


def language(name):
    """The language module called `name` (spanish, dutch), found on the
    module path that the build scripts set."""
    return importlib.import_module(name)


def one_token(word):
    """Whether the tokenizer reads `word` (a str) as exactly this one word:
    lower-case Latin-1 letters and inner apostrophes only."""
    return bool(word) and set(word) <= WORD_LETTERS


def convert(espeak, lang):
    """Maps one espeak-ng transcription (symbols separated by spaces, ' before
    a primary and , before a secondary stress) to a list of (SAMPA symbol,
    stressed) pairs. Returns None when the transcription is not in the
    language: a language switch, several clauses, or a symbol outside the
    language's table."""
    if "(" in espeak or "|" in espeak.replace("_|", "") or "  " in espeak.strip():
        return None
    tokens = _tokens(lang)
    out = []
    for token in espeak.split():
        pairs = tokens.get(token)
        if pairs is None:
            pairs = tokens[token] = _token(token, lang)
        if pairs is False:
            return None
        out.extend(pairs)
    # A stress mark before a consonant moves to the next vowel.
    vowels = lang.VOWELS
    for i, (symbol, stressed) in enumerate(out):
        if stressed and symbol not in vowels:
            out[i] = (symbol, False)
            for j in range(i + 1, len(out)):
                if out[j][0] in vowels:
                    out[j] = (out[j][0], True)
                    break
    if hasattr(lang, "adjust"):
        out = lang.adjust(out)
    return out or None


_TOKENS = {}


def _tokens(lang):
    """The language's memo of espeak-ng tokens (with their stress marks) and
    their pairs."""
    return _TOKENS.setdefault(lang.__name__, {})


def _token(token, lang):
    """The (symbol, stressed) pairs of one espeak-ng token, [] for a marker,
    False for a symbol outside the language's table."""
    stressed = False
    while token[:1] in ("'", ","):
        stressed = stressed or token[0] == "'"
        token = token[1:]
    if token in lang.IGNORED:
        return []
    if token not in lang.TABLE:
        return False
    if token in getattr(lang, "REDUCED", ()):
        stressed = False
    symbols = lang.stressed_form(token) if stressed and hasattr(lang, "stressed_form") else None
    return [(symbol, stressed and i == 0) for i, symbol in enumerate(symbols or lang.TABLE[token])]


def parse(phonological):
    """(symbol, stressed) pairs of a dictionary value such as "k a1 s a"."""
    return [(s[:-1], True) if s.endswith("1") else (s, False) for s in phonological.split()]


def phonological(pairs, stress=True):
    """The dictionary's phonological string: symbols separated by spaces, a
    trailing 1 on stressed ones."""
    return " ".join(s + ("1" if stress and st else "") for s, st in pairs)
