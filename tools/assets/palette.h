#pragma once

#include <array>
#include <cstdint>

namespace assets {

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

using Palette = std::array<Colour, 256>;

// The one palette every picture shares. Most entries are ramps of 16 shades, dark to light, so
// that shading and dithering are index arithmetic within a ramp.
inline constexpr int kRampLength = 16;
inline constexpr std::uint8_t kGrey = 0;      // black to white; 0 is pure black
inline constexpr std::uint8_t kSpace = 16;    // the night of deep space, indigo
inline constexpr std::uint8_t kBlue = 32;     // cool blue to pale sky
inline constexpr std::uint8_t kCyan = 48;     // canopy glass, shields, energy
inline constexpr std::uint8_t kGreen = 64;    // enemy running lights, alien moss
inline constexpr std::uint8_t kGold = 80;     // the font, titles
inline constexpr std::uint8_t kRed = 96;      // stripes, warning lights
inline constexpr std::uint8_t kPurple = 112;  // enemy hulls
inline constexpr std::uint8_t kRock = 128;    // the ground
inline constexpr std::uint8_t kSteel = 144;   // the player's hull, frames and panels
inline constexpr std::uint8_t kFire = 160;    // black through red and orange to white heat
inline constexpr std::uint8_t kNebula = 176;  // violet nebula
inline constexpr std::uint8_t kTeal = 192;    // teal nebula
inline constexpr std::uint8_t kSmoke = 216;   // warm grey smoke and soot
inline constexpr std::uint8_t kChrome = 232;  // the title logo's metal

// Seven leftover entries below the transparent one: glowing moss on the ground.
inline constexpr std::uint8_t kGlow = 208;
inline constexpr int kGlowLength = 7;

// The one index that marks a transparent pixel of a sprite, glyph or button; never opaque.
inline constexpr std::uint8_t kTransparent = 215;

// Shade s (0 darkest, 15 lightest, clamped) of the ramp starting at base.
std::uint8_t shade(std::uint8_t ramp, int s);

const Palette& gamePalette();

}  // namespace assets
