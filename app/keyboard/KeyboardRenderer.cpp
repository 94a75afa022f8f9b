/*
 * Lays out one fixed keyboard of 62 keys in key units, where a character key is 1 by 1 and
 * neighbours sit 1.1 apart, and maps that layout to pixels. ComputePlacement fits the whole layout
 * into a rectangle and yields an origin and a scale. KeyRect turns a key into an inclusive pixel
 * rectangle from that origin and scale, and both HitTest and the hit-test range reuse it. The
 * layout and its extents are built once on first use. Other helpers choose which outputs a
 * restricted keyboard shows, name invisible spaces and give fixed scan-code sets.
 */
#include "app/keyboard/KeyboardRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "app/keyboard/KeyShapes.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"

namespace varlune::keyboard {

namespace {

using CharacterRun = std::span<const std::pair<std::int32_t, std::u16string_view>>;

// Each row pairs a scan code with the legend drawn on its cap, from left to right; the codes match
// KeyboardModel's table.
constexpr std::pair<std::int32_t, std::u16string_view> kDigitRow[] = {
    {0x29, u"\u00B2"}, {0x02, u"1"}, {0x03, u"2"}, {0x04, u"3"}, {0x05, u"4"},
    {0x06, u"5"},      {0x07, u"6"}, {0x08, u"7"}, {0x09, u"8"}, {0x0A, u"9"},
    {0x0B, u"0"},      {0x0C, u")"}, {0x0D, u"="}};
constexpr std::pair<std::int32_t, std::u16string_view> kTopLetterRow[] = {
    {0x10, u"A"}, {0x11, u"Z"}, {0x12, u"E"}, {0x13, u"R"}, {0x14, u"T"}, {0x15, u"Y"},
    {0x16, u"U"}, {0x17, u"I"}, {0x18, u"O"}, {0x19, u"P"}, {0x1A, u"^"}, {0x1B, u"$"}};
constexpr std::pair<std::int32_t, std::u16string_view> kHomeRow[] = {
    {0x1E, u"Q"}, {0x1F, u"S"}, {0x20, u"D"}, {0x21, u"F"}, {0x22, u"G"},      {0x23, u"H"},
    {0x24, u"J"}, {0x25, u"K"}, {0x26, u"L"}, {0x27, u"M"}, {0x28, u"\u00F9"}, {0x2B, u"*"}};
constexpr std::pair<std::int32_t, std::u16string_view> kBottomRow[] = {
    {0x56, u"<"}, {0x2C, u"W"}, {0x2D, u"X"}, {0x2E, u"C"}, {0x2F, u"V"}, {0x30, u"B"},
    {0x31, u"N"}, {0x32, u","}, {0x33, u"."}, {0x34, u":"}, {0x35, u"!"}};

// Both Shift keys use this label and carry scan code 0, so only their context ids tell them apart.
constexpr std::u16string_view kShiftLabel = u"Maj \u21E7";

// The run's keys 1.1 apart, accumulated in single precision; gives where the run stops.
float AddCharacterRun(std::vector<VisualKey>& keys, float x, float y, CharacterRun run) {
    // Every key in a run is 1 unit square, with the flag false and no context id. The returned x
    // is where the next key starts, e.g. 13 digit-row keys placed from 0 end at about 14.3.
    for (const auto& [scanCode, label] : run) {
        keys.push_back({x, y, 1.0f, 1.0f, scanCode, std::u16string(label), false, std::nullopt});
        x += 1.1f;
    }
    return x;
}

void AddFunctionKey(std::vector<VisualKey>& keys, float x, float y, float w, std::int32_t scanCode,
                    std::u16string_view label, float h = 1.0f,
                    std::optional<std::u16string> contextId = std::nullopt) {
    keys.push_back({x, y, w, h, scanCode, std::u16string(label), true, std::move(contextId)});
}

std::vector<VisualKey> BuildVisualKeys() {
    std::vector<VisualKey> keys;
    keys.reserve(62);
    float y = 0.0f;
    float x = AddCharacterRun(keys, 0.0f, y, kDigitRow);
    // Backspace starts where the digit run stops, so this row ends at about 14.3 + 2 = 16.3 units,
    // the right edge every full row reaches.
    AddFunctionKey(keys, x, y, 2.0f, 0x0E, u"\u232B");

    y += 1.1f;
    AddFunctionKey(keys, 0.0f, y, 1.5f, 0x0F, u"Tab");
    x = AddCharacterRun(keys, 1.6f, y, kTopLetterRow);
    // Enter is 2.1 units tall, running from y 1.1 to 3.2, so its bounding rectangle spans this row
    // and the home row below.
    AddFunctionKey(keys, x, y, 1.5f, 0x1C, u"Entr\u00E9e", 2.1f);

    y += 1.1f;
    AddFunctionKey(keys, 0.0f, y, 1.75f, 0x3A, u"Verr. Maj.");
    AddCharacterRun(keys, 1.85f, y, kHomeRow);

    y += 1.1f;
    AddFunctionKey(keys, 0.0f, y, 1.25f, 0, kShiftLabel, 1.0f, u"ShiftLeft");
    x = AddCharacterRun(keys, 1.35f, y, kBottomRow);
    AddFunctionKey(keys, x, y, 2.85f, 0, kShiftLabel, 1.0f, u"ShiftRight");

    y += 1.1f;
    AddFunctionKey(keys, 0.0f, y, 1.25f, 0x1D, u"Ctrl");
    AddFunctionKey(keys, 1.35f, y, 1.25f, 0x5B, u"Win");
    AddFunctionKey(keys, 2.7f, y, 1.25f, 0, u"Alt");
    // Space is pushed directly, 6.25 units wide, with the character keys' false flag rather than
    // going through AddFunctionKey.
    keys.push_back({4.05f, y, 6.25f, 1.0f, 0x39, u"Espace", false, std::nullopt});
    AddFunctionKey(keys, 10.4f, y, 1.25f, 0, u"AltGr");
    AddFunctionKey(keys, 11.75f, y, 1.25f, 0x5C, u"Win");
    AddFunctionKey(keys, 13.1f, y, 1.25f, 0x5D, u"Menu");
    // Both Ctrl keys share one scan code. This last key ends at 14.45 + 1.85 = 16.3, flush with
    // the rows above.
    AddFunctionKey(keys, 14.45f, y, 1.85f, 0x1D, u"Ctrl");
    return keys;
}

const std::vector<VisualKey>& VisualKeys() {
    // Built once on first call; every span and reference handed out points into this vector.
    static const std::vector<VisualKey> keys = BuildVisualKeys();
    return keys;
}

std::int32_t Truncate(float value) {
    return TruncatePixels(value);
}

// Sums of pixel positions in 64 bits, saturated to 32.
std::int32_t Saturate(std::int64_t value) {
    // Clamps a 64-bit sum into the int32 range, so an origin near the maximum plus a key offset
    // stays at the maximum instead of wrapping.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// These are dead keys that a restricted keyboard hides unless the lesson teaches them. Holds
// searches them linearly.
constexpr std::array<std::u16string_view, 22> kAdvancedDeadKeys{u"dk_misc_symbols",
                                                                u"dk_dot_above",
                                                                u"dk_dot_below",
                                                                u"dk_double_acute",
                                                                u"dk_double_grave",
                                                                u"dk_horn",
                                                                u"dk_hook",
                                                                u"dk_breve",
                                                                u"dk_inverted_breve",
                                                                u"dk_stroke",
                                                                u"dk_horizontal_stroke",
                                                                u"dk_macron",
                                                                u"dk_extended_latin",
                                                                u"dk_cedilla",
                                                                u"dk_comma",
                                                                u"dk_phonetic",
                                                                u"dk_ring_above",
                                                                u"dk_scientific",
                                                                u"dk_caron",
                                                                u"dk_ogonek",
                                                                u"dk_cyrillic",
                                                                u"dk_cyrillic_ext"};

// Layer 2 is Alt Gr and 3 Shift + Alt Gr.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 15> kAdvancedOutputs{{{0x56, 2},
                                                                                  {0x56, 3},
                                                                                  {0x17, 2},
                                                                                  {0x26, 2},
                                                                                  {0x32, 2},
                                                                                  {0x32, 3},
                                                                                  {0x33, 2},
                                                                                  {0x34, 2},
                                                                                  {0x35, 2},
                                                                                  {0x05, 2},
                                                                                  {0x05, 3},
                                                                                  {0x07, 3},
                                                                                  {0x0B, 2},
                                                                                  {0x2C, 3},
                                                                                  {0x2D, 3}}};

constexpr std::array<std::u16string_view, 7> kDottedCircleDeadKeys{
    u"dk_dot_above",         u"dk_double_acute", u"dk_breve", u"dk_stroke",
    u"dk_horizontal_stroke", u"dk_caron",        u"dk_ogonek"};

template <typename Table, typename Value>
bool Holds(const Table& table, const Value& value) {
    return std::find(table.begin(), table.end(), value) != table.end();
}

struct SpaceName {
    char16_t Character;
    std::u16string_view English;
    std::u16string_view French;
};

// Only these single code units get a short name, and the language is chosen from AppText at call
// time.
constexpr std::array<SpaceName, 8> kSpaceNames{{
    {u'\u00A0', u"NBSP", u"esp. ins."},
    {u'\u202F', u"narrow NBSP", u"esp. ins. fine"},
    {u'\u200B', u"ZWSP", u"esp. nulle"},
    {u'\u200A', u"hair sp.", u"esp. ultrafine"},
    {u'\u2009', u"thin sp.", u"esp. fine"},
    {u'\u2007', u"figure sp.", u"esp. chiffre"},
    {u'\u2003', u"em sp.", u"esp. cadr."},
    {u'\u2002', u"en sp.", u"esp. \u00BD cadr."},
}};

std::set<std::int32_t> LetterKeys() {
    std::set<std::int32_t> keys;
    // Three inclusive ranges of 10, 10 and 6 keys. By the row tables these are the 26 letter caps,
    // and the bottom range stops before the comma key at 0x32.
    for (const auto& [first, last] : {std::pair{0x10, 0x19}, {0x1E, 0x27}, {0x2C, 0x31}}) {
        for (std::int32_t scanCode = first; scanCode <= last; ++scanCode) {
            keys.insert(scanCode);
        }
    }
    return keys;
}

// Appended piece by piece: GCC 12 at -O3 misreads a literal + temporary string as an overlap.
std::u16string RectText(const ui::PixelRect& r) {
    std::u16string text(u"(");
    // Values go out as left, top, right, bottom, separated by commas. A size above 1 means a value
    // already follows the opening parenthesis, e.g. "(0, 0, 49, 49)".
    for (const std::int32_t value : {r.Left, r.Top, r.Right, r.Bottom}) {
        if (text.size() > 1) {
            text += u", ";
        }
        text += Utf8ToUtf16(std::to_string(value));
    }
    text += u")";
    return text;
}

}  // namespace

