#include "platform/frame_conversion.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/letterbox.h"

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
    // Every palette entry on every row, at a place that moves from row to row.
    for (std::int32_t i = 0; i < 256; ++i) {
      frame[static_cast<std::size_t>(y * kPitch + (i + y) % kScreenWidth)] =
          static_cast<std::uint8_t>(i);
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

// Pixel values of no particular layout, so that a converter that assumes ARGB shows.
platform::ColourTable scrambledColours() {
  platform::ColourTable colours{};
  std::uint32_t seed = 7;
  for (std::uint32_t& colour : colours) {
    seed = seed * 1664525u + 1013904223u;
    colour = seed;
  }
  return colours;
}

// An output of the given size inside rows wider than it and with rows below it, all filled with
// a value that no colour has: what lies outside the picture must keep it.
constexpr std::uint32_t kUntouched = 0x5A5A5A5Au;
constexpr std::int32_t kSpareColumns = 13;
constexpr std::int32_t kSpareRows = 2;

struct Output {
  explicit Output(platform::PixelSize shown)
      : size(shown),
        stride(shown.width + kSpareColumns),
        pixels(static_cast<std::size_t>(stride) * (shown.height + kSpareRows), kUntouched) {}
  platform::PixelRows rows() {
    return {pixels.data(), stride * static_cast<std::int32_t>(sizeof(std::uint32_t))};
  }
  std::uint32_t at(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * stride + x];
  }
  platform::PixelSize size;
  std::int32_t stride;
  std::vector<std::uint32_t> pixels;
};

// The plain rule, one pixel at a time: each output pixel takes the colour of the game pixel
// under its middle, and nothing outside the output changes. Counts the pixels that break it.
std::int64_t pixelsAgainstThePlainRule(const Output& out, const std::vector<std::uint8_t>& frame,
                                       const platform::ColourTable& colours) {
  std::int64_t wrong = 0;
  const auto gameAt = [](std::int32_t i, std::int32_t count, std::int32_t game) {
    return static_cast<std::int32_t>((2 * std::int64_t{i} + 1) * game / (2 * std::int64_t{count}));
  };
  for (std::int32_t y = 0; y < out.size.height + kSpareRows; ++y) {
    for (std::int32_t x = 0; x < out.stride; ++x) {
      std::uint32_t expected = kUntouched;
      if (x < out.size.width && y < out.size.height) {
        const std::int32_t gameX = gameAt(x, out.size.width, kScreenWidth);
        const std::int32_t gameY = gameAt(y, out.size.height, kScreenHeight);
        expected = colours[frame[static_cast<std::size_t>(gameY * kPitch + gameX)]];
      }
      wrong += out.at(x, y) != expected ? 1 : 0;
    }
  }
  return wrong;
}

TEST(FrameConversion, EachGamePixelBecomesAWholeBlockAtEveryScale) {
  const std::vector<std::uint8_t> frame = makeFrame(4);
  const platform::ColourTable colours = scrambledColours();
  platform::FrameConverter converter;
  for (const std::int32_t scale : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(scale);
    Output out({kScreenWidth * scale, kScreenHeight * scale});
    converter.convertScaled(frame.data(), kPitch, colours, out.rows(), scale);
    EXPECT_EQ(pixelsAgainstThePlainRule(out, frame, colours), 0);
  }
}

TEST(FrameConversion, AnyOutputSizeShowsTheNearestGamePixelOfEachOutputPixel) {
  const std::vector<std::uint8_t> frame = makeFrame(5);
  const platform::ColourTable colours = scrambledColours();
  platform::FrameConverter converter;
  // Larger and smaller, odd widths and heights, runs of one length and of several, and runs
  // too long for the unconditional stores.
  const platform::PixelSize sizes[] = {{640, 480},   {1440, 1080}, {641, 481},  {1279, 959},
                                       {333, 250},   {100, 75},    {1280, 960}, {2561, 1921},
                                       {3840, 2880}, {960, 720},   {1, 1}};
  for (const platform::PixelSize size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    Output out(size);
    converter.convertMapped(frame.data(), kPitch, colours, out.rows(), platform::NearestMap(size));
    EXPECT_EQ(pixelsAgainstThePlainRule(out, frame, colours), 0);
  }
}

// The widths with a kernel of their own (the runs of each period fixed at compile time) against
// the same rule, with rows of their own scale and of others.
TEST(FrameConversion, EveryWidthWithAKernelOfItsOwnShowsTheNearestGamePixel) {
  const std::vector<std::uint8_t> frame = makeFrame(6);
  const platform::ColourTable colours = scrambledColours();
  platform::FrameConverter converter;
  const std::vector<platform::PixelRatio> scales = platform::periodicScales();
  ASSERT_FALSE(scales.empty());
  for (const platform::PixelRatio scale : scales) {
    const std::int32_t width = kScreenWidth * scale.out / scale.in;
    ASSERT_EQ(width * scale.in, kScreenWidth * scale.out) << scale.out << "/" << scale.in;
    for (const std::int32_t height : {kScreenHeight * scale.out / scale.in, 1080, 333}) {
      SCOPED_TRACE(::testing::Message() << width << "x" << height);
      Output out({width, height});
      converter.convertMapped(frame.data(), kPitch, colours, out.rows(),
                              platform::NearestMap({width, height}));
      EXPECT_EQ(pixelsAgainstThePlainRule(out, frame, colours), 0);
    }
  }
}

TEST(FrameConversion, ThePixelShownUnderTheMouseIsTheOneItReports) {
  for (const platform::PixelSize output :
       {platform::PixelSize{1920, 1080}, platform::PixelSize{1001, 757},
        platform::PixelSize{500, 400}}) {
    SCOPED_TRACE(::testing::Message() << output.width << "x" << output.height);
    const platform::PixelRect picture = platform::pictureRect(output, platform::ScaleMode::Fill);
    const platform::NearestMap map({picture.width, picture.height});
    const platform::PictureMapping mouse(output, output, platform::ScaleMode::Fill);
    for (std::int32_t x = 0; x < picture.width; ++x) {
      ASSERT_EQ(mouse.toGame(picture.x + x, picture.y).x,
                map.columns()[static_cast<std::size_t>(x)])
          << x;
    }
    for (std::int32_t y = 0; y < picture.height; ++y) {
      ASSERT_EQ(mouse.toGame(picture.x, picture.y + y).y, map.rows()[static_cast<std::size_t>(y)])
          << y;
    }
  }
}

}  // namespace
