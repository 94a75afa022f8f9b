#!/usr/bin/python3
"""Makes the program's seven embedded fonts (resources/font.*.ttf) from open fonts of Debian's
packages, and checks them.

  tools/generate-fonts.py            regenerate the fonts and their licence files
  tools/generate-fonts.py --verify   check the committed fonts only (needs python3-fonttools)

Regenerating reads fonts-inter, fonts-manrope, fonts-jetbrains-mono and fonts-dejavu-core
(apt-get install them first). Each face is subset to the characters it serves, renamed so that
GDI finds it by family and weight (name IDs 1, 2, 4, 6, 16, 17, OS/2 weight class and style
bits), converted to TrueType outlines when the source is CFF, and checked for the characters it
must cover. The output is byte-for-byte reproducible from the same packages."""
import argparse
import json
import pathlib
import sys

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._g_a_s_p import GASP_DOGRAY, GASP_SYMMETRIC_SMOOTHING

ROOT = pathlib.Path(__file__).resolve().parent.parent
RESOURCES = ROOT / "resources"
LICENCES = RESOURCES / "fonts"

INTER = "/usr/share/fonts/opentype/inter/Inter-{}.otf"
MANROPE = "/usr/share/fonts/truetype/manrope/Manrope-{}.ttf"
JETBRAINS = "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-{}.ttf"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# 2020-01-01 in seconds since 1904, so that the files do not change with the day they are made.
FIXED_TIMESTAMP = 3660681600


def span(first, last):
    return set(range(first, last + 1))


def chars(text):
    return {ord(c) for c in text}


# Code points that the program treats as symbols and leaves to Windows' symbol faces.
SYMBOL_RANGE = span(0x2300, 0x27BF) | {0x2139}

# Running text, titles and key names: Latin, Greek and Cyrillic with their accents, punctuation,
# currency, letter-like forms, arrows and mathematical operators. IPA letters and symbols are
# left to the keyboard face and to Windows.
TEXT = (span(0x20, 0x7E) | span(0xA0, 0x24F) | span(0x2B0, 0x2FF) | span(0x300, 0x36F)
        | span(0x370, 0x3FF) | span(0x400, 0x52F) | span(0x1E00, 0x1EFF) | span(0x2000, 0x206F)
        | span(0x2070, 0x209F) | span(0x20A0, 0x20CF) | span(0x2100, 0x218F)
        | span(0x2190, 0x21FF) | span(0x2200, 0x22FF) | span(0xFB00, 0xFB06) | {0xFFFD}) \
    - SYMBOL_RANGE


def layout_characters():
    """Every character of the layout's texts (outputs, dead-key tables, names)."""
    found = set()

    def walk(value):
        if isinstance(value, str):
            found.update(ord(c) for c in value)
        elif isinstance(value, dict):
            for item in value.values():
                walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    walk(json.loads((RESOURCES / "layout.json").read_text(encoding="utf-8")))
    return found


# What the keyboard face must have, then what it also takes: base letters (so that a letter and
# a mark it lacks in the text face still come from one face), the IPA and combining blocks,
# Greek, Cyrillic, punctuation, the operators and whatever else the layout types that the
# source has. Symbols stay out, apart from the two it must show.
KEYBOARD_REQUIRED = ({0x250, 0x253, 0x254, 0x257, 0x25B, 0x272, 0x279, 0x281}
                     | span(0x300, 0x30C) | {0x30F, 0x311, 0x31A, 0x31B} | span(0x323, 0x329)
                     | {0x32C} | span(0x32E, 0x331) | chars("αβπω") | chars("жщяғүө")
                     | chars("√∞∫≠≤≥") | {0x25CC} | chars("♪"))
