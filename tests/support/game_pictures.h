#pragma once

#include <cstdint>

#include "platform/surface.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

// The game's four pictures, drawn so that every pixel tells where it came from:
// - "BackGround.bmp": column x has index x % 128;
// - "Text.bmp": glyph g (A to Z, then 0 to 9) is filled with kGlyphBase + g;
// - "Sprites.bmp": the 50 x 25 cell (c, r) is filled with spriteCell(c, r), the pause banner
//   with kBannerIndex;
// - "ForeGround.bmp": transparent but for its bottom rows, kForegroundLeftIndex under the left
//   half and kForegroundRightIndex under the right.
// The top-left pixel of every glyph, cell and banner is transparent.
inline constexpr std::uint8_t kGlyphBase = 128;
inline constexpr std::uint8_t kBannerIndex = 200;
inline constexpr std::uint8_t kForegroundLeftIndex = 210;
inline constexpr std::uint8_t kForegroundRightIndex = 211;
inline constexpr std::int32_t kForegroundTop = 440;
inline constexpr std::uint8_t kTransparent = platform::kColourKey;

inline std::uint8_t backdropIndex(std::int32_t column) {
  return static_cast<std::uint8_t>(column % 128);
}
inline std::uint8_t spriteCell(std::int32_t column, std::int32_t row) {
  return static_cast<std::uint8_t>(170 + column + 13 * row);
}
inline std::uint8_t glyphIndexValue(std::int32_t glyph) {
  return static_cast<std::uint8_t>(kGlyphBase + glyph);
}

// The colours of the background picture; the other pictures use other colours.
inline Rgb backgroundColour(int i) {
  return Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
             static_cast<std::uint8_t>(i / 2)};
}
inline Rgb otherColour(int i) {
  return Rgb{static_cast<std::uint8_t>(i / 3), 7, static_cast<std::uint8_t>(i)};
}

inline std::uint8_t textPixel(std::int32_t x, std::int32_t y) {
  const std::int32_t column = (x - 1) / 20;
  const std::int32_t inX = (x - 1) % 20;
  if (x < 1 || inX == 19) {
    return kTransparent;
  }
  if (y >= 1 && y <= 30 && column < 10) {
    return (inX == 0 && y == 1) ? kTransparent : glyphIndexValue(26 + column);
  }
  if (y >= 32 && y <= 61 && column < 26) {
    return (inX == 0 && y == 32) ? kTransparent : glyphIndexValue(column);
  }
  return kTransparent;
}

inline std::uint8_t spritesPixel(std::int32_t x, std::int32_t y) {
  if (x >= 625 && y >= 1 && y <= 51) {
    return (x == 625 && y == 1) ? kTransparent : kBannerIndex;
  }
  const std::int32_t column = (x - 1) / 52;
  const std::int32_t row = (y - 1) / 27;
  const std::int32_t inX = (x - 1) % 52;
  const std::int32_t inY = (y - 1) % 27;
  if (x < 1 || y < 1 || inX >= 50 || inY >= 25 || row > 1 || (row == 1 && column > 11)) {
    return kTransparent;
  }
  return (inX == 0 && inY == 0) ? kTransparent : spriteCell(column, row);
}

inline std::uint8_t foregroundPixel(std::int32_t x, std::int32_t y) {
  if (y < kForegroundTop) {
    return kTransparent;
  }
  return x < 640 ? kForegroundLeftIndex : kForegroundRightIndex;
}

inline void writeGamePictures(const TempDir& dir) {
  dir.write("BackGround.bmp",
            encodeBmp(makePicture(
                640, 480, [](std::int32_t x, std::int32_t) { return backdropIndex(x); },
                backgroundColour)));
  dir.write("Text.bmp", encodeBmp(makePicture(521, 62, textPixel, otherColour)));
  dir.write("Sprites.bmp", encodeBmp(makePicture(753, 53, spritesPixel, otherColour)));
  dir.write("ForeGround.bmp", encodeBmp(makePicture(1280, 480, foregroundPixel, otherColour)));
}

// Reads one pixel of a surface.
inline std::uint8_t pixelOf(platform::Surface& surface, std::int32_t x, std::int32_t y) {
  platform::SurfaceLock access;
  if (surface.lock(access) != platform::SurfaceResult::Ok) {
    return 0;
  }
  const std::uint8_t value = access.topRow[y * access.pitch + x];
  surface.unlock();
  return value;
}

inline void fillSurface(platform::Surface& surface, std::uint8_t value) {
  platform::SurfaceLock access;
  if (surface.lock(access) != platform::SurfaceResult::Ok) {
    return;
  }
  for (std::int32_t y = 0; y < surface.height(); ++y) {
    for (std::int32_t x = 0; x < surface.width(); ++x) {
      access.topRow[y * access.pitch + x] = value;
    }
  }
  surface.unlock();
}

}  // namespace testsupport
