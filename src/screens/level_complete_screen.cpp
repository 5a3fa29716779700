#include "screens/level_complete_screen.h"

#include "graphics/bitmap_font.h"
#include "screens/picture_note.h"
#include "screens/screen_flow.h"

namespace {
// The dark window that "LevelCom.bmp" leaves for the note, inside the bonus panel; 18 glyph
// cells (a level of three digits) fit it.
constexpr platform::Rect kNoteBox{140, 286, 500, 322};
constexpr std::int32_t kNoteBaseline = 318;
constexpr std::int32_t kNoteCentreX = 320;

void drawNote(platform::Surface* target) {
  const std::string text = nextWaveText(level);
  const std::int32_t width =
      font ? static_cast<std::int32_t>(text.size()) * font->getGlyphWidth() : 0;
  drawPictureNote(target, kNoteBox, kNoteCentreX - width / 2, kNoteBaseline, text.c_str());
}
}  // namespace

std::string nextWaveText(std::int32_t clearedLevel) {
  return "WAVE " + std::to_string(clearedLevel + 1) + " IS COMING";
}

void showNextWaveNote() {
  intoBothBuffers(drawNote);
}
