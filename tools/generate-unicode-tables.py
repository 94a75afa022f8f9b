#!/usr/bin/env python3
"""Writes engine/core/UnicodeTables.h, every Unicode table of the program, from Debian's
unicode-data files:
  UnicodeData.txt                   general categories, canonical combining classes,
                                    canonical decompositions, simple case mappings
  PropList.txt                      White_Space
  DerivedNormalizationProps.txt     NFC_QC, Full_Composition_Exclusion
  auxiliary/GraphemeBreakProperty.txt  Grapheme_Cluster_Break
  emoji/emoji-data.txt              Extended_Pictographic
Per-code-point properties sit in a two-stage table (block index, then record index, then a
small record); decompositions, compositions and case mappings are sorted arrays.
Run: tools/generate-unicode-tables.py [--check] [UNICODE_DATA_DIR]
With --check it writes nothing and fails when the committed file differs."""
import pathlib
import re
import sys

args = [a for a in sys.argv[1:] if a != "--check"]
check = "--check" in sys.argv[1:]
data = pathlib.Path(args[0] if args else "/usr/share/unicode")
target = pathlib.Path(__file__).resolve().parent.parent / "engine" / "core" / "UnicodeTables.h"
SOURCES = [
    "UnicodeData.txt",
    "PropList.txt",
    "DerivedNormalizationProps.txt",
    "auxiliary/GraphemeBreakProperty.txt",
    "emoji/emoji-data.txt",
]

CATEGORIES = ["Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps",
              "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs",
              "Co", "Cn"]
BREAKS = ["Other", "CR", "LF", "Control", "Extend", "ZWJ", "Regional_Indicator", "Prepend",
          "SpacingMark", "L", "V", "T", "LV", "LVT"]
FLAG_WHITE_SPACE = 1
FLAG_EXTENDED_PICTOGRAPHIC = 2
FLAG_DECOMPOSES = 4
FLAG_COMBINES_BACKWARD = 8
FLAG_NFC_NO = 16
FLAG_NFC_MAYBE = 32
FLAG_COMPOSITION_BOUNDARY = 64

S_BASE, L_BASE, V_BASE, T_BASE = 0xAC00, 0x1100, 0x1161, 0x11A7
L_COUNT, V_COUNT, T_COUNT = 19, 21, 28
S_COUNT = L_COUNT * V_COUNT * T_COUNT


def lines(name):
    for line in (data / name).read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            yield [f.strip() for f in line.split(";")]


def code_range(text):
    first, _, last = text.partition("..")
    return range(int(first, 16), int(last or first, 16) + 1)


def read_unicode_data():
    category, ccc, decomposition, lower, upper = {}, {}, {}, {}, {}
    first = None
    for fields in lines("UnicodeData.txt"):
        code, name = int(fields[0], 16), fields[1]
        if name.endswith(", First>"):
            first = code
            continue
        codes = range(first, code + 1) if name.endswith(", Last>") else [code]
        for c in codes:
            category[c] = fields[2]
            if int(fields[3]):
                ccc[c] = int(fields[3])
        if fields[5] and not fields[5].startswith("<"):
            decomposition[code] = [int(x, 16) for x in fields[5].split()]
        if fields[12]:
            upper[code] = int(fields[12], 16)
        if fields[13]:
            lower[code] = int(fields[13], 16)
    return category, ccc, decomposition, lower, upper


def read_property(name, wanted, value_field=1):
    out = {}
    for fields in lines(name):
        if fields[1] in wanted:
            for c in code_range(fields[0]):
                out[c] = fields[value_field] if value_field < len(fields) else fields[1]
    return out


category, ccc, decomposition, lower, upper = read_unicode_data()
white_space = read_property("PropList.txt", {"White_Space"})
pictographic = read_property("emoji/emoji-data.txt", {"Extended_Pictographic"})
breaks = read_property("auxiliary/GraphemeBreakProperty.txt", set(BREAKS), 1)
nfc_qc = read_property("DerivedNormalizationProps.txt", {"NFC_QC"}, 2)
exclusions = read_property("DerivedNormalizationProps.txt", {"Full_Composition_Exclusion"})
version = re.search(r"-(\d+\.\d+\.\d+)\.txt",
                    (data / "DerivedNormalizationProps.txt").read_text(encoding="utf-8")).group(1)

# Primary composites: canonical pairs that are not excluded from composition.
compositions = sorted((d[0], d[1], c) for c, d in decomposition.items()
                      if len(d) == 2 and c not in exclusions)
combines_backward = {second for _, second, _ in compositions}
combines_backward.update(range(V_BASE, V_BASE + V_COUNT))
combines_backward.update(range(T_BASE + 1, T_BASE + T_COUNT))


