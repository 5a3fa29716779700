#include "screens/setup_screen.h"

#include <algorithm>
#include <cstdint>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "platform/surface.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"

namespace {
// The dark window that "Setup.bmp" leaves for the note, beside the third button; the longer
// text, 17 glyph cells, fits it with room to spare.
constexpr platform::Rect kNoteBox{286, 295, 620, 331};
constexpr std::int32_t kNotePenX = 290;
constexpr std::int32_t kNotePenY = 326;
// Black, as the picture draws the window; it wipes the longer note when the shorter replaces it.
constexpr std::uint8_t kNoteBackground = 0;
// The front and the back buffer of the flip chain.
constexpr int kChainBuffers = 2;

void fillNoteBox(platform::Surface* target) {
  platform::SurfaceLock access;
  if (target->lock(access) != platform::SurfaceResult::Ok) {
    return;
  }
  const std::int32_t right = std::min(kNoteBox.right, target->width());
  const std::int32_t bottom = std::min(kNoteBox.bottom, target->height());
  for (std::int32_t y = kNoteBox.top; y < bottom; ++y) {
    std::uint8_t* row = access.topRow + static_cast<std::ptrdiff_t>(y) * access.pitch;
    std::fill(row + kNoteBox.left, row + right, kNoteBackground);
  }
  target->unlock();
}

void drawNote(platform::Surface* target) {
  fillNoteBox(target);
  if (font) {
    font->setPen(kNotePenX, kNotePenY);
    font->drawText(extendedPlay ? "EXTENDED PLAY ON" : "EXTENDED PLAY OFF", target);
  }
}
}  // namespace

void showExtendedPlayNote() {
  if (backBuffer == nullptr) {
    return;
  }
  if (menuController.panel) {
    menuController.panel->setLit(kExtendedPlayButton, extendedPlay != 0);
  }
  for (int i = 0; i < kChainBuffers; ++i) {
    drawNote(backBuffer);
    if (menuController.panel) {
      menuController.panel->drawButtons();
    } else {
      flipScreen();
    }
  }
}

void toggleExtendedPlay() {
  extendedPlay = extendedPlay ? 0 : 1;
  showExtendedPlayNote();
}
