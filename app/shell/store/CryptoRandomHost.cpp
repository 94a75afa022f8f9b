// CryptoRandomBytes over getrandom, for the host build.
#include <sys/random.h>

#include <cerrno>

#include "app/shell/store/CryptoRandom.h"

namespace varlune::shell {

std::vector<std::uint8_t> CryptoRandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t filled = 0;
    while (filled < count) {
        // Large requests may come back short, and a signal may interrupt the call.
        const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw CryptoError("random generator failed");
        }
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace varlune::shell
