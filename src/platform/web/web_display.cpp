#include "platform/web/web_display.h"

#include <bit>

namespace platform {

static_assert(std::endian::native == std::endian::little,
              "the canvas's byte order is read from little-endian words");

Palette canvasOrder(const Palette& palette) {
  Palette swapped = palette;
  for (PaletteEntry& entry : swapped) {
    std::swap(entry.red, entry.blue);
  }
  return swapped;
}

WebDisplay::WebDisplay(WebPage& page)
    : page_(page),
      pacer_(frameRateCap(true, 0)),
      frame_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {}

void WebDisplay::present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) {
  converter_.convert(pixels, pitch, canvasOrder(palette), frame_.data());
  page_.showFrame(reinterpret_cast<const std::uint8_t*>(frame_.data()));
  page_.waitForFrame();
  pacer_.waitForTurn();
}

}  // namespace platform
