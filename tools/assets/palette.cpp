/*
 * Builds the shared table of 256 colours, in which a shade is an offset from the start of its
 * ramp. makePalette has fillRamp blend a few key colours into each ramp and sets the remaining
 * entries by hand; gamePalette keeps the one result, and shade turns a ramp and a brightness into
 * an index.
 */
#include "palette.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace assets {

namespace {

// Fills count entries from first, blending evenly through the given key colours.
void fillRamp(Palette& palette, int first, int count, std::initializer_list<Colour> keys) {
  // Needs at least two keys and a count of two or more, since both segments and count - 1 must not
  // be 0.
  std::vector<Colour> stops(keys);
  const int segments = static_cast<int>(stops.size()) - 1;
  for (int i = 0; i < count; ++i) {
    // Position along the keys in 1/1000ths, so the blend stays in integers.
    const int position = i * segments * 1000 / (count - 1);
    // The last entry lands exactly on the end of the final segment. With three keys and 16
    // entries, i = 8 gives position 1066, segment 1 and t = 66, while i = 15 gives 2000, which the
    // limit holds in segment 1 with t = 1000; without it the next stop would lie past the end.
    const int segment = std::min(position / 1000, segments - 1);
    const int t = position - segment * 1000;
    const Colour& a = stops[static_cast<std::size_t>(segment)];
    const Colour& b = stops[static_cast<std::size_t>(segment + 1)];
    auto mix = [t](std::uint8_t from, std::uint8_t to) {
      return static_cast<std::uint8_t>((from * (1000 - t) + to * t + 500) / 1000);
    };
    palette[static_cast<std::size_t>(first + i)] = {mix(a.red, b.red), mix(a.green, b.green),
                                                    mix(a.blue, b.blue)};
  }
}

Palette makePalette() {
  Palette p{};
  fillRamp(p, kGrey, kRampLength, {{0, 0, 0}, {255, 255, 255}});
  fillRamp(p, kSpace, kRampLength, {{2, 2, 8}, {14, 12, 40}, {46, 52, 112}});
  fillRamp(p, kBlue, kRampLength, {{4, 8, 36}, {40, 80, 180}, {200, 230, 255}});
  fillRamp(p, kCyan, kRampLength, {{0, 18, 30}, {0, 140, 170}, {220, 255, 255}});
  fillRamp(p, kGreen, kRampLength, {{4, 18, 6}, {40, 170, 40}, {210, 255, 170}});
  fillRamp(p, kGold, kRampLength, {{48, 16, 0}, {220, 120, 0}, {255, 220, 60}, {255, 255, 220}});
  fillRamp(p, kRed, kRampLength, {{28, 0, 4}, {190, 20, 20}, {255, 170, 150}});
  fillRamp(p, kPurple, kRampLength, {{16, 4, 28}, {110, 40, 150}, {240, 190, 255}});
  fillRamp(p, kRock, kRampLength, {{8, 5, 10}, {70, 40, 50}, {150, 100, 90}, {230, 190, 150}});
  fillRamp(p, kSteel, kRampLength, {{8, 10, 20}, {80, 92, 120}, {240, 244, 255}});
  fillRamp(p, kFire, kRampLength,
           {{10, 0, 0}, {120, 8, 0}, {230, 70, 0}, {255, 170, 20}, {255, 255, 210}});
  fillRamp(p, kNebula, kRampLength, {{3, 1, 10}, {50, 10, 70}, {190, 80, 170}});
  fillRamp(p, kTeal, kRampLength, {{1, 6, 12}, {10, 60, 80}, {80, 190, 190}});
  fillRamp(p, kGlow, kGlowLength, {{10, 40, 20}, {80, 255, 150}});
  // Index 215 sits between the seven glow entries, 208 to 214, and the smoke ramp from 216, so no
  // ramp fill overwrites it.
  p[kTransparent] = {255, 0, 255};
  fillRamp(p, kSmoke, kRampLength, {{12, 10, 10}, {90, 80, 76}, {200, 192, 180}});
  fillRamp(p, kChrome, kRampLength,
           {{10, 20, 60}, {40, 90, 190}, {150, 210, 255}, {255, 255, 255}});
  // The last eight entries: plain colours for odd jobs, never transparent.
  const Colour extras[8] = {{255, 255, 255}, {255, 240, 0}, {255, 0, 0},   {0, 255, 0},
                            {0, 120, 255},   {255, 128, 0}, {0, 255, 255}, {128, 128, 128}};
  for (int i = 0; i < 8; ++i) {
    p[static_cast<std::size_t>(248 + i)] = extras[i];
  }
  return p;
}

}  // namespace

// The clamp lets callers add and subtract light freely: on kFire, -3 gives 160 and 20 gives 175.
// It assumes 16 shades, so on kGlow s must stay at 6 or below; 7 would give the transparent index.
std::uint8_t shade(std::uint8_t ramp, int s) {
  return static_cast<std::uint8_t>(ramp + std::clamp(s, 0, kRampLength - 1));
}

const Palette& gamePalette() {
  static const Palette palette = makePalette();
  return palette;
}

}  // namespace assets
