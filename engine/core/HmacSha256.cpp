/*
 * Computes HMAC-SHA256 in two passes, each in a fresh Sha256 context. The first hashes the data
 * under the key block XORed with the inner pad byte. The second hashes that digest under the key
 * block XORed with the outer pad byte.
 */
#include "engine/core/HmacSha256.h"

#include <algorithm>
#include <array>

namespace varlune {

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    // A key longer than a block is replaced by its digest; a shorter one is padded with zeros.
    std::array<std::uint8_t, Sha256::kBlockSize> block{};
    // A key of exactly one block is used as it is, and an empty key leaves the block all zeros.
    if (key.size() > block.size()) {
        const Sha256Digest hashed = Sha256Hash(key);
        std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }

    // One buffer serves both passes: each transform overwrites all of it.
    std::array<std::uint8_t, Sha256::kBlockSize> pad{};
    Sha256 inner;
    std::transform(block.begin(), block.end(), pad.begin(),
                   [](std::uint8_t b) { return static_cast<std::uint8_t>(b ^ 0x36); });
    inner.Update(pad);
    inner.Update(data);
    const Sha256Digest innerDigest = inner.Finish();

    Sha256 outer;
    std::transform(block.begin(), block.end(), pad.begin(),
                   [](std::uint8_t b) { return static_cast<std::uint8_t>(b ^ 0x5c); });
    outer.Update(pad);
    outer.Update(innerDigest);
    return outer.Finish();
}

}  // namespace varlune
