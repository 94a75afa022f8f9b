#pragma once
// The one picture of a French ISO keyboard behind every keyboard the program draws: the 62
// visual keys, how they fit a rectangle, their pixel and hit-test rectangles, which outputs a
// lesson keyboard leaves out, how an output is written on a key cap and the key tooltips.
// Draws nothing itself.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "app/keyboard/KeyboardRenderState.h"
#include "app/keyboard/VisualKey.h"
#include "app/ui/PaperGeometry.h"
#include "engine/core/Layout.h"

namespace varlune::keyboard {

struct KeyboardPlacement {
    std::int32_t OriginX = 0;
    std::int32_t OriginY = 0;
    // Pixels per key unit.
    float Scale = 1.0f;
    friend bool operator==(const KeyboardPlacement&, const KeyboardPlacement&) = default;
};

struct KeyboardHitTestResult {
    std::int32_t Scancode = 0;
    std::u16string Label;
    // Right and bottom are inclusive.
    ui::PixelRect Rect;
    friend bool operator==(const KeyboardHitTestResult&, const KeyboardHitTestResult&) = default;
};

// "KeyboardHitTestResult { Scancode = 16, Label = A, Rect = (10, 20, 57, 67) }"
std::u16string ToString(const KeyboardHitTestResult& result);

// The hit-test rectangles of the visual keys at one origin and scale, computed as they are
// walked; walkable any number of times.
class KeyboardHitTestRects {
  public:
    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = KeyboardHitTestResult;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = KeyboardHitTestResult;

        Iterator() = default;
        Iterator(const VisualKey* key, const KeyboardHitTestRects* owner)
            : key_(key), owner_(owner) {}
        KeyboardHitTestResult operator*() const;
        Iterator& operator++() {
            ++key_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++key_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.key_ == b.key_; }

      private:
        const VisualKey* key_ = nullptr;
        const KeyboardHitTestRects* owner_ = nullptr;
    };

    KeyboardHitTestRects(std::span<const VisualKey> keys, std::int32_t originX,
                         std::int32_t originY, float scale)
        : keys_(keys), originX_(originX), originY_(originY), scale_(scale) {}
    Iterator begin() const { return {keys_.data(), this}; }
    Iterator end() const { return {keys_.data() + keys_.size(), this}; }

  private:
    std::span<const VisualKey> keys_;
    std::int32_t originX_;
    std::int32_t originY_;
    float scale_;
};

class KeyboardRenderer {
  public:
    KeyboardRenderer() = delete;

    // The 62 visual keys, row by row, left to right.
    static std::span<const VisualKey> Keys();
    // The largest X + W (16.300003) and Y + H (5.4) over the keys.
    static float WidthUnits();
    static float HeightUnits();

    // The keyboard centred in the rectangle at the largest scale that fits; width and height
    // receive its size in pixels. An empty or inverted rectangle counts as one pixel.
    static KeyboardPlacement ComputePlacement(std::int32_t left, std::int32_t top,
                                              std::int32_t right, std::int32_t bottom,
                                              std::int32_t& width, std::int32_t& height);
    // Inclusive right and bottom edges; products in single precision truncated toward zero.
    static ui::PixelRect KeyRect(const VisualKey& key, std::int32_t originX, std::int32_t originY,
                                 float scale);
    // One result per visual key in list order, computed as it is walked.
    static KeyboardHitTestRects BuildHitTestRects(std::int32_t originX, std::int32_t originY,
                                                  float scale);
    // Whether the point lies in the rectangle; the right and bottom edges count only when
    // edgesIncluded (the lessons window's tooltips take them, the on-screen keyboard not).
    static bool Contains(const ui::PixelRect& rect, std::int32_t x, std::int32_t y,
                         bool edgesIncluded);
    // The first key whose rectangle holds the point, in list order.
    static std::optional<KeyboardHitTestResult> HitTest(std::int32_t originX, std::int32_t originY,
                                                        float scale, std::int32_t x, std::int32_t y,
                                                        bool edgesIncluded);

    // False for the advanced dead keys and the advanced (scan code, layer) outputs.
    static bool IsBasicOutput(std::int32_t scanCode, std::int32_t layer,
                              std::u16string_view output);
    // Whether a lesson keyboard writes this output on its key: everything without restriction,
    // else basic outputs, the target and the targets ("dk:name" keeps "dk_name").
    static bool IsOutputShown(bool restricted, std::int32_t scanCode, std::int32_t layer,
                              const std::optional<std::u16string>& output,
                              const std::set<std::u16string>* targets,
                              const std::optional<std::u16string>& target);

    // The tooltip of a key: its special-key description, or one line per layer with the
    // outputs and their names (compositions while a dead key is pending); none when empty.
    static std::optional<std::u16string> BuildKeyTooltip(const Layout& layout,
                                                         KeyboardRenderProfile profile,
                                                         const KeyboardRenderState& state,
                                                         std::int32_t scanCode,
                                                         std::u16string_view label);

    // The short name of a lone invisible space in the current language, when wanted;
    // anything else unchanged.
    static std::u16string SpaceLabel(std::u16string_view text, bool wanted);
    static bool IsCombiningMark(char16_t c);

    // The 26 letter keys.
    static const std::set<std::int32_t>& LetterScanCodes();
    // The 30 keys whose character Caps Lock changes: the letters and é, è, ç, à.
    static const std::set<std::int32_t>& CapsAffectedKeys();
    // Dead keys whose sign is written on a dotted circle.
    static bool IsDottedCircleDeadKey(std::u16string_view deadKey);
};

}  // namespace varlune::keyboard
