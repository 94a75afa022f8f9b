#!/usr/bin/env python3
"""Writes resources/language-search.json: for each language and each combining sign the
character search knows, the characters of the layout it uses and the names it is found by.

Inputs:
  tools/language-groups.json                        the languages chosen (ISO 639-3 codes), their
                                                    extra names, the letters of those CLDR lacks,
                                                    and the combining-sign groups (hand-written)
  resources/layout.json                             the characters the layout types
  resources/character-index.json                    when present, narrows those to the index's
  /usr/share/iso-codes/json/iso_639-3.json          English language names (Debian iso-codes)
  /usr/share/locale/fr/LC_MESSAGES/iso_639-3.mo     French language names (Debian iso-codes)
  /usr/share/unicode/cldr/common/main/*.xml         main exemplar characters of the languages
                                                    (Debian unicode-cldr-core)
  /usr/share/unicode/cldr/common/dtd/ldml.dtd       the CLDR version recorded in "meta"

Run: tools/generate-language-search.py [--check] [--iso-codes DIR] [--cldr DIR]
With --check it writes nothing and fails when the committed file is not what it makes."""
import gettext
import pathlib
import re
import sys
import unicodedata

from generated_resource import CHARACTER_INDEX, ROOT, argument_parser, read_json, write_or_check

GROUPS = ROOT / "tools" / "language-groups.json"
TARGET = ROOT / "resources" / "language-search.json"

SOURCE_FR = "ISO 639-3, nom français (iso-codes)"
SOURCE_EN = "ISO 639-3, nom anglais (iso-codes)"
SOURCE_USAGE = "nom d'usage"


def fail(message):
    sys.exit(f"generate-language-search: {message}")


def layout_characters(layout_path, index_path):
    """Every single-unit character the layout types, narrowed to the index when it exists."""
    layout = read_json(layout_path)
    chars = set()
    for row in layout["rows"]:
        for key in row["keys"]:
            for field, value in key.items():
                if field in ("scancode", "position") or not isinstance(value, str):
                    continue
                if not value.startswith("dk_"):
                    chars.add(value)
    for dead_key in layout["dead_keys"].values():
        chars.update(dead_key["table"].values())
    chars = {c for c in chars if len(c) == 1 and ord(c) < 0x10000}
    if index_path.exists():
        index = read_json(index_path)["characters"]
        chars &= {k for k in index if not k.startswith("dk:")}
    return chars


