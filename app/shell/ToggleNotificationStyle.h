#pragma once
// The toggle notification's size in design units, its timer and its colours. Apart from the
// layout and the drawing, which each bring their own rectangle type.
#include <cstdint>

namespace varlune::shell {

namespace toggle_notification {
inline constexpr std::int32_t Width = 240;
inline constexpr std::int32_t Height = 56;
inline constexpr std::int32_t Margin = 16;
inline constexpr std::uint32_t TimerId = 0x9001;
inline constexpr std::uint32_t ShownMs = 2000;
inline constexpr std::uint8_t Alpha = 240;
// COLORREFs (0x00BBGGRR).
inline constexpr std::uint32_t Background = 0x00F1F8FA;
inline constexpr std::uint32_t Border = 0x00C3D2D9;
inline constexpr std::uint32_t OnInk = 0x000F7B0F;
inline constexpr std::uint32_t OffInk = 0x004A555B;
}  // namespace toggle_notification

}  // namespace varlune::shell
