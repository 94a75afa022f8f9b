#pragma once
// SHA-256 (FIPS 180-4), fed in pieces or all at once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace varlune {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
  public:
    static constexpr std::size_t kBlockSize = 64;

    Sha256();
    void Update(std::span<const std::uint8_t> data);
    // The digest of everything given so far; the object starts over afterwards.
    Sha256Digest Finish();

  private:
    void Reset();
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_{};
    std::array<std::uint8_t, kBlockSize> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;  // bytes given so far
};

Sha256Digest Sha256Hash(std::span<const std::uint8_t> data);

}  // namespace varlune