std::u16string ToString(const KeyboardHitTestResult& result) {
    // At origin (0, 0) and scale 50 the key "1" gives "KeyboardHitTestResult { Scancode = 2, Label
    // = 1, Rect = (55, 0, 104, 49) }".
    std::u16string text(u"KeyboardHitTestResult { Scancode = ");
    text += Utf8ToUtf16(std::to_string(result.Scancode));
    text += u", Label = ";
    text += result.Label;
    text += u", Rect = ";
    text += RectText(result.Rect);
    text += u" }";
    return text;
}

std::span<const VisualKey> KeyboardRenderer::Keys() {
    return VisualKeys();
}

float KeyboardRenderer::WidthUnits() {
    // The largest right edge over all keys, about 16.3, computed once; float accumulation makes it
    // approximate.
    static const float width = [] {
        float largest = 0.0f;
        for (const VisualKey& key : VisualKeys()) {
            largest = std::max(largest, key.X + key.W);
        }
        return largest;
    }();
    return width;
}

float KeyboardRenderer::HeightUnits() {
    // The largest bottom edge, about 4.4 + 1 = 5.4, comes from the last row; Enter's bottom at 3.2
    // lies above it.
    static const float height = [] {
        float largest = 0.0f;
        for (const VisualKey& key : VisualKeys()) {
            largest = std::max(largest, key.Y + key.H);
        }
        return largest;
    }();
    return height;
}

