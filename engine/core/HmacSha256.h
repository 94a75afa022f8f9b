#pragma once
// HMAC-SHA256 (RFC 2104) over the project's own SHA-256.
#include <cstdint>
#include <span>

#include "engine/core/Sha256.h"

namespace varlune {

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

}  // namespace varlune
