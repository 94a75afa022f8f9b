// CryptoRandomBytes over CNG, for the Windows build.
#include "engine/windows/Win32.h"

#include <bcrypt.h>

#include <climits>
#include <string>

#include "app/shell/store/CryptoRandom.h"

namespace varlune::shell {

// BCryptGenRandom takes a ULONG length, so a larger count would be cut short by the cast below;
// refusing it keeps the returned vector fully filled.
std::vector<std::uint8_t> CryptoRandomBytes(std::size_t count) {
    if (count > ULONG_MAX) {
        throw CryptoError("random request too large");
    }
    std::vector<std::uint8_t> bytes(count);
    // A zero count returns an empty vector without calling the generator.
    if (count > 0) {
        const NTSTATUS status = BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(count),
                                                BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        // Negative NTSTATUS values are failures; success and informational codes are zero or
        // above.
        if (status < 0) {
            throw CryptoError("BCryptGenRandom failed (status " +
                              std::to_string(static_cast<unsigned long>(status)) + ")");
        }
    }
    return bytes;
}

}  // namespace varlune::shell
