/*
 * Checks HmacSha256 against known results: the RFC 4231 cases, an empty message, and keys of 64
 * and 65 bytes. Text turns ASCII text into the byte vectors the function takes, and digests are
 * compared as lower-case hex through Hex.
 */
#include "engine/core/HmacSha256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/core/HexDigest.h"

namespace varlune {
namespace {

using testing::Hex;
using testing::Text;

std::vector<std::uint8_t> Repeat(std::uint8_t byte, std::size_t count) {
    return std::vector<std::uint8_t>(count, byte);
}

struct Vector {
    const char* name;
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> data;
    std::string expected;  // hex; shorter than 64 digits for a truncated result
};

// RFC 4231, HMAC-SHA-256 results of test cases 1 to 7.
std::vector<Vector> Rfc4231() {
    // Key of case 4: the bytes 1 through 25.
    std::vector<std::uint8_t> key4;
    for (std::uint8_t b = 1; b <= 25; ++b) {
        key4.push_back(b);
    }
    // Cases 6 and 7 use 131-byte keys, longer than the 64-byte SHA-256 block.
    return {
        {"case 1", Repeat(0x0b, 20), Text("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"case 2", Text("Jefe"), Text("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"case 3", Repeat(0xaa, 20), Repeat(0xdd, 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"case 4", key4, Repeat(0xcd, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"case 5", Repeat(0x0c, 20), Text("Test With Truncation"),
         "a3b6167473100ee06e0c796c2955552b"},
        {"case 6", Repeat(0xaa, 131),
         Text("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"case 7", Repeat(0xaa, 131),
         Text("This is a test using a larger than block-size key and a larger than block-size "
              "data. The key needs to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
}

TEST(HmacSha256, GivesTheStandardTestVectors) {
    for (const auto& v : Rfc4231()) {
        const std::string digest = Hex(HmacSha256(v.key, v.data));
        // Only the leading digits are compared. Case 5, whose result is given as 32 digits,
        // therefore checks the first 16 bytes of the full digest.
        EXPECT_EQ(digest.substr(0, v.expected.size()), v.expected) << v.name;
    }
}

// Checked against an independent implementation: an empty text, and keys of exactly one block
// (used as they are) and one byte more (hashed first).
TEST(HmacSha256, HandlesAnEmptyTextAndKeysAtTheBlockSize) {
    // Builds a key of count bytes valued 0, 1, 2 and so on. 64 bytes is exactly one SHA-256 block.
    const auto counting = [](std::size_t count) {
        std::vector<std::uint8_t> key(count);
        for (std::size_t i = 0; i < count; ++i) {
            key[i] = static_cast<std::uint8_t>(i);
        }
        return key;
    };
    EXPECT_EQ(Hex(HmacSha256(Text("key"), {})),
              "5d5d139563c95b5967b9bd9a8c9b233a9dedb45072794cd232dc1b74832607d0");
    EXPECT_EQ(Hex(HmacSha256(counting(64), Text("Hi There"))),
              "e311769a0a9a3af1ad9da74c1933bab5ac0aa48367b55ab6ec995508bdab1db6");
    EXPECT_EQ(Hex(HmacSha256(counting(65), Text("Hi There"))),
              "6cae1509765ef078ace5069de97213ef2c56a78d522d68d8addc5007740e964b");
}

}  // namespace
}  // namespace varlune
