#!/usr/bin/env python3
"""Writes resources/character-index.json: every character the layout types, its English and
French names, its aliases and every way of typing it, plus one entry per dead key.

Inputs:
  resources/layout.json                 the project's layout (typing methods, dead keys)
  /usr/share/unicode/UnicodeData.txt    English names (Debian package unicode-data)
  /usr/share/unicode/NameAliases.txt    names of control characters (Debian package unicode-data)
  tools/character-names-fr.tsv          French names that no translation rule gives
  tools/character-aliases.tsv           French and English aliases (hand-written)

Run: tools/generate-character-index.py [--check] [--generated STAMP] [--unicode-dir DIR]
With --check it writes nothing and fails when the committed file is not what it makes."""
import pathlib
import sys

from generated_resource import CHARACTER_INDEX, ROOT, argument_parser, read_json, write_or_check

NAMES_FR = ROOT / "tools" / "character-names-fr.tsv"
ALIASES = ROOT / "tools" / "character-aliases.tsv"

# The stamp changes only when someone asks for a new one, so a run on the same inputs gives
# the same bytes.
DEFAULT_STAMP = "2026-09-25T09:49:58.598Z"

# Layer members of layout.json and their names in the index, in the order methods are listed.
LAYERS = [
    ("base", "Base"),
    ("shift", "Shift"),
    ("alt_gr", "AltGr"),
    ("shift_alt_gr", "Shift+AltGr"),
    ("caps", "Caps"),
    ("caps_shift", "Caps+Shift"),
    ("caps_alt_gr", "Caps+AltGr"),
    ("caps_shift_alt_gr", "Caps+Shift+AltGr"),
]

# Scan code -> (ISO position, W3C key code). The position must match the layout's own.
KEY_CODES = {
    0x29: ("E00", "Backquote"), 0x02: ("E01", "Digit1"), 0x03: ("E02", "Digit2"),
    0x04: ("E03", "Digit3"), 0x05: ("E04", "Digit4"), 0x06: ("E05", "Digit5"),
    0x07: ("E06", "Digit6"), 0x08: ("E07", "Digit7"), 0x09: ("E08", "Digit8"),
    0x0A: ("E09", "Digit9"), 0x0B: ("E10", "Digit0"), 0x0C: ("E11", "Minus"),
    0x0D: ("E12", "Equal"),
    0x10: ("D01", "KeyQ"), 0x11: ("D02", "KeyW"), 0x12: ("D03", "KeyE"), 0x13: ("D04", "KeyR"),
    0x14: ("D05", "KeyT"), 0x15: ("D06", "KeyY"), 0x16: ("D07", "KeyU"), 0x17: ("D08", "KeyI"),
    0x18: ("D09", "KeyO"), 0x19: ("D10", "KeyP"), 0x1A: ("D11", "BracketLeft"),
    0x1B: ("D12", "BracketRight"),
    0x1E: ("C01", "KeyA"), 0x1F: ("C02", "KeyS"), 0x20: ("C03", "KeyD"), 0x21: ("C04", "KeyF"),
    0x22: ("C05", "KeyG"), 0x23: ("C06", "KeyH"), 0x24: ("C07", "KeyJ"), 0x25: ("C08", "KeyK"),
    0x26: ("C09", "KeyL"), 0x27: ("C10", "Semicolon"), 0x28: ("C11", "Quote"),
    0x2B: ("C12", "Backslash"),
    0x56: ("B00", "IntlBackslash"), 0x2C: ("B01", "KeyZ"), 0x2D: ("B02", "KeyX"),
    0x2E: ("B03", "KeyC"), 0x2F: ("B04", "KeyV"), 0x30: ("B05", "KeyB"), 0x31: ("B06", "KeyN"),
    0x32: ("B07", "KeyM"), 0x33: ("B08", "Comma"), 0x34: ("B09", "Period"),
    0x35: ("B10", "Slash"),
    0x39: ("A03", "Space"),
}

