// HmacSha256 and CryptoRandomBytes over CNG, for the Windows build.
#include "engine/windows/Win32.h"

#include <bcrypt.h>

#include <climits>
#include <string>

#include "app/shell/HmacSha256.h"

namespace varlune::shell {

namespace {

// CNG status codes signal failure with negative values. Zero and positive values count as success.
bool Succeeded(NTSTATUS status) {
    return status >= 0;
}

// The status is printed as an unsigned number, so an error code appears in its usual unsigned
// form.
[[noreturn]] void Fail(const char* what, NTSTATUS status) {
    throw CryptoError(std::string(what) + " failed (status " +
                      std::to_string(static_cast<unsigned long>(status)) + ")");
}

// Opens the provider in the constructor and closes it in the destructor. Copying is deleted so the
// handle is closed once. If opening throws, the destructor never runs.
class AlgorithmProvider {
  public:
    AlgorithmProvider(LPCWSTR algorithm, ULONG flags) {
        const NTSTATUS status = BCryptOpenAlgorithmProvider(&handle_, algorithm, nullptr, flags);
        if (!Succeeded(status)) {
            Fail("BCryptOpenAlgorithmProvider", status);
        }
    }
    ~AlgorithmProvider() { BCryptCloseAlgorithmProvider(handle_, 0); }
    AlgorithmProvider(const AlgorithmProvider&) = delete;
    AlgorithmProvider& operator=(const AlgorithmProvider&) = delete;
    BCRYPT_ALG_HANDLE Get() const { return handle_; }

  private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// Created on a provider opened with the HMAC flag, so the key given here is the HMAC key.
class Hash {
  public:
    Hash(BCRYPT_ALG_HANDLE algorithm, std::span<const std::uint8_t> key) {
        // The provider allocates the hash object itself when none is given.
        const NTSTATUS status =
            BCryptCreateHash(algorithm, &handle_, nullptr, 0, const_cast<PUCHAR>(key.data()),
                             static_cast<ULONG>(key.size()), 0);
        if (!Succeeded(status)) {
            Fail("BCryptCreateHash", status);
        }
    }
    ~Hash() { BCryptDestroyHash(handle_); }
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;
    BCRYPT_HASH_HANDLE Get() const { return handle_; }

  private:
    BCRYPT_HASH_HANDLE handle_ = nullptr;
};

}  // namespace

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    // Both sizes are later cast to ULONG. Larger inputs are refused rather than silently
    // truncated.
    if (key.size() > ULONG_MAX || data.size() > ULONG_MAX) {
        throw CryptoError("HMAC input too long");
    }
    const AlgorithmProvider provider(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    // Declared after the provider so it is destroyed first. The hash must not outlive its
    // algorithm handle.
    const Hash hash(provider.Get(), key);
    NTSTATUS status = BCryptHashData(hash.Get(), const_cast<PUCHAR>(data.data()),
                                     static_cast<ULONG>(data.size()), 0);
    if (!Succeeded(status)) {
        Fail("BCryptHashData", status);
    }
    // The output length passed to BCryptFinishHash must equal the SHA-256 digest size.
    Sha256Digest digest{};
    status = BCryptFinishHash(hash.Get(), digest.data(), static_cast<ULONG>(digest.size()), 0);
    if (!Succeeded(status)) {
        Fail("BCryptFinishHash", status);
    }
    return digest;
}

std::vector<std::uint8_t> CryptoRandomBytes(std::size_t count) {
    // The count is cast to ULONG below, so larger requests are refused up front.
    if (count > ULONG_MAX) {
        throw CryptoError("random request too large");
    }
    std::vector<std::uint8_t> bytes(count);
    // A zero count returns an empty vector without calling CNG.
    if (count > 0) {
        const NTSTATUS status = BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(count),
                                                BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        if (!Succeeded(status)) {
            Fail("BCryptGenRandom", status);
        }
    }
    return bytes;
}

}  // namespace varlune::shell