KEYBOARD = (KEYBOARD_REQUIRED | span(0x20, 0x7E) | span(0xA0, 0x24F) | span(0x250, 0x2FF)
            | span(0x300, 0x36F) | span(0x370, 0x3FF) | span(0x400, 0x52F) | span(0x1D00, 0x1DBF)
            | span(0x1E00, 0x1EFF) | span(0x2000, 0x206F) | span(0x2070, 0x209F)
            | span(0x2200, 0x22FF) | layout_characters()) \
    - (SYMBOL_RANGE - KEYBOARD_REQUIRED)
KEYBOARD_ABSENT = chars("★")

SYMBOLS_REQUIRED = chars("Ωαβγδπσω₿∑√∞∫≠≤≥★✈")
SYMBOLS = SYMBOLS_REQUIRED | span(0x20, 0x7E) | {0xA0}

BITCOIN = 0x20BF

# French typography needs the no-break and narrow no-break spaces in every text face.
TEXT_REQUIRED = chars("\u00a0\u202f«»’…—")

# Spaces a face may lack, with their advance in ems (None: the advance of the digit zero); a
# monospaced face gives every one its cell.
SPACES = {0x2002: 0.5, 0x2007: None, 0x2009: 0.2, 0x202F: 0.2, 0x200B: 0.0, 0x2060: 0.0}

# (file, family, weight, style name, source, characters, required, absent, source licence)
FACES = [
    ("font.vl-texte-400.ttf", "DE Dezir", 400, "Regular", INTER.format("Regular"), TEXT,
     TEXT_REQUIRED, chars("★"), "Inter"),
    ("font.vl-texte-600.ttf", "DE Dezir", 600, "SemiBold", INTER.format("SemiBold"), TEXT,
     TEXT_REQUIRED, chars("★"), "Inter"),
    ("font.vl-titre-600.ttf", "VL Titre", 600, "SemiBold", MANROPE.format("SemiBold"), TEXT,
     TEXT_REQUIRED, chars("★"), "Manrope"),
    ("font.vl-mono-400.ttf", "VL Mono", 400, "Regular", JETBRAINS.format("Regular"), TEXT,
     TEXT_REQUIRED | chars("⇧"), chars("★"), "JetBrainsMono"),
    ("font.vl-mono-500.ttf", "VL Mono", 500, "Medium", JETBRAINS.format("Medium"), TEXT,
     TEXT_REQUIRED | chars("⇧"), chars("★"), "JetBrainsMono"),
    ("font.vl-clavier-400.ttf", "VL Clavier", 400, "Regular", DEJAVU, KEYBOARD,
     KEYBOARD_REQUIRED, KEYBOARD_ABSENT, "DejaVu"),
    ("font.vl-symboles-400.ttf", "VL Symboles", 400, "Regular", DEJAVU, SYMBOLS,
     SYMBOLS_REQUIRED, set(), "DejaVu"),
]

LICENCE_SOURCES = {
    "Inter": ("fonts-inter", []),
    "Manrope": ("fonts-manrope", []),
    "JetBrainsMono": ("fonts-jetbrains-mono", ["/usr/share/common-licenses/Apache-2.0"]),
    "DejaVu": ("fonts-dejavu-core", []),
}

# Layout features kept: what GDI and Uniscribe use for these scripts. The monospaced face drops
# its programming ligatures, so that typed text shows the characters typed.
FEATURES = ["ccmp", "locl", "mark", "mkmk", "kern", "liga", "clig", "calt", "rlig"]
MONO_FEATURES = ["ccmp", "locl", "mark", "mkmk", "kern"]


