/*
 * Turns a parsed JSON document into a Layout and throws LayoutFormatException at the first fault.
 * The path in the error is dotted and indexed, such as rows[2].keys[5].scancode. Parse reads the
 * rows first, filling Keys by scan code, and then the optional dead_keys object, filling DeadKeys
 * by name. The Load overloads only gather the text and hand it to the JSON parser, so text errors
 * surface before any layout check. Scan codes are parsed by hand from SC-prefixed hex, 0x-prefixed
 * hex or decimal.
 */
#include "engine/core/LayoutJsonReader.h"

#include <array>
#include <ios>
#include <istream>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Utf.h"

namespace varlune {
namespace {

using json::JsonKind;
using json::Value;

std::string Found(const Value& value) {
    return std::string(json::KindName(value.Kind()));
}

[[noreturn]] void ThrowMissing(std::string path) {
    throw LayoutFormatException(std::move(path), "property is missing");
}

[[noreturn]] void ThrowExpected(std::string path, std::string_view expected, const Value& found) {
    throw LayoutFormatException(std::move(path),
                                "expected " + std::string(expected) + ", found " + Found(found));
}

[[noreturn]] void ThrowNotHolder(std::string path, const Value& found) {
    throw LayoutFormatException(std::move(path),
                                "expected an object holding it, found " + Found(found));
}

// The member of an object that must be there with the given kind.
const Value& Require(const Value& holder, std::string_view name, JsonKind kind,
                     std::string_view expected, const std::string& path) {
    // Checks the holder, then presence, then kind, so a missing member and a wrong kind give
    // different details at the same path.
    if (!holder.IsObject()) {
        ThrowNotHolder(path, holder);
    }
    const Value* value = holder.Find(name);
    if (value == nullptr) {
        ThrowMissing(path);
    }
    if (value->Kind() != kind) {
        ThrowExpected(path, expected, *value);
    }
    return *value;
}

// For the optional outputs, a missing member and a member of any kind other than string both leave
// the layer none, without an error.
std::optional<std::u16string> ReadOutput(const Value& key, std::string_view name) {
    const Value* value = key.Find(name);
    if (value == nullptr || !value->IsString()) {
        return std::nullopt;
    }
    return value->AsString16();
}

KeyDefinition ReadKey(const Value& key, const std::string& keyPath) {
    // The scan code is checked before the position, so a key lacking both is reported at its scan
    // code.
    const std::string scanCodePath = keyPath + ".scancode";
    const Value& scanCode = Require(key, "scancode", JsonKind::String, "a string", scanCodePath);
    KeyDefinition definition;
    definition.ScanCode = LayoutJsonReader::ParseScanCode(scanCode.AsString(), scanCodePath);
    definition.Position =
        Require(key, "position", JsonKind::String, "a string", keyPath + ".position").AsString16();
    definition.Base = ReadOutput(key, "base");
    definition.Shift = ReadOutput(key, "shift");
    definition.AltGr = ReadOutput(key, "alt_gr");
    definition.ShiftAltGr = ReadOutput(key, "shift_alt_gr");
    definition.Caps = ReadOutput(key, "caps");
    definition.CapsShift = ReadOutput(key, "caps_shift");
    definition.CapsAltGr = ReadOutput(key, "caps_alt_gr");
    definition.CapsShiftAltGr = ReadOutput(key, "caps_shift_alt_gr");
    return definition;
}

void ReadRows(const Value& root, Layout& layout) {
    const Value& rows = Require(root, "rows", JsonKind::Array, "an array", "rows");
    for (std::size_t i = 0; i < rows.Items().size(); ++i) {
        const std::string rowPath = "rows[" + std::to_string(i) + "]";
        const Value& keys =
            Require(rows.Items()[i], "keys", JsonKind::Array, "an array", rowPath + ".keys");
        for (std::size_t j = 0; j < keys.Items().size(); ++j) {
            KeyDefinition key =
                ReadKey(keys.Items()[j], rowPath + ".keys[" + std::to_string(j) + "]");
            const std::uint32_t scanCode = key.ScanCode;
            // A scan code seen twice keeps the later key, which replaces the earlier definition
            // whole.
            layout.Keys.insert_or_assign(scanCode, std::move(key));
        }
    }
}

DeadKeyDefinition ReadDeadKey(const json::Member& member, const std::string& path) {
    if (!member.value.IsObject()) {
        ThrowExpected(path, "an object", member.value);
    }
    DeadKeyDefinition definition;
    // The name comes from the member's own name in dead_keys, converted from UTF-8.
    definition.Name = Utf8ToUtf16(member.name);
    const Value* description = member.value.Find("description");
    // A missing or non-string description falls back to the name.
    definition.Description = description != nullptr && description->IsString()
                                 ? description->AsString16()
                                 : definition.Name;
    const Value* table = member.value.Find("table");
    // A dead key without a table member is still returned, with nothing added to its Table.
    if (table == nullptr) {
        return definition;
    }
    const std::string tablePath = path + ".table";
    if (!table->IsObject()) {
        ThrowExpected(tablePath, "an object", *table);
    }
    for (const json::Member& entry : table->Members()) {
        // Unlike key outputs, a non-string table entry is an error, reported at the entry's own
        // path.
        if (!entry.value.IsString()) {
            ThrowExpected(tablePath + "." + entry.name, "a string", entry.value);
        }
        definition.Table.insert_or_assign(Utf8ToUtf16(entry.name), entry.value.AsString16());
    }
    return definition;
}

void ReadDeadKeys(const Value& root, Layout& layout) {
    // dead_keys is optional; without it the layout has no dead keys.
    const Value* deadKeys = root.Find("dead_keys");
    if (deadKeys == nullptr) {
        return;
    }
    if (!deadKeys->IsObject()) {
        ThrowExpected("dead_keys", "an object", *deadKeys);
    }
    for (const json::Member& member : deadKeys->Members()) {
        DeadKeyDefinition definition = ReadDeadKey(member, "dead_keys." + member.name);
        // The name is copied first because the same call moves the definition, and the order in
        // which arguments are evaluated is unspecified.
        std::u16string name = definition.Name;
        layout.DeadKeys.insert_or_assign(std::move(name), std::move(definition));
    }
}

bool IsBlank(char c) {
    // Space plus tab, line feed, vertical tab, form feed and carriage return, which '\t' to '\r'
    // spans.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Returns -1 for a non-digit or for a digit the base lacks: 'a' gives -1 in base 10 and 10 in base
// 16.
int DigitValue(char c, unsigned base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

std::optional<std::uint32_t> ParseUnsigned(std::string_view text, unsigned base) {
    text = TrimBlanks(text);
    // Text that is empty after trimming, such as a bare "SC" or "0x", is not a number.
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulating in 64 bits and checking after every digit catches overflow before it can wrap.
    // The largest step, 0xFFFFFFFF times 16 plus 15, stays far below the 64-bit limit.
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + static_cast<unsigned>(digit);
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

Layout LayoutJsonReader::Load(std::span<const std::uint8_t> utf8) {
    return Load(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

Layout LayoutJsonReader::Load(std::string_view utf8) {
    return Parse(json::Parse(utf8));
}

Layout LayoutJsonReader::Load(std::istream& stream) {
    std::string text;
    std::array<char, 16384> chunk;
    // A read may stop short at the end, but its gcount bytes are still appended; the loop ends
    // once eof or fail is set.
    do {
        stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<std::size_t>(stream.gcount()));
    } while (stream);
    // Reaching the end sets eofbit and failbit, which is normal here; only badbit marks a read
    // that broke.
    if (stream.bad()) {
        throw std::ios_base::failure("the layout stream could not be read to its end");
    }
    return Load(std::string_view(text));
}

Layout LayoutJsonReader::Parse(const json::Value& root) {
    if (!root.IsObject()) {
        // A root that is not an object is reported at rows, the first member Parse needs.
        ThrowNotHolder("rows", root);
    }
    Layout layout;
    // Rows come before dead keys, so when both have a fault the one in rows is reported.
    ReadRows(root, layout);
    ReadDeadKeys(root, layout);
    return layout;
}

std::uint32_t LayoutJsonReader::ParseScanCode(std::string_view text, std::string_view path) {
    std::optional<std::uint32_t> value;
    // The prefixes are tested on the raw text, so blanks are allowed only after the prefix or
    // around a decimal. " SC029" falls through to decimal and fails on the S, while "SC029" gives
    // 0x29, that is 41.
    if (text.size() >= 2 && (text[0] == 'S' || text[0] == 's') &&
        (text[1] == 'C' || text[1] == 'c')) {
        value = ParseUnsigned(text.substr(2), 16);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        value = ParseUnsigned(text.substr(2), 16);
    } else {
        value = ParseUnsigned(text, 10);
    }
    if (!value) {
        throw LayoutFormatException(std::string(path),
                                    "'" + std::string(text) +
                                        "' is neither SC-prefixed hex, 0x-prefixed hex, nor a "
                                        "decimal a 32-bit unsigned integer can hold");
    }
    return *value;
}

}  // namespace varlune
