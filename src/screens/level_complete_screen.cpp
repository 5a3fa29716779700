#include "screens/level_complete_screen.h"

#include <algorithm>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "platform/surface.h"
#include "screens/screen_flow.h"

namespace {
// The dark window that "LevelCom.bmp" leaves for the note, inside the bonus panel; 18 glyph
// cells (a level of three digits) fit it.
constexpr platform::Rect kNoteBox{140, 286, 500, 322};
constexpr std::int32_t kNoteBaseline = 318;
constexpr std::int32_t kNoteCentreX = 320;
// Black, as the picture draws the window.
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
    const std::string text = nextWaveText(level);
    const auto width = static_cast<std::int32_t>(text.size()) * font->getGlyphWidth();
    font->setPen(kNoteCentreX - width / 2, kNoteBaseline);
    font->drawText(text.c_str(), target);
  }
}
}  // namespace

std::string nextWaveText(std::int32_t clearedLevel) {
  return "WAVE " + std::to_string(clearedLevel + 1) + " IS COMING";
}

void showNextWaveNote() {
  if (backBuffer == nullptr) {
    return;
  }
  for (int i = 0; i < kChainBuffers; ++i) {
    drawNote(backBuffer);
    flipScreen();
  }
}
