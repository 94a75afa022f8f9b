// HmacSha256 and CryptoRandomBytes over libcrypto, for the host build.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <climits>

#include "app/shell/HmacSha256.h"

namespace varlune::shell {

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    if (key.size() > INT_MAX) {
        throw CryptoError("HMAC key too long");
    }
    // libcrypto wants a pointer even for an empty key or text.
    static const std::uint8_t kNothing = 0;
    Sha256Digest digest{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.empty() ? &kNothing : key.data(), static_cast<int>(key.size()),
             data.empty() ? &kNothing : data.data(), data.size(), digest.data(),
             &length) == nullptr ||
        length != digest.size()) {
        throw CryptoError("HMAC-SHA256 failed");
    }
    return digest;
}

std::vector<std::uint8_t> CryptoRandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    if (count > INT_MAX || (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)) {
        throw CryptoError("random generator failed");
    }
    return bytes;
}

}  // namespace varlune::shell
