#pragma once
// The arithmetic of a vertically scrolled window: offset, content and view heights, what each
// scroll code, key and wheel notch asks for, and the scroll bar that shows it. WindowScroll
// carries it out on a real window.
#include <cstdint>
#include <optional>

namespace varlune::ui {

// The SB_* codes of WM_VSCROLL that the window answers.
enum class ScrollCode : std::uint16_t {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};

struct ScrollBarState {
    bool shown = false;
    std::int32_t maximum = 0;
    std::int32_t page = 1;
    std::int32_t position = 0;
    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

class WindowScrollState {
  public:
    // Offset 0, content at least 0, view at least 1.
    void Reset(std::int32_t contentHeight, std::int32_t viewHeight);
    std::int32_t Clamp(std::int32_t offset) const;
    // True when the whole content is in view: nothing to scroll.
    bool Fits() const { return view_ >= content_; }
    // The new offset for a scroll code (the low word of WM_VSCROLL's wParam). trackPosition
    // is the thumb's position for ThumbTrack, none when it could not be read. Not clamped.
    std::int32_t TargetForCode(std::uint16_t code, std::int32_t lineHeight,
                               std::optional<std::int32_t> trackPosition) const;
    // Page Up, Page Down, End, Home, Up and Down; none for other virtual keys.
    static std::optional<ScrollCode> CodeForKey(std::uint32_t virtualKey);
    // Line height × notches × 3 per notch, the wheel's way (positive notches scroll up).
    std::int32_t TargetForWheel(std::int32_t notches, std::int32_t lineHeight) const;
    ScrollBarState Bar() const;

    std::int32_t Offset() const { return offset_; }
    // Stores a clamped offset; returns the change (old − new) that the children move by.
    std::int32_t MoveTo(std::int32_t offset);
    std::int32_t ContentHeight() const { return content_; }
    std::int32_t ViewHeight() const { return view_; }

  private:
    std::int32_t offset_ = 0;
    std::int32_t content_ = 0;
    std::int32_t view_ = 1;
};

}  // namespace varlune::ui
