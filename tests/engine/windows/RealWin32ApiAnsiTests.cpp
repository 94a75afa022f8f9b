#include <gtest/gtest.h>

#include "engine/windows/RealWin32Api.h"

namespace varlune {
namespace {

// Whatever the system's ANSI code page, ASCII has its own byte and a character that no
// single-byte code page holds has none (it then goes out as Unicode input).
TEST(RealWin32ApiAnsi, OneByteOfTheSystemCodePageOrNone) {
    RealWin32Api api;
    EXPECT_EQ(api.ToAnsiCodePageByte(u'a'), std::optional<std::uint8_t>(0x61));
    EXPECT_EQ(api.ToAnsiCodePageByte(u'0'), std::optional<std::uint8_t>(0x30));
    EXPECT_EQ(api.ToAnsiCodePageByte(u'\u2192'), std::nullopt);
    EXPECT_EQ(api.ToAnsiCodePageByte(u'\u1234'), std::nullopt);
    EXPECT_EQ(api.ToAnsiCodePageByte(u'\xD800'), std::nullopt);
}

}  // namespace
}  // namespace varlune
