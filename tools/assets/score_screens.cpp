#include "score_screens.h"

#include <cstdint>
#include <string_view>

#include "backdrop.h"
#include "palette.h"
#include "pixel_font.h"
#include "screen_style.h"

namespace assets {
namespace {

constexpr std::uint8_t kInk = 0;
// Dimmed further than the help pages' starfield: a table of text stands on it.
constexpr int kDimming = 6;

TextStyle hintStyle() {
  TextStyle style;
  style.ramp = kCyan;
  style.topShade = 14;
  style.bottomShade = 10;
  style.shadow = kInk;
  return style;
}

// A black window with a steel rim two pixels outside it: the game writes into (x, y, w, h).
void drawWindow(Canvas& canvas, int x, int y, int w, int h) {
  canvas.fillRect(x - 2, y - 2, w + 4, h + 4, shade(kSteel, 5));
  canvas.frameRect(x - 1, y - 1, w + 2, h + 2, shade(kSteel, 9));
  canvas.fillRect(x, y, w, h, kInk);
}

// An arrow head pointing left (step -1) or right (step 1), its point at (tipX, centreY).
void drawArrow(Canvas& canvas, int tipX, int centreY, int step) {
  constexpr int kLength = 22;
  for (int along = 0; along < kLength; ++along) {
    const int reach = along * 2 / 3;
    for (int across = -reach; across <= reach; ++across) {
      const int s = 15 - (across < 0 ? -across : across) / 2;
      canvas.set(tipX - step * along, centreY + across, shade(kGold, s));
    }
  }
}

}  // namespace

Canvas bestScoresScreen() {
  Canvas canvas = dimmedSpace(kDimming);
  drawTextCentred(canvas, kScreenWidth / 2, 16, "BEST SCORES", titleStyle());
  // The rules' window (64, 62) to (576, 96), the arrows beside it turn the tables.
  drawWindow(canvas, 64, 62, 512, 34);
  drawArrow(canvas, 14, 79, -1);
  drawArrow(canvas, 625, 79, 1);
  // Ten rows from (16, 102), 31 pixels each; under them the chosen game's level and day, and
  // REPLAY at the right, (16, 418) to (624, 454).
  drawWindow(canvas, 16, 102, 608, 310);
  drawWindow(canvas, 16, 418, 608, 36);
  drawTextCentred(canvas, kScreenWidth / 2, 462, "ARROWS: CHOOSE   ENTER: REPLAY   ESC: BACK",
                  hintStyle());
  return canvas;
}

Canvas nameEntryScreen() {
  Canvas canvas = dimmedSpace(kDimming);
  drawTextCentred(canvas, kScreenWidth / 2, 16, "NEW BEST SCORE", titleStyle());
  // How the game ended at (16, 70) to (624, 104); the name at (150, 148) to (490, 188); the
  // letters in ten columns of 50 and four rows of 44 from (70, 212).
  drawWindow(canvas, 16, 70, 608, 34);
  drawTextCentred(canvas, kScreenWidth / 2, 124, "YOUR NAME", hintStyle());
  drawWindow(canvas, 150, 148, 340, 40);
  drawWindow(canvas, 70, 212, 500, 176);
  drawTextCentred(canvas, kScreenWidth / 2, 408, "TYPE IT OR PICK THE LETTERS", hintStyle());
  drawTextCentred(canvas, kScreenWidth / 2, 434, "ARROWS AND SPACE, OR A CLICK", hintStyle());
  drawTextCentred(canvas, kScreenWidth / 2, 460, "ENTER OR END: DONE", hintStyle());
  return canvas;
}

}  // namespace assets