# English and French names of the dead keys, by name after "dk_".
DEAD_KEY_NAMES = {
    "circumflex": ("CIRCUMFLEX ACCENT", "ACCENT CIRCONFLEXE"),
    "diaeresis": ("DIAERESIS", "TRÉMA"),
    "acute": ("ACUTE ACCENT", "ACCENT AIGU"),
    "grave": ("GRAVE ACCENT", "ACCENT GRAVE"),
    "tilde": ("TILDE", "TILDE"),
    "dot_above": ("DOT ABOVE", "POINT EN CHEF"),
    "dot_below": ("DOT BELOW", "POINT SOUSCRIT"),
    "double_acute": ("DOUBLE ACUTE ACCENT", "DOUBLE ACCENT AIGU"),
    "double_grave": ("DOUBLE GRAVE ACCENT", "DOUBLE ACCENT GRAVE"),
    "horn": ("HORN", "CORNU"),
    "hook": ("HOOK ABOVE", "CROCHET EN CHEF"),
    "caron": ("CARON", "CARON"),
    "ogonek": ("OGONEK", "OGONEK"),
    "breve": ("BREVE", "BRÈVE"),
    "inverted_breve": ("INVERTED BREVE", "BRÈVE RENVERSÉE"),
    "stroke": ("STROKE", "BARRE OBLIQUE"),
    "horizontal_stroke": ("HORIZONTAL STROKE", "BARRE HORIZONTALE"),
    "macron": ("MACRON", "MACRON"),
    "extended_latin": ("EXTENDED LATIN LETTERS", "LETTRES LATINES ÉTENDUES"),
    "cedilla": ("CEDILLA", "CÉDILLE"),
    "comma": ("COMMA BELOW", "VIRGULE SOUSCRITE"),
    "phonetic": ("PHONETIC SYMBOLS", "SYMBOLES PHONÉTIQUES"),
    "ring_above": ("RING ABOVE", "ROND EN CHEF"),
    "greek": ("GREEK LETTERS", "LETTRES GRECQUES"),
    "cyrillic": ("CYRILLIC LETTERS", "LETTRES CYRILLIQUES"),
    "cyrillic_ext": ("EXTENDED CYRILLIC LETTERS", "LETTRES CYRILLIQUES ÉTENDUES"),
    "misc_symbols": ("MISCELLANEOUS SYMBOLS", "SYMBOLES DIVERS"),
    "scientific": ("SCIENTIFIC SYMBOLS", "SYMBOLES SCIENTIFIQUES"),
    "currencies": ("CURRENCY SYMBOLS", "SYMBOLES MONÉTAIRES"),
    "punctuation": ("PUNCTUATION", "PONCTUATION"),
}

# ---------------------------------------------------------------------------------------------
# French names: vocabulary of the translation rules.

