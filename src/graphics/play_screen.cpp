/*
 * Composes a play frame in the back buffer, from the backdrop up to the pause banner, without
 * showing it. Later steps paint over earlier ones, so the order of calls is the order of layers.
 * The status values are read after the objects have been updated and so belong to the step just
 * drawn. Numbers are placed by leading spaces in the text plus a shift of half a cell, and without
 * a font the status line is left out.
 */
#include "graphics/play_screen.h"

#include <array>
#include <cstdio>

#include "graphics/backdrop.h"
#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "graphics/scanner.h"
#include "state/game_state.h"
#include "world/object_table.h"
#include "world/scroll_view.h"

namespace {

constexpr const char* kStatusHeader = "LEVEL ENEMYS SCORE SHIELDS SHIPS";
constexpr std::int32_t kStatusLeft = 7;
constexpr std::int32_t kHeaderBaseline = 40;
constexpr std::int32_t kValueBaseline = 75;
// Half a glyph cell: an even number of digits moves right by it, a shift left moves left by it.
constexpr std::int32_t kHalfCell = 9;

constexpr std::int32_t kLevelColumn = 3;
constexpr std::int32_t kEnemiesColumn = 11;
constexpr std::int32_t kScoreColumn = 18;
constexpr std::int32_t kShieldsColumn = 25;
constexpr std::int32_t kShipsColumn = 31;

constexpr std::int32_t kBannerX = 320;
constexpr std::int32_t kBannerY = 200;

// Room for the spaces of any column the status line uses and the longest "%d" number.
constexpr std::size_t kMaxSpaces = 30;
constexpr std::size_t kMaxNumber = 11;

}  // namespace

std::int32_t statusDigitCount(std::int32_t value) {
  // Widened before negating, because the magnitude of the lowest 32-bit value does not fit in 32
  // bits.
  std::int64_t magnitude = value < 0 ? -std::int64_t{value} : value;
  std::int32_t digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

void drawStatusValue(std::int32_t value, std::int32_t column, platform::Surface* target,
                     bool shiftLeft) {
  if (!font) {
    return;
  }
  const std::int32_t n = statusDigitCount(value);
  // The 11 characters allow for -2147483648, and the extra one is for the closing zero.
  std::array<char, kMaxSpaces + kMaxNumber + 1> text{};
  std::size_t length = 0;
  // Value 250 at column 18 has three digits and gets 18 - 1 - 1 = 16 spaces, so its digits fill
  // cells 16 to 18 around cell 17.
  for (std::int32_t space = 0; space < column - n / 2 - 1 && length < kMaxSpaces; ++space) {
    text[length++] = ' ';
  }
  std::snprintf(text.data() + length, text.size() - length, "%d", value);
  std::int32_t x = kStatusLeft;
  // An even count has no middle digit: 1200 at column 18 fills cells 15 to 18, and half a cell to
  // the right centres it on cell 17.
  if (n % 2 == 0) {
    x += kHalfCell;
  }
  if (shiftLeft) {
    x -= kHalfCell;
  }
  font->setPen(x, kValueBaseline);
  font->drawText(text.data(), target);
}

void drawStatusLine(platform::Surface* target) {
  if (!font) {
    return;
  }
  font->setPen(kStatusLeft, kHeaderBaseline);
  font->drawText(kStatusHeader, target);
  drawStatusValue(level, kLevelColumn, target, false);
  drawStatusValue(objectTable.enemyCount(), kEnemiesColumn, target, true);
  drawStatusValue(playerRecord.getScore(), kScoreColumn, target, false);
  drawStatusValue(playerRecord.getShields(), kShieldsColumn, target, true);
  drawStatusValue(playerRecord.getShips(), kShipsColumn, target, false);
}

bool drawPlayFrame() {
  // Read before updateAndDraw, so the backdrop moves by the speed that held before this step.
  const std::int32_t speed = objectTable.backdropSpeed();
  drawBackdrop(scrollView, backdropSurface.get(), backBuffer, speed);
  objectTable.updateAndDraw(backBuffer);
  drawStatusLine(backBuffer);
  if (rules().scanner) {
    drawScanner(backBuffer);
  }
  // The pause flag is tested only for the banner here; updateAndDraw is called in a paused frame
  // too.
  if (gamePaused && pauseBanner) {
    pauseBanner->draw(0, kBannerX, kBannerY, backBuffer);
  }
  return true;
}
