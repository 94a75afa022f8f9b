#pragma once
// HMAC-SHA256 and random bytes from the system's own cryptography: CNG (bcrypt) on Windows,
// libcrypto elsewhere. Both throw CryptoError when the system refuses.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace varlune::shell {

class CryptoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

// From the system's cryptographic random generator.
std::vector<std::uint8_t> CryptoRandomBytes(std::size_t count);

}  // namespace varlune::shell