# Diacritics and other marks, as they follow "WITH", "COMBINING" or stand alone.
MARKS_FR = {
    "ACUTE": "ACCENT AIGU", "ACUTE ACCENT": "ACCENT AIGU",
    "GRAVE": "ACCENT GRAVE", "GRAVE ACCENT": "ACCENT GRAVE",
    "CIRCUMFLEX": "ACCENT CIRCONFLEXE", "CIRCUMFLEX ACCENT": "ACCENT CIRCONFLEXE",
    "DIAERESIS": "TRÉMA", "TILDE": "TILDE", "MACRON": "MACRON", "BREVE": "BRÈVE",
    "INVERTED BREVE": "BRÈVE RENVERSÉE", "DOT ABOVE": "POINT EN CHEF",
    "DOT BELOW": "POINT SOUSCRIT", "RING ABOVE": "ROND EN CHEF", "CEDILLA": "CÉDILLE",
    "OGONEK": "OGONEK", "CARON": "CARON",
    "DOUBLE ACUTE": "DOUBLE ACCENT AIGU", "DOUBLE ACUTE ACCENT": "DOUBLE ACCENT AIGU",
    "DOUBLE GRAVE": "DOUBLE ACCENT GRAVE", "DOUBLE GRAVE ACCENT": "DOUBLE ACCENT GRAVE",
    "HOOK ABOVE": "CROCHET EN CHEF", "HOOK": "CROCHET", "HORN": "CORNU",
    "STROKE": "BARRE", "VERTICAL STROKE": "BARRE VERTICALE", "LINE BELOW": "LIGNE SOUSCRITE",
    "COMMA BELOW": "VIRGULE SOUSCRITE", "CIRCUMFLEX BELOW": "ACCENT CIRCONFLEXE SOUSCRIT",
    "CIRCUMFLEX ACCENT BELOW": "ACCENT CIRCONFLEXE SOUSCRIT",
    "MIDDLE HOOK": "CROCHET MÉDIAN", "LEFT HOOK": "CROCHET À GAUCHE", "TAIL": "QUEUE",
    "UPTURN": "RELEVÉ", "TONOS": "TONOS", "DIALYTIKA": "DIALYTIKA", "DESCENDER": "JAMBAGE",
    "MIDDLE TILDE": "TILDE MÉDIAN", "OVERLINE": "TIRET HAUT",
    "ACUTE ACCENT BELOW": "ACCENT AIGU SOUSCRIT", "LEFT ANGLE ABOVE": "ANGLE GAUCHE EN CHEF",
    "DIAERESIS BELOW": "TRÉMA SOUSCRIT", "RING BELOW": "ROND SOUSCRIT",
    "VERTICAL LINE BELOW": "LIGNE VERTICALE SOUSCRITE", "CARON BELOW": "CARON SOUSCRIT",
    "BREVE BELOW": "BRÈVE SOUSCRITE", "INVERTED BREVE BELOW": "BRÈVE RENVERSÉE SOUSCRITE",
    "TILDE BELOW": "TILDE SOUSCRIT", "MACRON BELOW": "MACRON SOUSCRIT",
    "SHORT STROKE OVERLAY": "BARRE COURTE SUPERPOSÉE",
    "LONG SOLIDUS OVERLAY": "BARRE OBLIQUE LONGUE SUPERPOSÉE",
    "DOUBLE INVERTED BREVE": "DOUBLE BRÈVE RENVERSÉE",
}

LATIN_LETTERS_FR = {
    "OPEN O": "O OUVERT", "OPEN E": "E OUVERT", "TURNED A": "A CULBUTÉ",
    "TURNED H": "H CULBUTÉ", "TURNED R": "R CULBUTÉ", "TURNED V": "V CULBUTÉ",
    "TURNED Y": "Y CULBUTÉ", "DOTLESS I": "I SANS POINT", "SHARP S": "S DUR",
    "AFRICAN D": "D AFRICAIN", "BARRED O": "O BARRÉ", "U BAR": "U BARRÉ",
    "SALTILLO": "SALTILLO", "UPSILON": "UPSILON", "ENG": "ENG", "SCHWA": "SCHWA",
    "IOTA": "IOTA", "THORN": "THORN", "ETH": "ETH", "ALPHA": "ALPHA", "PHI": "PHI",
    "GAMMA": "GAMMA", "OE": "OE", "AE": "AE", "EZH": "EZH", "ESH": "ESH",
}

GREEK_LETTERS_FR = {
    "ALPHA": "ALPHA", "BETA": "BÊTA", "GAMMA": "GAMMA", "DELTA": "DELTA",
    "EPSILON": "EPSILON", "ZETA": "DZÊTA", "ETA": "ÊTA", "THETA": "THÊTA", "IOTA": "IOTA",
    "KAPPA": "KAPPA", "LAMDA": "LAMBDA", "MU": "MU", "NU": "NU", "XI": "XI",
    "OMICRON": "OMICRON", "PI": "PI", "RHO": "RHÔ", "SIGMA": "SIGMA",
    "FINAL SIGMA": "SIGMA FINAL", "TAU": "TAU", "UPSILON": "UPSILON", "PHI": "PHI",
    "CHI": "KHI", "PSI": "PSI", "OMEGA": "OMÉGA",
}