KeyboardPlacement KeyboardRenderer::ComputePlacement(std::int32_t left, std::int32_t top,
                                                     std::int32_t right, std::int32_t bottom,
                                                     std::int32_t& width, std::int32_t& height) {
    // Differences are taken in 64 bits and kept at least 1. A reversed or empty rectangle
    // therefore gives a tiny positive scale rather than zero or a negative one.
    const std::int32_t availableWidth =
        Saturate(std::max<std::int64_t>(1, std::int64_t{right} - left));
    const std::int32_t availableHeight =
        Saturate(std::max<std::int64_t>(1, std::int64_t{bottom} - top));
    // The smaller ratio wins, so the whole layout fits both ways. For example, 1000 by 270 pixels
    // gives min(about 61.3, about 50), so the scale is about 50.
    const float scale = std::min(static_cast<float>(availableWidth) / WidthUnits(),
                                 static_cast<float>(availableHeight) / HeightUnits());
    // Truncation keeps the drawn size at or under the fitted size, about 815 by 270 in that
    // example.
    width = Truncate(WidthUnits() * scale);
    height = Truncate(HeightUnits() * scale);
    // Leftover space is split evenly: (1000 - 815) / 2 puts the origin about 92 pixels right of
    // left and 0 below top.
    return {Saturate(std::int64_t{left} + (std::int64_t{availableWidth} - width) / 2),
            Saturate(std::int64_t{top} + (std::int64_t{availableHeight} - height) / 2), scale};
}

