#include "screens/setup_screen.h"

#include <cstdint>
#include <string>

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
  const std::string note(extendedChosen() ? rules().title : "EXTENDED PLAY OFF");
  drawPictureNote(target, kNoteBox, kNotePenX, kNotePenY, note.c_str());
}
}  // namespace

void showExtendedPlayNote() {
  if (backBuffer == nullptr) {
    return;
  }
  if (menuController.panel) {
    menuController.panel->setLit(kExtendedPlayButton, extendedChosen());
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
  chooseExtended(!extendedChosen());
  showExtendedPlayNote();
}

void stepDifficulty() {
  if (extendedChosen()) {
    const auto next = (static_cast<std::int32_t>(chosenDifficulty) + 1) % kDifficultyCount;
    chooseDifficulty(static_cast<Difficulty>(next));
  } else {
    chooseExtended(true);  // a difficulty is one of extended play
  }
  showExtendedPlayNote();
}
