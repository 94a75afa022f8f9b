#pragma once
// The Windows virtual-key codes the toolkit's platform-free code reads, under their Windows
// names (without the VK_ macros, which platform-free code cannot include).
#include <cstdint>

namespace varlune::ui::virtual_keys {

inline constexpr std::uint32_t kVkBack = 0x08;
inline constexpr std::uint32_t kVkReturn = 0x0D;
inline constexpr std::uint32_t kVkEnd = 0x23;
inline constexpr std::uint32_t kVkHome = 0x24;
inline constexpr std::uint32_t kVkLeft = 0x25;
inline constexpr std::uint32_t kVkUp = 0x26;
inline constexpr std::uint32_t kVkRight = 0x27;
inline constexpr std::uint32_t kVkDown = 0x28;
inline constexpr std::uint32_t kVkInsert = 0x2D;
inline constexpr std::uint32_t kVkDelete = 0x2E;
// Letter keys are their upper-case ASCII codes.
inline constexpr std::uint32_t kVkA = 'A';
inline constexpr std::uint32_t kVkC = 'C';
inline constexpr std::uint32_t kVkV = 'V';
inline constexpr std::uint32_t kVkX = 'X';
inline constexpr std::uint32_t kVkY = 'Y';
inline constexpr std::uint32_t kVkZ = 'Z';

}  // namespace varlune::ui::virtual_keys
