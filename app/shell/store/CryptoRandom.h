#pragma once
// Random bytes from the system's cryptographic generator: BCryptGenRandom on Windows, getrandom
// elsewhere. Throws CryptoError when the system refuses.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace varlune::shell {

class CryptoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> CryptoRandomBytes(std::size_t count);

}  // namespace varlune::shell