def add_bitcoin_sign(font):
    """DejaVu Sans has no U+20BF: the sign is its B with two short bars above and below."""
    glyph_set = font.getGlyphSet()
    recording = DecomposingRecordingPen(glyph_set)
    glyph_set["B"].draw(recording)
    glyf = font["glyf"]
    b = glyf["B"]
    width = b.xMax - b.xMin
    bar = round(width * 0.1)
    reach = round((b.yMax - b.yMin) * 0.12)
    pen = TTGlyphPen(glyph_set)
    recording.replay(pen)
    for left in (b.xMin + round(width * 0.2), b.xMin + round(width * 0.52)):
        for bottom, top in ((b.yMax, b.yMax + reach), (b.yMin - reach, b.yMin)):
            # Clockwise, as TrueType outer contours are.
            pen.moveTo((left, bottom))
            pen.lineTo((left, top))
            pen.lineTo((left + bar, top))
            pen.lineTo((left + bar, bottom))
            pen.closePath()
    name = "uni20BF"
    font.setGlyphOrder(font.getGlyphOrder() + [name])
    glyf[name] = pen.glyph()
    glyf[name].recalcBounds(glyf)
    font["hmtx"][name] = font["hmtx"]["B"]
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap[BITCOIN] = name


def add_missing_spaces(font, wanted):
    """Empty glyphs for the spaces of SPACES that the face lacks."""
    cmap = font.getBestCmap()
    upm = font["head"].unitsPerEm
    fixed = font["post"].isFixedPitch != 0
    cell = font["hmtx"][cmap[0x20]][0]
    zero = font["hmtx"][cmap[0x30]][0]
    for code, ems in SPACES.items():
        if code in cmap or code not in wanted:
            continue
        advance = cell if fixed else zero if ems is None else round(upm * ems)
        name = f"uni{code:04X}"
        font.setGlyphOrder(font.getGlyphOrder() + [name])
        font["glyf"][name] = TTGlyphPen(None).glyph()
        font["hmtx"][name] = (advance, 0)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[code] = name


def cff_to_glyf(font):
    """Quadratic outlines, so that the file is TrueType as its name says."""
    glyph_order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in glyph_order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    glyf = newTable("glyf")
    glyf.glyphOrder = glyph_order
    glyf.glyphs = glyphs
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    font["maxp"].tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                  "maxComponentElements"):
        setattr(font["maxp"], field, 0)
    font["maxp"].maxZones = 1
    font["maxp"].maxComponentDepth = 0
    font["head"].indexToLocFormat = 0
    font["head"].glyphDataFormat = 0
    font["post"].formatType = 3.0
    font.sfntVersion = "\x00\x01\x00\x00"
    # No hints: let ClearType smooth symmetrically at every size.
    gasp = newTable("gasp")
    gasp.gaspRange = {0xFFFF: GASP_DOGRAY | GASP_SYMMETRIC_SMOOTHING}
    font["gasp"] = gasp


def rename(font, family, weight, style, source_family):
    bold = weight >= 600
    legacy_style = "Bold" if bold else "Regular"
    full = family if style == "Regular" else f"{family} {style}"
    postscript = family.replace(" ", "") + "-" + style
    names = {
        1: family,
        2: legacy_style,
        3: f"Varlune: {full}",
        4: full,
        6: postscript,
        10: f"{full}, made for Varlune from {source_family}.",
        16: family,
        17: style,
    }
    table = font["name"]
    # Only the Windows English names stay for the IDs set here; trademarks of the source's
    # name, WWS and variation names go.
    table.names = [n for n in table.names
                   if n.nameID not in names and n.nameID not in (7, 18, 21, 22, 25)
                   and n.nameID < 256]
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)
    os2 = font["OS/2"]
    os2.usWeightClass = weight
    # Bit 0 italic, bit 5 bold, bit 6 regular; the rest (typographic metrics) stays.
    selection = os2.fsSelection & ~((1 << 0) | (1 << 5) | (1 << 6))
    if bold:
        selection |= 1 << 5
    elif style == "Regular":
        selection |= 1 << 6
    os2.fsSelection = selection
    # Latin 1 must stay announced: GDI asks for ANSI_CHARSET.
    os2.ulCodePageRange1 |= 1
    font["head"].macStyle = 1 if bold else 0
    font["post"].italicAngle = 0


