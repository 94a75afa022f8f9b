/*
 * Integer arithmetic behind WindowScroll. Reset sets the heights. TargetForCode, CodeForKey and
 * TargetForWheel turn input into target offsets that are not yet clamped. MoveTo clamps and stores
 * a target and reports the child shift, and Bar describes the scroll bar. Sums with line heights
 * and pages are taken in 64 bits and saturated back to 32, so large values cannot wrap.
 */
#include "app/ui/WindowScrollState.h"

#include <algorithm>
#include <limits>

#include "engine/core/VirtualKeys.h"

namespace varlune::ui {

using namespace virtual_keys;

namespace {

// Clamps rather than wraps: INT32_MAX + 1 stays INT32_MAX. MoveTo's Clamp later brings the value
// into the content range.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// With content at least 0 and view at least 1, content_ - view_ can never overflow.
void WindowScrollState::Reset(std::int32_t contentHeight, std::int32_t viewHeight) {
    offset_ = 0;
    content_ = std::max<std::int32_t>(0, contentHeight);
    view_ = std::max<std::int32_t>(1, viewHeight);
}

// Valid offsets run from 0 to content - view: content 1000 and view 400 allow 0..600, and content
// that fits allows only 0.
std::int32_t WindowScrollState::Clamp(std::int32_t offset) const {
    return std::clamp<std::int32_t>(offset, 0, std::max<std::int32_t>(0, content_ - view_));
}

std::int32_t WindowScrollState::TargetForCode(std::uint16_t code, std::int32_t lineHeight,
                                              std::optional<std::int32_t> trackPosition) const {
    const std::int64_t page = std::max<std::int64_t>(lineHeight, std::int64_t{view_} - lineHeight);
    switch (static_cast<ScrollCode>(code)) {
        case ScrollCode::LineUp:
            return Saturate(std::int64_t{offset_} - lineHeight);
        case ScrollCode::LineDown:
            return Saturate(std::int64_t{offset_} + lineHeight);
        case ScrollCode::PageUp:
            // page is 64-bit, so offset_ is widened first and the subtraction cannot wrap.
            return Saturate(offset_ - page);
        case ScrollCode::PageDown:
            return Saturate(offset_ + page);
        case ScrollCode::ThumbTrack:
            return trackPosition.value_or(offset_);
        case ScrollCode::Top:
            return 0;
        case ScrollCode::Bottom:
            // content_ lies past the last valid offset; MoveTo clamps it down to content - view.
            return content_;
        default:
            return offset_;
    }
}

std::optional<ScrollCode> WindowScrollState::CodeForKey(std::uint32_t virtualKey) {
    switch (virtualKey) {
        case kVkPrior:
            return ScrollCode::PageUp;
        case kVkNext:
            return ScrollCode::PageDown;
        case kVkEnd:
            return ScrollCode::Bottom;
        case kVkHome:
            return ScrollCode::Top;
        case kVkUp:
            return ScrollCode::LineUp;
        case kVkDown:
            return ScrollCode::LineDown;
        default:
            return std::nullopt;
    }
}

std::int32_t WindowScrollState::TargetForWheel(std::int32_t notches,
                                               std::int32_t lineHeight) const {
    return Saturate(std::int64_t{offset_} - std::int64_t{lineHeight} * notches * 3);
}

ScrollBarState WindowScrollState::Bar() const {
    // Shown exactly when Fits is false.
    return {content_ > view_, std::max<std::int32_t>(0, content_ - 1), view_, offset_};
}

std::int32_t WindowScrollState::MoveTo(std::int32_t offset) {
    // From 100 with a target of 5000 and a maximum of 600, this stores 600 and returns -500.
    const std::int32_t previous = offset_;
    offset_ = Clamp(offset);
    return previous - offset_;
}

}  // namespace varlune::ui
