#include "screens/setup_screen.h"

#include <cstdint>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "screens/menu_controller.h"
#include "screens/picture_note.h"
#include "screens/screen_flow.h"

namespace {
// The dark window that "Setup.bmp" leaves for the note, beside the third button; the longer
// text, 17 glyph cells, fits it with room to spare.
constexpr platform::Rect kNoteBox{286, 295, 620, 331};
constexpr std::int32_t kNotePenX = 290;
constexpr std::int32_t kNotePenY = 326;

void drawNote(platform::Surface* target) {
  drawPictureNote(target, kNoteBox, kNotePenX, kNotePenY,
                  extendedPlay ? "EXTENDED PLAY ON" : "EXTENDED PLAY OFF");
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