CYRILLIC_LETTERS_FR = {
    "A": "A", "BE": "BÉ", "VE": "VÉ", "GHE": "GHÉ", "DE": "DÉ", "IE": "IÉ", "IO": "IO",
    "ZHE": "JÉ", "ZE": "ZÉ", "I": "I", "SHORT I": "I BREF", "KA": "KA", "EL": "EL",
    "EM": "EM", "EN": "EN", "O": "O", "PE": "PÉ", "ER": "ER", "ES": "ES", "TE": "TÉ",
    "U": "OU", "EF": "EF", "HA": "KHA", "TSE": "TSÉ", "CHE": "TCHÉ", "SHA": "CHA",
    "SHCHA": "CHTCHA", "HARD SIGN": "SIGNE DUR", "YERU": "YÉROU", "SOFT SIGN": "SIGNE MOU",
    "E": "È", "YU": "YOU", "YA": "YA", "DJE": "DJÉ", "GJE": "GJÉ",
    "UKRAINIAN IE": "IÉ UKRAINIEN", "DZE": "DZÉ",
    "BYELORUSSIAN-UKRAINIAN I": "I BIÉLORUSSE-UKRAINIEN", "YI": "YI", "JE": "JÉ",
    "LJE": "LJÉ", "NJE": "NJÉ", "TSHE": "TSHÉ", "KJE": "KJÉ", "SHORT U": "OU BREF",
    "DZHE": "DZHÉ", "FITA": "FITA", "IZHITSA": "IJITSA", "STRAIGHT U": "OU DROIT",
    "BASHKIR KA": "KA BACHKIR", "SHHA": "HHA", "SCHWA": "SCHWA", "BARRED O": "O BARRÉ",
    "EN GHE": "EN-GHÉ", "A IE": "A IÉ",
}

NUMBERS_FR = {
    "ZERO": "ZÉRO", "ONE": "UN", "TWO": "DEUX", "THREE": "TROIS", "FOUR": "QUATRE",
    "FIVE": "CINQ", "SIX": "SIX", "SEVEN": "SEPT", "EIGHT": "HUIT", "NINE": "NEUF",
}

# What follows SUPERSCRIPT or SUBSCRIPT besides a digit.
SCRIPT_SIGNS_FR = {
    "PLUS SIGN": "SIGNE PLUS", "MINUS": "SIGNE MOINS", "EQUALS SIGN": "SIGNE ÉGAL",
    "LEFT PARENTHESIS": "PARENTHÈSE GAUCHE", "RIGHT PARENTHESIS": "PARENTHÈSE DROITE",
}

SCRIPTS = {"LATIN": "", "GREEK": "GRECQUE ", "CYRILLIC": "CYRILLIQUE "}
LETTERS_BY_SCRIPT = {"GREEK": GREEK_LETTERS_FR, "CYRILLIC": CYRILLIC_LETTERS_FR}


def latin_letter_fr(base):
    if len(base) == 1:
        return base
    return LATIN_LETTERS_FR.get(base)


def marks_fr(text):
    parts = [MARKS_FR.get(p) for p in text.split(" AND ")]
    return None if None in parts else " ET ".join(parts)


def french_by_rule(name):
    """The French name the rules give for an English name, or None."""
    words = name.split(" ")
    if words[0] in SCRIPTS and len(words) > 3 and words[1] in ("SMALL", "CAPITAL") \
            and words[2] in ("LETTER", "LIGATURE"):
        script, case, kind = words[0], words[1], words[2]
        rest = " ".join(words[3:])
        base, _, marks = rest.partition(" WITH ")
        letters = LETTERS_BY_SCRIPT.get(script)
        letter = letters.get(base) if letters else latin_letter_fr(base)
        if letter is None:
            return None
        out = ("LIGATURE " if kind == "LIGATURE" else "LETTRE ") + SCRIPTS[script] + letter
        out += " MINUSCULE" if case == "SMALL" else " MAJUSCULE"
        if marks:
            marks_text = marks_fr(marks)
            if marks_text is None:
                return None
            out += " AVEC " + marks_text
        return out
    if words[0] == "DIGIT" and len(words) == 2 and words[1] in NUMBERS_FR:
        return "CHIFFRE " + NUMBERS_FR[words[1]]
    if words[0] in ("SUPERSCRIPT", "SUBSCRIPT") and len(words) > 1:
        rest = " ".join(words[1:])
        inner = NUMBERS_FR.get(rest) or SCRIPT_SIGNS_FR.get(rest)
        if inner is None:
            return None
        return ("EXPOSANT " if words[0] == "SUPERSCRIPT" else "INDICE ") + inner
    if words[0] == "COMBINING" and len(words) > 1:
        mark = MARKS_FR.get(" ".join(words[1:]))
        return "DIACRITIQUE " + mark if mark else None
    if words[:3] == ["MODIFIER", "LETTER", "SMALL"] and len(words) == 4 and len(words[3]) == 1:
        return "LETTRE MODIFICATIVE " + words[3] + " MINUSCULE"
    if name in MARKS_FR:
        return MARKS_FR[name]
    return None


