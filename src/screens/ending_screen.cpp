/*
 * Writes the player's score, centred, into the ending picture's window; the drawing function is
 * handed to intoBothBuffers, which runs it for the flip chain.
 */
#include "screens/ending_screen.h"

#include "graphics/bitmap_font.h"
#include "screens/ending_window.h"
#include "screens/picture_note.h"
#include "world/object_table.h"

namespace {

constexpr platform::Rect kScoreBox{ending_window::kLeft, ending_window::kTop, ending_window::kRight,
                                   ending_window::kBottom};

void drawScore(platform::Surface* target) {
  const std::string text = endingScoreText(playerRecord.getScore());
  // Without a font the width is 0. With glyphs 20 wide, "SCORE 1234" takes 200, so it starts at
  // 320 - 100 = 220.
  const std::int32_t width =
      font ? static_cast<std::int32_t>(text.size()) * font->getGlyphWidth() : 0;
  drawPictureNote(target, kScoreBox, ending_window::kCentreX - width / 2, ending_window::kBaseline,
                  text.c_str());
}

}  // namespace

std::string endingScoreText(std::int32_t score) {
  return "SCORE " + std::to_string(score);
}

void showEndingScore() {
  intoBothBuffers(drawScore);
}