def full_decomposition(c):
    if S_BASE <= c < S_BASE + S_COUNT:
        return [L_BASE + (c - S_BASE) // (V_COUNT * T_COUNT)]  # the first is all that matters
    if c in decomposition:
        return [x for part in decomposition[c] for x in full_decomposition(part)]
    return [c]


def record(c):
    flags = 0
    if c in white_space:
        flags |= FLAG_WHITE_SPACE
    if c in pictographic:
        flags |= FLAG_EXTENDED_PICTOGRAPHIC
    if c in decomposition:
        flags |= FLAG_DECOMPOSES
    if c in combines_backward:
        flags |= FLAG_COMBINES_BACKWARD
    qc = nfc_qc.get(c, "Y")
    flags |= {"Y": 0, "N": FLAG_NFC_NO, "M": FLAG_NFC_MAYBE}[qc]
    # Nothing before such a character composes or reorders with it or anything after it.
    head = full_decomposition(c)[0]
    if ccc.get(c, 0) == 0 and qc == "Y" and ccc.get(head, 0) == 0 and head not in combines_backward:
        flags |= FLAG_COMPOSITION_BOUNDARY
    return (CATEGORIES.index(category.get(c, "Cn")), BREAKS.index(breaks.get(c, "Other")),
            ccc.get(c, 0), flags)


records = []
record_index = {}
per_code_point = []
for c in range(0x110000):
    r = record(c)
    if r not in record_index:
        record_index[r] = len(records)
        records.append(r)
    per_code_point.append(record_index[r])
assert len(records) <= 256

SHIFT = 7
BLOCK = 1 << SHIFT
blocks, block_index, stage1 = [], {}, []
for start in range(0, 0x110000, BLOCK):
    block = tuple(per_code_point[start:start + BLOCK])
    if block not in block_index:
        block_index[block] = len(blocks)
        blocks.append(block)
    stage1.append(block_index[block])
assert len(blocks) <= 0x10000


def case_runs(mapping):
    """Runs (first, last, stride, delta): first, first + stride, ... up to last map by +delta."""
    out = []
    for c in sorted(mapping):
        delta = mapping[c] - c
        if out:
            first, last, stride, d = out[-1]
            step = c - last
            if d == delta and step in (1, 2) and (first == last or step == stride):
                out[-1] = (first, c, step, d)
                continue
        out.append((c, c, 1, delta))
    return out


def wrapped(items, prefix="    "):
    """Items separated by spaces, lines filled up to 100 columns."""
    rows, row = [], prefix
    for item in items:
        if len(row) + len(item) + 1 > 100 and row != prefix:
            rows.append(row)
            row = prefix
        row += ("" if row == prefix else " ") + item
    return "\n".join(rows + [row])


def array(type_name, name, items):
    return (f"inline constexpr std::array<{type_name}, {len(items)}> {name}{{{{\n"
            + wrapped([f"{x}," for x in items]) + "\n}};\n")


decompositions = sorted((c, d[0], d[1] if len(d) > 1 else 0) for c, d in decomposition.items())
text = f"""#pragma once
// Generated by tools/generate-unicode-tables.py from Unicode {version} data (Debian
// unicode-data):
{wrapped(SOURCES, "// ")}.
// Do not edit. Include only from engine/core/UnicodeProperties.cpp.
#include <array>
#include <cstdint>

namespace varlune::unicode::tables {{

inline constexpr char kVersion[] = "{version}";

// category: index into
{wrapped(CATEGORIES, "// ")}.
// graphemeBreak: index into
{wrapped(BREAKS, "// ")}.
struct CharacterRecord {{
    std::uint8_t category;
    std::uint8_t graphemeBreak;
    std::uint8_t combiningClass;
    std::uint8_t flags;
}};

inline constexpr std::uint8_t kWhiteSpace = {FLAG_WHITE_SPACE};
inline constexpr std::uint8_t kExtendedPictographic = {FLAG_EXTENDED_PICTOGRAPHIC};
inline constexpr std::uint8_t kDecomposes = {FLAG_DECOMPOSES};
// Second of some canonical pair that composes.
inline constexpr std::uint8_t kCombinesBackward = {FLAG_COMBINES_BACKWARD};
inline constexpr std::uint8_t kNfcNo = {FLAG_NFC_NO};
inline constexpr std::uint8_t kNfcMaybe = {FLAG_NFC_MAYBE};
// Normalization never joins this character with what precedes it.
inline constexpr std::uint8_t kCompositionBoundary = {FLAG_COMPOSITION_BOUNDARY};

inline constexpr unsigned kBlockShift = {SHIFT};

{array("CharacterRecord", "kRecords", [f"{{{a}, {b}, {c}, {d}}}" for a, b, c, d in records])}
// Code point >> kBlockShift gives a block; the block's entries give a record.
{array("std::uint16_t", "kBlocks", [str(x) for x in stage1])}
{array("std::uint8_t", "kBlockRecords", [str(x) for b in blocks for x in b])}
struct Decomposition {{
    char32_t code;
    char32_t first;
    char32_t second;  // 0 for a single code point
}};

// Canonical decompositions, one level, by code; Hangul syllables are computed.
{array("Decomposition", "kDecompositions", [f"{{0x{a:X}, 0x{b:X}, 0x{c:X}}}" for a, b, c in decompositions])}
struct Composition {{
    char32_t first;
    char32_t second;
    char32_t composite;
}};

// Primary composites, by first then second; Hangul syllables are computed.
{array("Composition", "kCompositions", [f"{{0x{a:X}, 0x{b:X}, 0x{c:X}}}" for a, b, c in compositions])}
// first, first + stride, ... up to last each map to itself + delta.
struct CaseRun {{
    char32_t first;
    char32_t last;
    std::uint8_t stride;
    std::int32_t delta;
}};

// Simple lower-case mappings.
{array("CaseRun", "kLowerRuns", [f"{{0x{a:X}, 0x{b:X}, {s}, {d}}}" for a, b, s, d in case_runs(lower)])}
// Simple upper-case mappings.
{array("CaseRun", "kUpperRuns", [f"{{0x{a:X}, 0x{b:X}, {s}, {d}}}" for a, b, s, d in case_runs(upper)])}
}}  // namespace varlune::unicode::tables
"""

if check:
    if target.read_text(encoding="utf-8") != text:
        sys.exit(f"{target} differs from what the generator writes")
    print(f"{target} is up to date")
else:
    target.write_text(text, encoding="utf-8")
    print(f"wrote {target}: {len(records)} records, {len(blocks)} blocks, "
          f"{len(decompositions)} decompositions, {len(compositions)} compositions")