# ---------------------------------------------------------------------------------------------
# Inputs.


def read_unicode_names(unicode_dir):
    names = {}
    ranges = []
    first = None
    for line in (unicode_dir / "UnicodeData.txt").read_text(encoding="utf-8").splitlines():
        fields = line.split(";")
        code, name = int(fields[0], 16), fields[1]
        if name.endswith(", First>"):
            first = code
        elif name.endswith(", Last>"):
            ranges.append((first, code, name[1:-len(", Last>")]))
        else:
            names[code] = name
    controls = {}
    for line in (unicode_dir / "NameAliases.txt").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            code, alias, kind = line.split(";")
            if kind == "control":
                controls.setdefault(int(code, 16), alias)

    def english(code):
        name = names.get(code)
        if name == "<control>":
            return controls.get(code, "")
        if name is not None:
            return name
        for low, high, label in ranges:
            if low <= code <= high and label.startswith("CJK Ideograph"):
                return f"CJK UNIFIED IDEOGRAPH-{code:04X}"
        return ""

    return english


def read_tsv(path, columns):
    rows = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != columns or not fields[0].startswith("U+"):
            sys.exit(f"{path.name}:{number}: expected {columns} tab-separated fields")
        code = int(fields[0][2:], 16)
        if code in rows:
            sys.exit(f"{path.name}:{number}: {fields[0]} given twice")
        rows[code] = fields[1:]
    return rows


def key_output(key, layer_index):
    """The key's output on a layer; a Caps layer without its own falls back to its non-Caps one."""
    member = LAYERS[layer_index][0]
    value = key.get(member)
    if layer_index >= 4 and not isinstance(value, str):
        value = key.get(LAYERS[layer_index - 4][0])
    return value if isinstance(value, str) and value != "" else None


def read_layout(path):
    layout = read_json(path)
    keys = []
    for row in layout["rows"]:
        for key in row["keys"]:
            scan = int(key["scancode"][2:], 16)
            if scan not in KEY_CODES:
                sys.exit(f"no key code for scan code {key['scancode']}")
            position, code = KEY_CODES[scan]
            if position != key["position"]:
                sys.exit(f"{key['scancode']} is {key['position']} in the layout, {position} here")
            keys.append((code, key))
    return keys, layout.get("dead_keys", {})


# ---------------------------------------------------------------------------------------------
# The index.


def typing_methods(keys, dead_keys):
    """Character -> methods in order (layer, then key in layout order, then dead key in layout
    order), and dead key -> its activations (first non-Caps one, then its Caps variant)."""
    methods = {}
    activations = {}
    for layer_index, (_, layer) in enumerate(LAYERS):
        for code, key in keys:
            output = key_output(key, layer_index)
            if output is None:
                continue
            if output.startswith("dk_"):
                activations.setdefault(output, []).append({"key": code, "layer": layer})
                continue
            methods.setdefault(output, []).append({"type": "direct", "key": code, "layer": layer})
            for name, dead_key in dead_keys.items():
                composed = dead_key.get("table", {}).get(output)
                if composed is not None:
                    methods.setdefault(composed, []).append(
                        {"type": "deadkey", "key": code, "layer": layer, "deadkey": name})
    return methods, activations


