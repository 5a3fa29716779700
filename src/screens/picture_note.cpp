#include "screens/picture_note.h"

#include <algorithm>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"

namespace {
constexpr std::uint8_t kWindowColour = 0;

void fillWindow(platform::Surface* target, const platform::Rect& window) {
  platform::SurfaceLock access;
  if (target->lock(access) != platform::SurfaceResult::Ok) {
    return;
  }
  const std::int32_t right = std::min(window.right, target->width());
  const std::int32_t bottom = std::min(window.bottom, target->height());
  for (std::int32_t y = window.top; y < bottom; ++y) {
    std::uint8_t* row = access.topRow + static_cast<std::ptrdiff_t>(y) * access.pitch;
    std::fill(row + window.left, row + right, kWindowColour);
  }
  target->unlock();
}
}  // namespace

void drawPictureNote(platform::Surface* target, const platform::Rect& window, std::int32_t penX,
                     std::int32_t baseline, const char* text) {
  fillWindow(target, window);
  if (font) {
    font->setPen(penX, baseline);
    font->drawText(text, target);
  }
}