ui::PixelRect KeyboardRenderer::KeyRect(const VisualKey& key, std::int32_t originX,
                                        std::int32_t originY, float scale) {
    const float right = key.X + key.W;
    const float bottom = key.Y + key.H;
    // Each edge is truncated separately, and right and bottom step back one pixel to make the
    // rectangle inclusive. At scale 50 the first digit key spans x 0 to 49 and the next starts at
    // 55.
    return {Saturate(std::int64_t{originX} + Truncate(key.X * scale)),
            Saturate(std::int64_t{originY} + Truncate(key.Y * scale)),
            Saturate(std::int64_t{originX} + Truncate(right * scale) - 1),
            Saturate(std::int64_t{originY} + Truncate(bottom * scale) - 1)};
}

bool KeyboardRenderer::Contains(const ui::PixelRect& rect, std::int32_t x, std::int32_t y,
                                bool edgesIncluded) {
    // Left and top are always inclusive; edgesIncluded decides only the right and bottom edges. On
    // a KeyRect rectangle, true covers exactly the key's pixels, and false drops its last column
    // and last row.
    if (x < rect.Left || y < rect.Top) {
        return false;
    }
    return edgesIncluded ? x <= rect.Right && y <= rect.Bottom : x < rect.Right && y < rect.Bottom;
}

KeyboardHitTestResult KeyboardHitTestRects::Iterator::operator*() const {
    // Each dereference recomputes the rectangle from the owner's origin and scale and returns it
    // by value.
    return KeyboardHitTestResult{
        key_->Scancode, key_->Label,
        KeyboardRenderer::KeyRect(*key_, owner_->originX_, owner_->originY_, owner_->scale_)};
}

