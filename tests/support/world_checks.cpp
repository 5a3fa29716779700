/*
 * Checks a running game from outside: whether the object table keeps the world's rules and whether
 * a shown frame carries the expected text. Each check returns an empty string when nothing is
 * wrong, otherwise the first problem found. The text checks work out each glyph's place from the
 * font's grid and compare its opaque pixels, cut from the font picture on first use, with the
 * frame. The status line check reads the live level, object table and player record, so the frame
 * has to show that same state.
 */
#include "tests/support/world_checks.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/display_device.h"
#include "platform/surface.h"
#include "screens/screen_flow.h"
#include "world/object_table.h"

namespace soak {
namespace {

// The world's extent after motion.
constexpr std::int32_t kWorldWidth = 1280;
constexpr std::int32_t kTopRow = 20;
// Inclusive, unlike kWorldWidth: y may be 479, but x stops at 1279.
constexpr std::int32_t kBottomRow = 479;

// The status line's layout on the font's grid.
constexpr std::int32_t kGlyphWidth = 19;
constexpr std::int32_t kGlyphHeight = 30;
constexpr std::int32_t kPenX = 7;
constexpr std::int32_t kHeaderBottom = 40;
constexpr std::int32_t kValueBottom = 75;
// Half a glyph's width, rounded down: 19 / 2 = 9.
constexpr std::int32_t kEvenDigitsShift = 9;
constexpr const char* kHeader = "LEVEL ENEMYS SCORE SHIELDS SHIPS";
// Where Text.bmp holds the glyphs: the digits from (1, 1), the letters in the row below.
constexpr std::int32_t kGlyphOriginX = 1;
constexpr std::int32_t kGlyphOriginY = 1;

std::string describe(std::int32_t slot, const GameObject& object) {
  return "slot " + std::to_string(slot) + " kind " + std::to_string(object.kind) + " at (" +
         std::to_string(object.x) + ", " + std::to_string(object.y) + ")";
}

// The opaque pixels of a glyph in Text.bmp, by their place in the glyph cell.
struct GlyphPixel {
  std::int32_t x;
  std::int32_t y;
  std::uint8_t index;
};
using GlyphMask = std::vector<GlyphPixel>;

// A one-pixel gap parts the cells, so glyphs lie 20 pixels apart across and the letters 31 below
// the digits: '7' is cut from (141, 1) and 'C' from (41, 32). The character has to be a digit or a
// capital, since anything but a digit is reckoned as an offset from 'A'.
GlyphMask cutMask(char character) {
  std::int32_t sourceX = kGlyphOriginX;
  std::int32_t sourceY = kGlyphOriginY;
  if (character >= '0' && character <= '9') {
    sourceX += (character - '0') * (kGlyphWidth + 1);
  } else {
    sourceX += (character - 'A') * (kGlyphWidth + 1);
    sourceY += kGlyphHeight + 1;
  }
  GlyphMask mask;
  for (std::int32_t y = 0; y < kGlyphHeight; ++y) {
    for (std::int32_t x = 0; x < kGlyphWidth; ++x) {
      const std::uint8_t index = fontImage.pixelAt(sourceX + x, sourceY + y);
      if (index != platform::kColourKey) {
        mask.push_back(GlyphPixel{x, y, index});
      }
    }
  }
  return mask;
}

// Cut once from the font picture, which stays the same for the whole program.
const GlyphMask& maskOf(char character) {
  static std::array<GlyphMask, 128> masks;
  static std::array<bool, 128> cut{};
  const auto at = static_cast<std::size_t>(character);
  // The first call for a character fixes its mask, so fontImage has to hold the font by then.
  if (!cut[at]) {
    masks[at] = cutMask(character);
    cut[at] = true;
  }
  return masks[at];
}

// Compares the opaque pixels of one glyph, drawn with its left edge at left and its bottom row
// at bottom, with the frame.
bool glyphShown(const platform::ShownFrame& frame, char character, std::int32_t left,
                std::int32_t bottom) {
  // The text is placed by its bottom row, so a header at 40 starts on row 11. Rows are not clipped
  // as columns are: the glyph's whole height has to lie on the screen.
  const std::int32_t top = bottom - kGlyphHeight + 1;
  const std::uint8_t* pixels = frame.pixels.data();
  for (const GlyphPixel& pixel : maskOf(character)) {
    const std::int32_t screenX = left + pixel.x;
    if (screenX < 0 || screenX >= platform::kScreenWidth) {
      continue;
    }
    if (pixels[(top + pixel.y) * platform::kScreenWidth + screenX] != pixel.index) {
      return false;
    }
  }
  return true;
}

// Draws nothing itself: checks the text as the font would have drawn it from the pen.
std::string textProblem(const platform::ShownFrame& frame, const std::string& text,
                        std::int32_t penX, std::int32_t bottom) {
  for (char character : text) {
    const bool drawn =
        (character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9');
    if (drawn && !glyphShown(frame, character, penX, bottom)) {
      // penX has moved on by now, so the message gives the left edge of the glyph that differs:
      // 121 for the first letter of ENEMYS.
      return "\"" + text + "\" from pen x " + std::to_string(penX) + " differs at '" +
             std::string(1, character) + "'";
    }
    // Other characters take no width, so the next glyph is expected at the same pen.
    if (drawn || character == ' ') {
      penX += kGlyphWidth;
    }
  }
  return {};
}

std::int32_t digitCount(std::int32_t value) {
  std::int32_t count = 1;
  // Zero counts as one digit. The magnitude is taken in 64 bits because that of the lowest 32-bit
  // value does not fit in 32.
  for (std::int64_t rest = std::llabs(value) / 10; rest > 0; rest /= 10) {
    ++count;
  }
  return count;
}

// One value centred on its column; a minus sign is skipped by the font.
std::string valueProblem(const platform::ShownFrame& frame, const char* name, std::int32_t value,
                         std::int32_t column, bool shiftLeft) {
  const std::int32_t digits = digitCount(value);
  // Columns count from 1. A score of 1234 in column 18 gets 18 - 2 - 1 = 15 spaces; with the pen
  // at 7 + 9 = 16 its digits cover x 301 to 376, centred on that column's cell, 330 to 348.
  const std::int32_t spaces = column - digits / 2 - 1;
  std::string text(static_cast<std::size_t>(spaces > 0 ? spaces : 0), ' ');
  text += std::to_string(std::llabs(value));
  std::int32_t penX = kPenX;
  if (digits % 2 == 0) {
    penX += kEvenDigitsShift;
  }
  if (shiftLeft) {
    penX -= kEvenDigitsShift;
  }
  const std::string problem = textProblem(frame, text, penX, kValueBottom);
  return problem.empty() ? problem
                         : std::string(name) + " " + std::to_string(value) + ": " + problem;
}

}  // namespace

std::string worldProblem() {
  const GameObject* player = objectTable.objectAt(objectTable.getPlayerSlot());
  if (player == nullptr) {
    return "the player's slot " + std::to_string(objectTable.getPlayerSlot()) + " is empty";
  }
  if (player->kind != KindPlayer && player->kind != KindPlayerExplosion &&
      player->kind != KindPlayerRespawn) {
    return "the player's slot holds " + describe(objectTable.getPlayerSlot(), *player);
  }
  std::int32_t filled = 0;
  for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
    const GameObject* object = objectTable.objectAt(slot);
    if (object == nullptr) {
      continue;
    }
    ++filled;
    if (object->x < 0 || object->x >= kWorldWidth || object->y < kTopRow ||
        object->y > kBottomRow) {
      return "outside the world: " + describe(slot, *object);
    }
  }
  if (filled != objectTable.getOccupied()) {
    return std::to_string(filled) + " filled slots, but the table counts " +
           std::to_string(objectTable.getOccupied());
  }
  return {};
}

std::string textShownProblem(const platform::ShownFrame& frame, const std::string& text,
                             std::int32_t penX, std::int32_t bottom) {
  return textProblem(frame, text, penX, bottom);
}

std::string statusLineProblem(const platform::ShownFrame& frame) {
  std::string problem = textProblem(frame, kHeader, kPenX, kHeaderBottom);
  // Keeps the first problem; the later values are still compared, but their findings are dropped.
  const auto add = [&problem](const std::string& more) {
    if (problem.empty()) {
      problem = more;
    }
  };
  add(valueProblem(frame, "level", level, 3, false));
  add(valueProblem(frame, "enemies", objectTable.enemyCount(), 11, true));
  add(valueProblem(frame, "score", playerRecord.getScore(), 18, false));
  add(valueProblem(frame, "shields", playerRecord.getShields(), 25, true));
  add(valueProblem(frame, "ships", playerRecord.getShips(), 31, false));
  return problem;
}

}  // namespace soak