def recommend(methods):
    """A key that types the character is taught before a dead-key sequence; otherwise the
    first method, which lies on the lowest layer."""
    chosen = next((m for m in methods if m["type"] == "direct"), methods[0])
    chosen["recommended"] = True


def activation_pair(name, found):
    first = found[0]
    caps_layer = "Caps" if first["layer"] == "Base" else "Caps+" + first["layer"]
    caps = next((a for a in found if a["layer"] == caps_layer), None)
    if caps is None:
        sys.exit(f"{name} has no Caps Lock variant of its activation")
    return [
        {"type": "deadkey_activation", "key": first["key"], "layer": first["layer"],
         "deadkey": name, "recommended": True},
        {"type": "deadkey_activation", "key": caps["key"], "layer": caps["layer"],
         "deadkey": name},
    ]


def entry_order(character):
    # Digits first, then everything else by code point.
    return (0 if "0" <= character <= "9" else 1, ord(character))


def split_aliases(text):
    return [a for a in text.split("|") if a] if text else []


def build_index(args):
    english = read_unicode_names(args.unicode_dir)
    names_fr = read_tsv(NAMES_FR, 3)
    aliases = read_tsv(ALIASES, 4)
    keys, dead_keys = read_layout(args.layout)
    methods, activations = typing_methods(keys, dead_keys)
    problems = []
    characters = {}
    for character in sorted(methods, key=entry_order):
        if len(character) != 1 or ord(character) > 0xFFFF:
            problems.append(f"{character!r} is not a single UTF-16 code unit")
            continue
        code = ord(character)
        name = english(code)
        hand = names_fr.get(code)
        french = hand[1] if hand else french_by_rule(name)
        if not name:
            problems.append(f"U+{code:04X} has no English name")
        if not french:
            problems.append(f"U+{code:04X} {name}: no French name")
        if hand and hand[0] != name:
            problems.append(f"{NAMES_FR.name}: U+{code:04X} is {name}, not {hand[0]}")
        entry = {"codePoint": f"U+{code:04X}", "unicodeName": name, "unicodeNameFr": french}
        alias_row = aliases.pop(code, None)
        if alias_row:
            if alias_row[0] and alias_row[0] != character:
                problems.append(f"{ALIASES.name}: U+{code:04X} is {character}, not {alias_row[0]}")
            for field, text in (("frenchAliases", alias_row[1]), ("englishAliases", alias_row[2])):
                if split_aliases(text):
                    entry[field] = split_aliases(text)
        recommend(methods[character])
        entry["methods"] = methods[character]
        characters[character] = entry
    for code in aliases:
        problems.append(f"{ALIASES.name}: U+{code:04X} is not typed by the layout")
    for code in names_fr:
        if chr(code) not in characters:
            problems.append(f"{NAMES_FR.name}: U+{code:04X} is not typed by the layout")
    for name, dead_key in dead_keys.items():
        short = name[len("dk_"):]
        if short not in DEAD_KEY_NAMES or name not in activations:
            problems.append(f"{name}: no names or no activation")
            continue
        name_en, name_fr = DEAD_KEY_NAMES[short]
        characters["dk:" + short] = {
            "codePoint": "DEAD_KEY",
            "unicodeName": name_en + " (dead key)",
            "unicodeNameFr": name_fr + " (TOUCHE MORTE)",
            "displayChar": dead_key.get("table", {}).get(" ", ""),
            "methods": activation_pair(name, activations[name]),
        }
    if problems:
        sys.exit("\n".join(problems))
    index = {"characters": characters, "generated": args.generated,
             "totalCharacters": len(characters)}
    return index


def main():
    parser = argument_parser(__doc__, CHARACTER_INDEX)
    parser.add_argument("--generated", default=DEFAULT_STAMP, help="time stamp to record")
    parser.add_argument("--unicode-dir", type=pathlib.Path,
                        default=pathlib.Path("/usr/share/unicode"))
    args = parser.parse_args()
    write_or_check(args, build_index(args), __file__)


if __name__ == "__main__":
    main()