def read_exemplars(cldr_dir, locale):
    """The code points of the main exemplar set of a CLDR locale, in the set's order."""
    path = cldr_dir / "common" / "main" / f"{locale}.xml"
    if not path.exists():
        fail(f"no CLDR data for {locale} ({path})")
    match = re.search(r"<exemplarCharacters>(.*?)</exemplarCharacters>",
                      path.read_text(encoding="utf-8"))
    if not match:
        fail(f"no main exemplar set in {path}")
    text = match.group(1).strip()
    if not (text.startswith("[") and text.endswith("]")):
        fail(f"unexpected exemplar set in {path}: {text}")
    text = re.sub(r"\\u([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text[1:-1])
    text = re.sub(r"\\(.)", r"\1", text)
    out = []
    for item in re.findall(r"\{[^}]*\}|\S", text.replace("{", " {").replace("}", "} ")):
        out.extend(item.strip("{}") if item.startswith("{") else item)
    # "a-z" ranges: expand the range marks the tokeniser kept as "-".
    expanded = []
    for i, c in enumerate(out):
        if c == "-" and 0 < i < len(out) - 1:
            expanded.extend(chr(x) for x in range(ord(out[i - 1]) + 1, ord(out[i + 1])))
        else:
            expanded.append(c)
    return expanded


def with_capitals(code_points):
    """Each code point followed by its capital, NFC, without repeats or ASCII letters: the
    letters a to z are written by every Latin language and tell nothing about one."""
    out = []
    for c in code_points:
        c = unicodedata.normalize("NFC", c)
        for x in (c, c.upper()):
            if len(x) == 1 and ord(x) >= 0x80 and x not in out:
                out.append(x)
    return out


def alias(text, source):
    return {"alias": unicodedata.normalize("NFC", text.lower()), "source": source}


def language_group(entry, names_en, french, cldr_dir, cldr_version, typed, out_of_index):
    code = entry["id"]
    if code not in names_en:
        fail(f"{code} is not an ISO 639-3 code")
    name_en = names_en[code]
    name_fr = french.gettext(name_en)
    aliases = []
    for a in [alias(name_fr, SOURCE_FR), alias(name_en, SOURCE_EN)] + [
            alias(x, SOURCE_USAGE) for x in entry.get("alias", [])]:
        if all(a["alias"] != b["alias"] for b in aliases):
            aliases.append(a)
    extras = [a["alias"] for a in aliases if a["source"] == SOURCE_USAGE]
    nom = name_fr[:1].upper() + name_fr[1:] + (f" ({', '.join(extras)})" if extras else "")
    if "cldr" in entry:
        letters = with_capitals(read_exemplars(cldr_dir, entry["cldr"]))
        source = {"type": "cldr", "ref": f"common/main/{entry['cldr']}.xml",
                  "citation": f"Unicode CLDR {cldr_version}, exemplarCharacters"}
    else:
        letters = with_capitals(entry["lettres"])
        source = {"type": "manuel", "ref": "tools/language-groups.json",
                  "citation": entry.get("citation", "lettres relevées à la main")}
    outside = [c for c in letters if c not in typed]
    if outside:
        out_of_index[code] = outside
    return {
        "id": code,
        "type": "langue",
        "nom": nom,
        "source": source,
        "provisoire": "cldr" not in entry,
        "caracteres": [c for c in letters if c in typed],
        "alias": aliases,
    }


def sign_group(entry, typed):
    chars = list(entry["caracteres"])
    for c in chars:
        if c not in typed:
            fail(f"sign group {entry['id']}: U+{ord(c):04X} is not a character of the index")
    return {
        "id": entry["id"],
        "type": "signe",
        "nom": entry["nom"],
        "source": {"type": "unicode", "ref": ", ".join(f"U+{ord(c):04X}" for c in chars),
                   "citation": ", ".join(unicodedata.name(c) for c in chars)},
        "provisoire": False,
        "caracteres": chars,
        "alias": [{"alias": a, "source": s} for a, s in entry["alias"]],
    }


def build(args):
    groups = read_json(args.groups)
    typed = layout_characters(args.layout, args.index)
    iso = read_json(args.iso_codes / "json" / "iso_639-3.json")
    names_en = {e["alpha_3"]: e["name"] for e in iso["639-3"]}
    with open(args.locale_dir / "fr" / "LC_MESSAGES" / "iso_639-3.mo", "rb") as mo:
        french = gettext.GNUTranslations(mo)
    dtd = (args.cldr / "common" / "dtd" / "ldml.dtd").read_text(encoding="utf-8")
    version = re.search(r'cldrVersion CDATA #FIXED "([^"]+)"', dtd)
    cldr_version = version.group(1) if version else "?"
    out_of_index = {}
    languages = sorted(groups["langues"], key=lambda e: e["id"])
    result = [language_group(e, names_en, french, args.cldr, cldr_version, typed, out_of_index)
              for e in languages]
    result += [sign_group(e, typed) for e in groups["signes"]]
    provisional = sum(1 for g in result if g["provisoire"])
    document = {
        "meta": {
            "role": "Langues et signes combinants par lesquels la recherche de caractères "
                    "trouve les caractères de la disposition",
            "genereePar": "tools/generate-language-search.py, depuis tools/language-groups.json",
            "referentiel": f"ISO 639-3 (iso-codes) pour les codes et les noms, Unicode CLDR "
                           f"{cldr_version} (exemplarCharacters) pour les lettres",
            "index": "character-index.json : seuls ses caractères figurent dans les groupes, "
                     "les autres sont dans horsIndex",
            "provisoire": f"{provisional} groupes ont des lettres relevées à la main, à "
                          f"vérifier",
        },
        "groupes": result,
        "horsIndex": dict(sorted(out_of_index.items())),
    }
    return document


def main():
    parser = argument_parser(__doc__, TARGET)
    parser.add_argument("--groups", type=pathlib.Path, default=GROUPS)
    parser.add_argument("--index", type=pathlib.Path, default=CHARACTER_INDEX)
    parser.add_argument("--iso-codes", type=pathlib.Path,
                        default=pathlib.Path("/usr/share/iso-codes"))
    parser.add_argument("--locale-dir", type=pathlib.Path,
                        default=pathlib.Path("/usr/share/locale"))
    parser.add_argument("--cldr", type=pathlib.Path,
                        default=pathlib.Path("/usr/share/unicode/cldr"))
    args = parser.parse_args()
    write_or_check(args, build(args), __file__)


if __name__ == "__main__":
    main()
