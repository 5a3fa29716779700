#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display_backend.h"
#include "platform/frame_conversion.h"
#include "platform/frame_pacer.h"
#include "platform/shell_hooks.h"
#include "platform/web/web_page.h"

namespace platform {

// Presents the game's frames on the page's canvas: each 8-bit frame goes through its palette,
// by the same converter the SDL backend uses, into the canvas's RGBA pixels; then the browser
// gets the processor until it paints, and never more than the game's frame rate is shown. The
// shell's note is laid over the picture as the canvas gets it, never into the game's frame.
class WebDisplay : public DisplayBackend, public ShellDisplay {
 public:
  explicit WebDisplay(WebPage& page);

  void present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) override;

  // The note shows at once over the last frame, and over every frame until its time is up.
  void showNote(NotePicture note, std::uint32_t durationMs) override;
  // As ARGB words, without the note; empty before the first frame.
  const std::vector<std::uint32_t>& lastFrame() const override;
  // Takes the note away when its time is up at now.
  void expireNote(std::uint32_t now);
  std::optional<std::uint32_t> noteEndsIn(std::uint32_t now) const;

  // The last frame as the canvas got it: RGBA bytes, rows of kScreenWidth pixels.
  const std::vector<std::uint32_t>& frame() const { return frame_; }

 private:
  WebPage& page_;
  FrameConverter converter_;
  // The browser paints in step with the display; the pacer holds a faster display to the
  // game's rate.
  FramePacer pacer_;
  std::vector<std::uint32_t> frame_;
  bool framed_ = false;
  NotePicture note_;
  std::uint32_t noteEndsAt_ = 0;
  // The frame with the note over it, while one shows.
  std::vector<std::uint32_t> noted_;
  mutable std::vector<std::uint32_t> argb_;

  void show();
};

// The palette with red and blue swapped: through it the converter's 32-bit ARGB words, laid
// out in a little-endian memory, become the R, G, B, A bytes that a canvas takes.
Palette canvasOrder(const Palette& palette);

}  // namespace platform
