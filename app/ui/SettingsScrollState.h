#pragma once
// The wheel remainder of a scrolled window, and the scroll arithmetic that the settings
// window, the lessons window and WindowScroll share.
#include <cstdint>
#include <span>

namespace varlune::ui {

struct ClampedHeight {
    std::int32_t height = 1;
    bool overflow = false;
    friend bool operator==(const ClampedHeight&, const ClampedHeight&) = default;
};

class SettingsScrollState {
  public:
    static constexpr std::int32_t kWheelDelta = 120;

    // Whole notches of the wheel so far; a partial notch is kept for the next delta.
    std::int32_t AddWheelDelta(std::int32_t delta);
    std::int32_t Remainder() const { return remainder_; }

    // The offset that brings an item (coordinates relative to the view) inside the margins.
    // No clamping here.
    static std::int32_t ScrollIntoView(std::int32_t offset, std::int32_t itemTop,
                                       std::int32_t itemBottom, std::int32_t viewHeight,
                                       std::int32_t margin);
    static ClampedHeight ClampHeight(std::int32_t available, std::int32_t requested,
                                     std::span<const std::int32_t> heights);

  private:
    std::int32_t remainder_ = 0;
};

}  // namespace varlune::ui
