/*
 * Tests the modifier sets used by shortcuts: each set is a bit field in which ctrl is 1, shift is
 * 2 and alt is 4. A set is valid only with two or three of these bits, so 3, 5, 6 and 7 are valid.
 * Format and Parse both fall back to 3 ("ctrl+shift") for anything invalid. Parsing ignores case
 * and Unicode white space, and drops empty parts.
 */
#include "engine/windows/ShortcutModifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varlune {
namespace {

// Combine's three flags map to the bits 1, 2 and 4 in argument order: true, false, true gives 1 +
// 4 = 5.
TEST(ShortcutModifiersTest, Validity) {
    const std::vector<std::pair<int, bool>> cases = {
        {0, false}, {1, false}, {2, false}, {3, true},   {4, false},  {5, true},
        {6, true},  {7, true},  {8, false}, {11, false}, {-1, false}, {-5, false},
    };
    for (const auto& [set, valid] : cases) {
        EXPECT_EQ(ShortcutModifiers::IsValid(set), valid) << set;
    }
    EXPECT_EQ(ShortcutModifiers::Combine(true, false, true), 5);
    EXPECT_EQ(ShortcutModifiers::Combine(false, true, false), 2);
}

TEST(ShortcutModifiersTest, Format) {
    const std::vector<std::pair<int, std::string>> cases = {
        {3, "ctrl+shift"}, {5, "ctrl+alt"},   {6, "alt+shift"},  {7, "ctrl+alt+shift"},
        {1, "ctrl+shift"}, {0, "ctrl+shift"}, {9, "ctrl+shift"}, {-1, "ctrl+shift"},
    };
    for (const auto& [set, text] : cases) {
        EXPECT_EQ(ShortcutModifiers::Format(set), text) << set;
    }
}

// Any unknown word, such as "win", "al t" or the dotted capital I, makes the whole text fall back
// to 3.
TEST(ShortcutModifiersTest, Parse) {
    struct Case {
        std::u16string text;
        int expected;
    };
    const std::vector<Case> cases = {
        {u" Ctrl + Alt ", 5},
        {u"ctrl", 3},  // one flag is not a valid set
        {u"ctrl+win", 3},
        {u"alt+shift", 6},
        {u"SHIFT+alt+Ctrl", 7},
        {u"ctrl++alt+", 5},  // empty parts dropped
        {u"alt+alt+shift", 6},
        {u"", 3},
        {u" \t\u00A0", 3},
        {u"alt\u00A0+\u3000shift", 6},  // Unicode white space trimmed
        {u"ctrl + al t", 3},
        {u"ctrlalt", 3},
        {u"+", 3},
        {u"alt+SH\u0130FT", 3},  // the dotted capital I is not an I
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortcutModifiers::Parse(c.text), c.expected)
            << std::string(c.text.begin(), c.text.end());
    }
    EXPECT_EQ(ShortcutModifiers::Parse(std::string_view("Alt+Ctrl")), 5);
}

// Format and Parse round-trip on each of the four valid sets.
TEST(ShortcutModifiersTest, FormatThenParseGivesTheSetBack) {
    for (int set : {3, 5, 6, 7}) {
        EXPECT_EQ(ShortcutModifiers::Parse(std::string_view(ShortcutModifiers::Format(set))), set);
    }
}

}  // namespace
}  // namespace varlune
