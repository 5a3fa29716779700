#pragma once

#include <cstdint>
#include <vector>

#include "platform/display_backend.h"
#include "platform/frame_conversion.h"
#include "platform/frame_pacer.h"
#include "platform/web/web_page.h"

namespace platform {

// Presents the game's frames on the page's canvas: each 8-bit frame goes through its palette,
// by the same converter the SDL backend uses, into the canvas's RGBA pixels; then the browser
// gets the processor until it paints, and never more than the game's frame rate is shown.
class WebDisplay : public DisplayBackend {
 public:
  explicit WebDisplay(WebPage& page);

  void present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) override;

  // The last frame as the canvas got it: RGBA bytes, rows of kScreenWidth pixels.
  const std::vector<std::uint32_t>& frame() const { return frame_; }

 private:
  WebPage& page_;
  FrameConverter converter_;
  // The browser paints in step with the display; the pacer holds a faster display to the
  // game's rate.
  FramePacer pacer_;
  std::vector<std::uint32_t> frame_;
};

// The palette with red and blue swapped: through it the converter's 32-bit ARGB words, laid
// out in a little-endian memory, become the R, G, B, A bytes that a canvas takes.
Palette canvasOrder(const Palette& palette);

}  // namespace platform
