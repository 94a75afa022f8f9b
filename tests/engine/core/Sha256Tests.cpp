/*
 * Checks the SHA-256 implementation against published test vectors, at lengths around the
 * padding's block boundary, and when the input is fed in pieces of several sizes. The digest must
 * not depend on how the input is split across Update calls. Finish must also return the hasher to
 * its starting state, so one object can hash several messages in a row.
 */
#include "engine/core/Sha256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/core/HexDigest.h"

namespace varlune {
namespace {

using testing::Hex;
using testing::Text;

// Shared by two tests; its digest is the standard one for a million 'a' bytes.
const std::string kMillionAs = std::string(1'000'000, 'a');
constexpr std::string_view kMillionAsDigest =
    "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";

// FIPS 180 / NIST examples, and lengths around the padding's block boundary.
TEST(Sha256, GivesTheStandardTestVectors) {
    struct Case {
        std::string message;
        std::string_view expected;
    };
    std::vector<Case> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrl"
         "mnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {kMillionAs, kMillionAsDigest},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Sha256Hash(Text(c.message))), c.expected) << c.message.size();
    }
}

TEST(Sha256, PadsEveryLengthAroundABlockBoundary) {
    struct Case {
        std::size_t length;
        std::string_view expected;
    };
    const Case cases[] = {
        {55, "463eb28e72f82e0a96c0a4cc53690c571281131f672aa229e0d45ae59b598b59"},
        {56, "da2ae4d6b36748f2a318f23e7ab1dfdf45acdc9d049bd80e59de82a60895f562"},
        {63, "29af2686fd53374a36b0846694cc342177e428d1647515f078784d69cdb9e488"},
        {64, "fdeab9acf3710362bd2658cdc9a29e8f9c757fcf9811603a8c447cd1d9151108"},
        {65, "4bfd2c8b6f1eec7a2afeb48b934ee4b2694182027e6d0fc075074f2fabb31781"},
        {119, "da18797ed7c3a777f0847f429724a2d8cd5138e6ed2895c3fa1a6d39d18f7ec6"},
        {120, "f52b23db1fbb6ded89ef42a23ce0c8922c45f25c50b568a93bf1c075420bbb7c"},
    };
    for (const auto& c : cases) {
        // Bytes cycle through 0 to 250, so every length hashes a prefix of the same pattern.
        // Padding adds a 0x80 byte and an 8-byte length: 55 bytes plus 9 fill exactly one 64-byte
        // block, while 56 need two. Lengths 119 and 120 mark the same edge at two and three
        // blocks.
        std::vector<std::uint8_t> message(c.length);
        for (std::size_t i = 0; i < c.length; ++i) {
            message[i] = static_cast<std::uint8_t>(i % 251);
        }
        EXPECT_EQ(Hex(Sha256Hash(message)), c.expected) << c.length;
    }
}

TEST(Sha256, GivesTheSameDigestWhateverThePiecesAndStartsOverAfterFinish) {
    const auto message = Text(kMillionAs);
    Sha256 hash;
    // Pieces smaller than, equal to and larger than the 64-byte block make Update join buffered
    // partial blocks with new input in every combination.
    for (const std::size_t piece : {1u, 7u, 63u, 64u, 65u, 1000u}) {
        std::span<const std::uint8_t> rest(message);
        while (!rest.empty()) {
            const std::size_t take = std::min(piece, rest.size());
            hash.Update(rest.first(take));
            rest = rest.subspan(take);
        }
        // The same object is reused, so this only matches if the previous Finish reset the state.
        EXPECT_EQ(Hex(hash.Finish()), kMillionAsDigest) << piece;
    }
    // An empty update after a reset must leave the digest of the empty message.
    hash.Update({});
    EXPECT_EQ(Hex(hash.Finish()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace varlune
