/*
 * Paints boxes and notes into locked 8-bit surfaces, and repeats a drawing for each buffer of the
 * flip chain.
 */
#include "screens/picture_note.h"

#include <algorithm>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"

namespace {
constexpr std::uint8_t kWindowColour = 0;

}  // namespace

void intoBothBuffers(const std::function<void(platform::Surface* target)>& draw) {
  if (backBuffer == nullptr) {
    return;
  }
  // Each flip brings the other buffer to the back, so draw runs twice and must give the same
  // result both times.
  for (int i = 0; i < kChainBuffers; ++i) {
    draw(backBuffer);
    flipScreen();
  }
}

void fillBox(platform::Surface* target, const platform::Rect& box, std::uint8_t colour) {
  platform::SurfaceLock access;
  if (target == nullptr || target->lock(access) != platform::SurfaceResult::Ok) {
    return;
  }
  const std::int32_t left = std::max(box.left, 0);
  const std::int32_t top = std::max(box.top, 0);
  const std::int32_t right = std::min(box.right, target->width());
  const std::int32_t bottom = std::min(box.bottom, target->height());
  // A box wholly outside the target leaves right below left or bottom below top after clipping;
  // the loop then never runs, and std::fill gets no reversed range.
  for (std::int32_t y = top; y < bottom && left < right; ++y) {
    std::uint8_t* row = access.topRow + static_cast<std::ptrdiff_t>(y) * access.pitch;
    std::fill(row + left, row + right, colour);
  }
  target->unlock();
}

void drawPictureNote(platform::Surface* target, const platform::Rect& window, std::int32_t penX,
                     std::int32_t baseline, const char* text) {
  fillBox(target, window, kWindowColour);
  if (font) {
    font->setPen(penX, baseline);
    font->drawText(text, target);
  }
}
