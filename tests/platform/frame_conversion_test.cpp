#include "platform/frame_conversion.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;

constexpr std::int32_t kPitch = kScreenWidth + 16;

platform::Palette makePalette(std::uint8_t shift) {
  platform::Palette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = platform::PaletteEntry{static_cast<std::uint8_t>(i + shift),
                                        static_cast<std::uint8_t>(255 - i),
                                        static_cast<std::uint8_t>(i * 7), 0};
  }
  return palette;
}

std::uint32_t expectedColour(const platform::PaletteEntry& entry) {
  return 0xFF000000u | std::uint32_t{entry.red} << 16 | std::uint32_t{entry.green} << 8 |
         entry.blue;
}

// Rows pitch bytes apart, with bytes past the width that must not be read as pixels.
std::vector<std::uint8_t> makeFrame(std::uint32_t seed) {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kPitch) * kScreenHeight, 0);
  for (std::int32_t y = 0; y < kScreenHeight; ++y) {
    for (std::int32_t x = 0; x < kPitch; ++x) {
      seed = seed * 1664525u + 1013904223u;
      frame[static_cast<std::size_t>(y * kPitch + x)] =
          x < kScreenWidth ? static_cast<std::uint8_t>(seed >> 24) : std::uint8_t{0};
    }
  }
  return frame;
}

void expectConverted(const std::vector<std::uint8_t>& frame, const platform::Palette& palette,
                     const std::vector<std::uint32_t>& out) {
  std::int32_t wrong = 0;
  for (std::int32_t y = 0; y < kScreenHeight; ++y) {
    for (std::int32_t x = 0; x < kScreenWidth; ++x) {
      const std::uint8_t index = frame[static_cast<std::size_t>(y * kPitch + x)];
      wrong += out[static_cast<std::size_t>(y * kScreenWidth + x)] != expectedColour(palette[index])
                   ? 1
                   : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(FrameConversion, ColoursAreOpaqueArgbOfTheirEntries) {
  const platform::Palette palette = makePalette(3);
  const platform::ColourTable colours = platform::argbColours(palette);
  EXPECT_EQ(colours[0], 0xFF03FF00u);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    EXPECT_EQ(colours[i], expectedColour(palette[i])) << i;
  }
}

TEST(FrameConversion, EveryPixelTakesItsColourAndRowsFollowThePitch) {
  platform::FrameConverter converter;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
  const std::vector<std::uint8_t> frame = makeFrame(1);
  const platform::Palette palette = makePalette(0);
  converter.convert(frame.data(), kPitch, palette, out.data());
  expectConverted(frame, palette, out);
}

TEST(FrameConversion, ANewPaletteIsUsedFromTheNextFrameOn) {
  platform::FrameConverter converter;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
  const std::vector<std::uint8_t> frame = makeFrame(2);
  converter.convert(frame.data(), kPitch, makePalette(0), out.data());
  const platform::Palette changed = makePalette(100);
  converter.convert(frame.data(), kPitch, changed, out.data());
  expectConverted(frame, changed, out);
  // Back to the first colours, and a different frame under them.
  const std::vector<std::uint8_t> other = makeFrame(3);
  converter.convert(other.data(), kPitch, makePalette(0), out.data());
  expectConverted(other, makePalette(0), out);
}

}  // namespace