KeyboardHitTestRects KeyboardRenderer::BuildHitTestRects(std::int32_t originX, std::int32_t originY,
                                                         float scale) {
    return KeyboardHitTestRects(Keys(), originX, originY, scale);
}

std::optional<KeyboardHitTestResult> KeyboardRenderer::HitTest(std::int32_t originX,
                                                               std::int32_t originY, float scale,
                                                               std::int32_t x, std::int32_t y,
                                                               bool edgesIncluded) {
    // The label is copied only for the key that is hit.
    for (const VisualKey& key : VisualKeys()) {
        // Keys are tried in layout order, and the first rectangle holding the point wins. None
        // means the point falls in a gap or outside the keyboard.
        const ui::PixelRect rect = KeyRect(key, originX, originY, scale);
        if (Contains(rect, x, y, edgesIncluded)) {
            return KeyboardHitTestResult{key.Scancode, key.Label, rect};
        }
    }
    return std::nullopt;
}

bool KeyboardRenderer::IsBasicOutput(std::int32_t scanCode, std::int32_t layer,
                                     std::u16string_view output) {
    // An output is basic unless it names a listed dead key or comes from a listed scan-code/layer
    // pair. For example, scan 0x05 is advanced on layer 2 and basic on layer 1.
    return !Holds(kAdvancedDeadKeys, output) &&
           !Holds(kAdvancedOutputs, std::pair{scanCode, layer});
}

bool KeyboardRenderer::IsOutputShown(bool restricted, std::int32_t scanCode, std::int32_t layer,
                                     const std::optional<std::u16string>& output,
                                     const std::set<std::u16string>* targets,
                                     const std::optional<std::u16string>& target) {
    if (!output || output->empty()) {
        return false;
    }
    if (!restricted || IsBasicOutput(scanCode, layer, *output)) {
        return true;
    }
    // A restricted keyboard still shows an advanced output that is the current target or one of
    // the taught targets; targets may be null.
    if ((target && *output == *target) || (targets && targets->contains(*output))) {
        return true;
    }
    constexpr std::u16string_view deadKeyPrefix = u"dk_";
    // Dead keys are named "dk_..." here but "dk:..." in the targets, so "dk_breve" is shown when
    // targets holds "dk:breve".
    return targets && output->starts_with(deadKeyPrefix) &&
           targets->contains(u"dk:" + output->substr(deadKeyPrefix.size()));
}

std::u16string KeyboardRenderer::SpaceLabel(std::u16string_view text, bool wanted) {
    if (wanted && text.size() == 1) {
        for (const SpaceName& name : kSpaceNames) {
            if (name.Character == text[0]) {
                return std::u16string(ui::AppText::IsEnglish() ? name.English : name.French);
            }
        }
    }
    return std::u16string(text);
}

bool KeyboardRenderer::IsCombiningMark(char16_t c) {
    // Tests a single UTF-16 code unit against five inclusive ranges. Characters outside the basic
    // plane arrive as surrogates and never match.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

const std::set<std::int32_t>& KeyboardRenderer::LetterScanCodes() {
    static const std::set<std::int32_t> keys = LetterKeys();
    return keys;
}

const std::set<std::int32_t>& KeyboardRenderer::CapsAffectedKeys() {
    static const std::set<std::int32_t> keys = [] {
        // Starts from the same 26 letter keys and adds four digit-row keys.
        std::set<std::int32_t> affected = LetterKeys();
        // é, è, ç and à.
        affected.insert({0x03, 0x08, 0x0A, 0x0B});
        return affected;
    }();
    return keys;
}

bool KeyboardRenderer::IsDottedCircleDeadKey(std::u16string_view deadKey) {
    return Holds(kDottedCircleDeadKeys, deadKey);
}

}  // namespace varlune::keyboard