def make_face(entry):
    file_name, family, weight, style, source, wanted, required, absent, licence = entry
    font = TTFont(source, recalcTimestamp=False)
    source_family = font["name"].getDebugName(16) or font["name"].getDebugName(1)
    if BITCOIN in wanted and BITCOIN not in font.getBestCmap():
        add_bitcoin_sign(font)
    options = subset.Options()
    options.layout_features = MONO_FEATURES if family == "VL Mono" else FEATURES
    options.name_IDs = ["*"]
    options.name_languages = [0x409]
    options.name_legacy = False
    options.notdef_outline = True
    options.recommended_glyphs = True
    options.glyph_names = False
    options.drop_tables += ["DSIG", "FFTM", "MATH", "BASE", "JSTF"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted & set(font.getBestCmap())))
    subsetter.subset(font)
    if "CFF " in font:
        cff_to_glyf(font)
    if wanted is TEXT:
        add_missing_spaces(font, wanted)
    rename(font, family, weight, style, source_family)
    font["head"].created = FIXED_TIMESTAMP
    font["head"].modified = FIXED_TIMESTAMP
    target = RESOURCES / file_name
    font.save(target)
    return target


def verify_face(entry, path):
    file_name, family, weight, style, _source, _wanted, required, absent, _licence = entry
    problems = []
    font = TTFont(path)
    names = font["name"]
    if "glyf" not in font:
        problems.append("not TrueType outlines")
    for name_id, expected in ((1, family), (16, family), (17, style)):
        if names.getName(name_id, 3, 1, 0x409) is None or \
                names.getName(name_id, 3, 1, 0x409).toUnicode() != expected:
            problems.append(f"name {name_id} is not {expected!r}")
    if font["OS/2"].usWeightClass != weight:
        problems.append(f"weight class {font['OS/2'].usWeightClass}, not {weight}")
    if not font["OS/2"].ulCodePageRange1 & 1:
        problems.append("Latin 1 code page not announced")
    cmap = font.getBestCmap()
    missing = sorted(c for c in required if c not in cmap)
    if missing:
        problems.append("missing " + " ".join(f"U+{c:04X}" for c in missing))
    present = sorted(c for c in absent if c in cmap)
    if present:
        problems.append("has " + " ".join(f"U+{c:04X}" for c in present))
    return [f"{file_name}: {p}" for p in problems]


def write_licences():
    LICENCES.mkdir(exist_ok=True)
    for key, (package, extra) in LICENCE_SOURCES.items():
        made = [e[0] for e in FACES if e[8] == key]
        source = next(e[4] for e in FACES if e[8] == key)
        font = TTFont(source, lazy=True)
        lines = [f"{', '.join(made)}: made by tools/generate-fonts.py from {source}",
                 f"(Debian package {package}), renamed and subset. The source font says:", ""]
        for name_id in (0, 13, 14):
            text = font["name"].getDebugName(name_id)
            if text:
                lines.append(text)
        lines += ["", f"The Debian copyright file of {package} follows.", "", ""]
        text = "\n".join(lines)
        text += pathlib.Path(f"/usr/share/doc/{package}/copyright").read_text(encoding="utf-8")
        for path in extra:
            text += f"\n\n{path}:\n\n" + pathlib.Path(path).read_text(encoding="utf-8")
        (LICENCES / f"LICENSE-{key}.txt").write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--verify", action="store_true", help="only check the committed fonts")
    arguments = parser.parse_args()
    if not arguments.verify:
        for entry in FACES:
            make_face(entry)
        write_licences()
    problems = []
    total = 0
    for entry in FACES:
        path = RESOURCES / entry[0]
        if not path.exists():
            problems.append(f"{entry[0]}: missing")
            continue
        total += path.stat().st_size
        problems += verify_face(entry, path)
    for p in problems:
        print(p, file=sys.stderr)
    print(f"{len(FACES) - len({p.split(':')[0] for p in problems})} fonts good, "
          f"{total} bytes in all")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
