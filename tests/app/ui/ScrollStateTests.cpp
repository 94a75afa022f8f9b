/*
 * Tests two scroll helpers. SettingsScrollState adds up wheel deltas and keeps the part short of a
 * notch; it also has static math for bringing a row into view and for clamping a height.
 * WindowScrollState gets content and view sizes from Reset and turns scroll codes, keys and wheel
 * notches into target offsets. Its MoveTo clamps a target and reports how far the offset moved.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "app/ui/SettingsScrollState.h"
#include "app/ui/WindowScrollState.h"
#include "engine/core/VirtualKeys.h"

namespace varlune::ui {
namespace {

// Deltas count in notches of 120, and the remainder keeps its sign. 60 plus 60 makes one notch;
// then -200 gives minus one notch with -80 left over, which -40 completes.
TEST(SettingsScrollStateTest, WheelDeltasKeepTheirRemainder) {
    struct Step {
        int delta, notches, remainder;
    };
    const std::array<Step, 6> steps{{
        {60, 0, 60},
        {60, 1, 0},
        {-200, -1, -80},
        {-40, -1, 0},
        {360, 3, 0},
        {-30, 0, -30},
    }};
    SettingsScrollState state;
    for (const auto& step : steps) {
        EXPECT_EQ(state.AddWheelDelta(step.delta), step.notches) << step.delta;
        EXPECT_EQ(state.Remainder(), step.remainder) << step.delta;
    }
}

// A row is kept 10 pixels from either edge. A top of 5 moves the offset by 5 minus 10, to 95; a
// bottom of 295, past 290, moves it by 5, to 105. A height over 500 is cut to 500, and a negative
// one rises to 1.
TEST(SettingsScrollStateTest, ScrollIntoViewAndClampHeight) {
    struct Case {
        int offset, top, bottom, view, margin, expected;
    };
    const Case cases[] = {
        {100, 50, 80, 300, 10, 100},    // inside
        {100, 5, 30, 300, 10, 95},      // above the margin
        {100, 250, 295, 300, 10, 105},  // below the margin
        {0, -40, -10, 300, 10, -50},    // not clamped here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsScrollState::ScrollIntoView(c.offset, c.top, c.bottom, c.view, c.margin),
                  c.expected);
    }
    const std::array<int, 3> heights{200, 450, 300};
    EXPECT_EQ(SettingsScrollState::ClampHeight(400, 500, heights), (ClampedHeight{400, true}));
    EXPECT_EQ(SettingsScrollState::ClampHeight(800, 500, heights), (ClampedHeight{500, false}));
    EXPECT_EQ(SettingsScrollState::ClampHeight(-5, 500, {}), (ClampedHeight{1, false}));
}

// Content 1000 in a view of 300, line height 20, from offset 400.
TEST(WindowScrollStateTest, ScrollCodesAndKeys) {
    WindowScrollState state;
    state.Reset(1000, 300);
    state.MoveTo(400);
    struct Case {
        ScrollCode code;
        int expected;
    };
    // A line is 20 and a page is 300 minus 20, so PageUp from 400 gives 120. Targets are not
    // clamped here: Bottom gives 1000, though the offset can only reach 700.
    const Case cases[] = {
        {ScrollCode::LineUp, 380},
        {ScrollCode::LineDown, 420},
        {ScrollCode::PageUp, 120},
        {ScrollCode::PageDown, 680},  // page = view − line
        {ScrollCode::Top, 0},
        {ScrollCode::Bottom, 1000},  // clamped by MoveTo
        {ScrollCode::ThumbPosition, 400},
        {ScrollCode::EndScroll, 400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(state.TargetForCode(static_cast<std::uint16_t>(c.code), 20, std::nullopt),
                  c.expected)
            << static_cast<int>(c.code);
    }
    EXPECT_EQ(state.TargetForCode(5, 20, 250), 250);
    EXPECT_EQ(state.TargetForCode(5, 20, std::nullopt), 400);  // track position unreadable
    // A page is never less than a line.
    WindowScrollState narrow;
    narrow.Reset(1000, 30);
    // From 0 with a view of 30, a page of 30 minus 20 would be 10, but the move is one whole line,
    // 20.
    EXPECT_EQ(narrow.TargetForCode(3, 20, std::nullopt), 20);

    EXPECT_EQ(WindowScrollState::CodeForKey(virtual_keys::kVkPrior), ScrollCode::PageUp);
    EXPECT_EQ(WindowScrollState::CodeForKey(virtual_keys::kVkNext), ScrollCode::PageDown);
    EXPECT_EQ(WindowScrollState::CodeForKey(virtual_keys::kVkEnd), ScrollCode::Bottom);
    EXPECT_EQ(WindowScrollState::CodeForKey(virtual_keys::kVkHome), ScrollCode::Top);
    EXPECT_EQ(WindowScrollState::CodeForKey(virtual_keys::kVkUp), ScrollCode::LineUp);
    EXPECT_EQ(WindowScrollState::CodeForKey(virtual_keys::kVkDown), ScrollCode::LineDown);
    EXPECT_EQ(WindowScrollState::CodeForKey(virtual_keys::kVkTab), std::nullopt);
}

TEST(WindowScrollStateTest, OffsetStaysInRangeAndTheBarFollows) {
    WindowScrollState state;
    state.Reset(1000, 300);
    // MoveTo returns the old offset minus the new one, so reaching 700 from 0 gives -700. A wheel
    // notch is 3 lines, so two notches up target 580 and return 120.
    EXPECT_EQ(state.MoveTo(state.TargetForCode(7, 20, std::nullopt)), -700);  // bottom: 700
    EXPECT_EQ(state.Offset(), 700);
    EXPECT_EQ(state.Bar(), (ScrollBarState{true, 999, 300, 700}));
    EXPECT_EQ(state.MoveTo(state.TargetForWheel(2, 20)), 120);  // two notches up: 6 lines
    EXPECT_EQ(state.MoveTo(-50), 580);
    EXPECT_EQ(state.Offset(), 0);

    struct Case {
        int content, view;
        bool fits;
        ScrollBarState bar;
    };
    // The bar's maximum is content minus one, never below 0, and its page is the view, at least 1.
    // The bar shows only when content exceeds the view. Clamp allows offsets up to content minus
    // view, which is 1 for 301 in 300.
    const Case cases[] = {
        {0, 300, true, {false, 0, 300, 0}},
        {1, 300, true, {false, 0, 300, 0}},
        {300, 300, true, {false, 299, 300, 0}},
        {-20, 0, true, {false, 0, 1, 0}},  // at least 0 and 1
        {301, 300, false, {true, 300, 300, 0}},
    };
    for (const auto& c : cases) {
        state.Reset(c.content, c.view);
        EXPECT_EQ(state.Fits(), c.fits) << c.content;
        EXPECT_EQ(state.Bar(), c.bar) << c.content;
        EXPECT_EQ(state.Clamp(50), c.fits ? 0 : 1) << c.content;
    }
}

}  // namespace
}  // namespace varlune::ui
