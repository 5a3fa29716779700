/*
 * Turns the icon's palette bitmap into ARGB pixels, row by row from the top, for the system to
 * show.
 */
#include "graphics/window_icon.h"

#include "graphics/palette_bitmap.h"
#include "platform/surface.h"

std::optional<platform::ArgbPicture> readWindowIcon() {
  // load() tells the player why a picture cannot be read.
  PaletteBitmap bitmap;
  if (!bitmap.load(kWindowIconFile)) {
    return std::nullopt;
  }
  const auto& colours = bitmap.getColourTable();
  platform::ArgbPicture icon{bitmap.width(), bitmap.height(), {}};
  icon.pixels.reserve(static_cast<std::size_t>(icon.width) * icon.height);
  for (std::int32_t y = 0; y < icon.height; ++y) {
    for (std::int32_t x = 0; x < icon.width; ++x) {
      const std::uint8_t index = bitmap.pixelAt(x, y);
      const ColourEntry& colour = colours[index];
      // Alpha is the top byte: the colour-key index becomes 0, fully transparent, and every other
      // index is opaque, so red 255, green 128, blue 0 gives 0xFFFF8000.
      icon.pixels.push_back(index == platform::kColourKey
                                ? 0u
                                : 0xFF000000u | std::uint32_t{colour.red} << 16 |
                                      std::uint32_t{colour.green} << 8 | colour.blue);
    }
  }
  return icon;
}
