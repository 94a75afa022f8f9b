// The process-name hash of log lines and its per-install key.
#include <array>
#include <cstdint>
#include <span>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/CryptoRandom.h"
#include "engine/core/HmacSha256.h"
#include "engine/core/InvariantCase.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kMinSaltLength = 22;
constexpr std::string_view kTag = "ConfigManager.HashProcessName";

// Standard Base64 with '=' padding: 16 bytes make five full groups plus one single-byte group,
// giving 24 characters whose last two are '='.
std::u16string Base64(std::span<const std::uint8_t> bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t group =
            (bytes[i] << 16) | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        out.push_back(static_cast<char16_t>(kAlphabet[(group >> 18) & 0x3F]));
        out.push_back(static_cast<char16_t>(kAlphabet[(group >> 12) & 0x3F]));
        out.push_back(left > 1 ? static_cast<char16_t>(kAlphabet[(group >> 6) & 0x3F]) : u'=');
        out.push_back(left > 2 ? static_cast<char16_t>(kAlphabet[group & 0x3F]) : u'=');
    }
    return out;
}

// The span views the string's bytes without copying and is only valid while that string lives.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::u16string ConfigManager::HashProcessName(std::optional<std::u16string_view> processName) {
    if (!processName || processName->empty()) {
        return u"<none>";
    }
    try {
        std::string salt;
        {
            auto lock = Lock();
            // The salt is cached after its first load. A stored salt shorter than 22 units, or
            // none at all, is replaced by 16 fresh random bytes, which are stored so later runs
            // hash names the same way.
            if (!logSalt_) {
                auto stored = Get(keys::CompatLogSalt);
                if (!stored || stored->size() < kMinSaltLength) {
                    stored = Base64(CryptoRandomBytes(kSaltBytes));
                    Set(keys::CompatLogSalt, *stored);
                }
                logSalt_ = Utf16ToUtf8(*stored);
            }
            salt = *logSalt_;
        }
        // The name is lower-cased invariantly, so names differing only in case give the same hash.
        const std::string name = Utf16ToUtf8(ToLowerInvariant(*processName));
        const Sha256Digest digest = HmacSha256(Bytes(salt), Bytes(name));
        static constexpr char16_t kHex[] = u"0123456789abcdef";
        std::u16string text = u"hash:";
        // Only the first 4 digest bytes are used, so the result is "hash:" followed by 8 hex
        // digits.
        for (std::size_t i = 0; i < 4; ++i) {
            text.push_back(kHex[digest[i] >> 4]);
            text.push_back(kHex[digest[i] & 0x0F]);
        }
        return text;
    } catch (const CryptoError& error) {
        // Without the hash the name must not show at all.
        LogError(kTag, error);
        return u"hash:unavailable";
    }
}

}  // namespace varlune::shell
