#pragma once

#include <cstdint>

// The virtual-key codes the game acts on, as key-down messages carry them; letters have the
// codes of their capitals whatever the Shift state.
namespace vk {
inline constexpr std::int32_t Escape = 27;
inline constexpr std::int32_t Space = 32;
inline constexpr std::int32_t Left = 37;
inline constexpr std::int32_t Up = 38;
inline constexpr std::int32_t Right = 39;
inline constexpr std::int32_t Down = 40;
inline constexpr std::int32_t D = 68;
inline constexpr std::int32_t H = 72;
inline constexpr std::int32_t K = 75;
inline constexpr std::int32_t M = 77;
inline constexpr std::int32_t N = 78;
inline constexpr std::int32_t Q = 81;
inline constexpr std::int32_t F1 = 112;
inline constexpr std::int32_t F12 = 123;
}  // namespace vk
