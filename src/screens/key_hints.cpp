/*
 * Turns the current key bindings into short upper-case phrases and draws them in the game's font
 * over pictures already on screen. The text builders only return strings; the show functions wipe
 * a box and write those strings into both buffers, while the pause line goes onto the one surface
 * it is given, with no wipe. Room is counted in glyphs, and where a phrase may be too long a
 * shorter one stands ready. With touchControls set, the lines are fixed TAP texts and the bindings
 * are not read. No phrase is kept, so a changed binding shows once its place is drawn again.
 */
#include "screens/key_hints.h"

#include <array>
#include <string_view>

#include "graphics/bitmap_font.h"
#include "graphics/key_hint_places.h"
#include "platform/display_backend.h"
#include "platform/key_names.h"
#include "screens/actions.h"
#include "screens/picture_note.h"
#include "state/game_state.h"

namespace {

using settings::BoundAction;

// Under the pause banner, whose bottom row is on row 200.
constexpr std::int32_t kPauseHintBaseline = 236;
// Pixels left free above each line of a box; the setup line also uses it as its left indent.
constexpr std::int32_t kLineGap = 2;

std::string upper(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    // Only a to z change. Digits, spaces and other bytes pass through as they are, whatever the
    // locale.
    c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return shown;
}

// The parts one after the other, by appending (which g++ -O3 compiles without its false overlap
// warning on a literal added to a temporary).
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) {
    text += part;
  }
  return text;
}

std::string keyOf(BoundAction action) {
  return upper(platform::keyName(bindings.keys[action]));
}

std::int32_t glyphWidth() {
  // The width of 1 without a font keeps glyphsIn from dividing by zero.
  return font ? font->getGlyphWidth() : 1;
}

std::int32_t glyphHeight() {
  return font ? font->getGlyphHeight() : 0;
}

std::int32_t widthOf(const key_hints::Box& box) {
  return box.right - box.left;
}

// Of the phrases, the first that fits.
std::string firstThatFits(std::initializer_list<std::string> phrases, std::int32_t maxGlyphs) {
  for (const std::string& phrase : phrases) {
    // Callers list the phrases from the longest to the shortest. An empty one is skipped, so a
    // caller can pass a variant that does not apply; when nothing fits, the result is empty.
    if (!phrase.empty() && static_cast<std::int32_t>(phrase.size()) <= maxGlyphs) {
      return phrase;
    }
  }
  return {};
}

void drawLine(platform::Surface* target, std::int32_t centreX, std::int32_t baseline,
              const std::string& text) {
  if (font) {
    // Half the text's width goes left of the centre: ten glyphs 16 pixels wide around 320 start at
    // 240.
    font->setPen(centreX - static_cast<std::int32_t>(text.size()) * glyphWidth() / 2, baseline);
    font->drawText(text.c_str(), target);
  }
}

void wipe(platform::Surface* target, const key_hints::Box& box) {
  fillBox(target, {box.left, box.top, box.right, box.bottom}, 0);
}

}  // namespace

std::int32_t glyphsIn(std::int32_t width) {
  // Rounds down, since a glyph that fits only in part does not count.
  return width / glyphWidth();
}

std::string steeringWords(std::int32_t maxGlyphs) {
  const std::array<BoundAction, 4> steering = {BoundAction::Up, BoundAction::Down,
                                               BoundAction::Left, BoundAction::Right};
  // All four must be arrow keys; one rebound direction is enough to spell out the names.
  const bool arrows = bindings.keys[BoundAction::Up] == platform::kKeyUp &&
                      bindings.keys[BoundAction::Down] == platform::kKeyDown &&
                      bindings.keys[BoundAction::Left] == platform::kKeyLeft &&
                      bindings.keys[BoundAction::Right] == platform::kKeyRight;
  if (arrows) {
    return "ARROWS";
  }
  std::string all;
  std::string shortened;
  // A first word the four names share ("KEYPAD 8 2 4 6"), said once.
  const std::string first = keyOf(BoundAction::Up);
  const std::size_t space = first.find(' ');
  // The prefix keeps its space, so "KEYPAD 8" gives "KEYPAD " and a longer word that merely begins
  // alike does not match.
  const std::string prefix = space == std::string::npos ? "" : first.substr(0, space + 1);
  bool shared = !prefix.empty();
  for (const BoundAction action : steering) {
    const std::string name = keyOf(action);
    all += all.empty() ? "" : " ";
    all += name;
    shared = shared && name.starts_with(prefix);
  }
  if (shared) {
    // The space is cut here because each remainder brings its own: "KEYPAD 8 2 4 6" takes 14
    // glyphs where the four full names take 35.
    shortened = prefix.substr(0, prefix.size() - 1);
    for (const BoundAction action : steering) {
      shortened += ' ';
      shortened += keyOf(action).substr(prefix.size());
    }
  }
  return firstThatFits({all, shortened, "YOUR KEYS"}, maxGlyphs);
}

std::string startHintLine(std::int32_t line) {
  const std::int32_t room = glyphsIn(widthOf(key_hints::kStartHints));
  if (touchControls) {
    return line == 0 ? "TAP THE ARROWS TO FLY" : "TAP FIRE  TAP PAUSE";
  }
  if (line == 0) {
    // The 4 glyphs held back are those of " FLY".
    return firstThatFits({joined({steeringWords(room - 4), " FLY"})}, room);
  }
  const std::string fire = keyOf(BoundAction::Fire);
  const std::string pause = keyOf(BoundAction::Pause);
  // Each variant is shorter than the one before. With SPACE and F1 they take 22, 21 and 19 glyphs.
  return firstThatFits(
      {joined({fire, " FIRES  ", pause, " PAUSES"}), joined({fire, " FIRES ", pause, " PAUSES"}),
       joined({fire, " FIRE ", pause, " PAUSE"})},
      room);
}

std::string helpKeyLine(std::int32_t row) {
  struct Row {
    BoundAction action;
    std::string_view touchButton;  // the page's button of the action
  };
  // The order is that of the rows on the page, row 0 at the top. showHelpKeys counts to 7 by
  // itself, so a row added here needs its loop changed too.
  constexpr std::array<Row, 7> kRows = {{{BoundAction::Right, "RIGHT"},
                                         {BoundAction::Left, "LEFT"},
                                         {BoundAction::Up, "UP"},
                                         {BoundAction::Down, "DOWN"},
                                         {BoundAction::Fire, "FIRE"},
                                         {BoundAction::Pause, "PAUSE"},
                                         {BoundAction::End, "ESC"}}};
  if (row < 0 || row >= static_cast<std::int32_t>(kRows.size())) {
    return {};
  }
  const Row& shown = kRows[static_cast<std::size_t>(row)];
  return touchControls ? joined({"TAP ", shown.touchButton}) : keyOf(shown.action);
}

std::string setupKeysLine() {
  const std::int32_t room = glyphsIn(widthOf(key_hints::kSetupKeys));
  if (touchControls) {
    return "TAP THE ARROWS AND FIRE";
  }
  const std::string fire = keyOf(BoundAction::Fire);
  // The 5 is for " AND "; with SPACE as the fire key the steering words get 10 glyphs less than
  // the room.
  return firstThatFits(
      {steeringWords(room - 5 - static_cast<std::int32_t>(fire.size())) + " AND " + fire}, room);
}

std::string pauseHintLine() {
  return touchControls ? "TAP PAUSE TO RESUME" : joined({keyOf(BoundAction::Pause), " TO RESUME"});
}

void showStartHints() {
  const key_hints::Box& box = key_hints::kStartHints;
  intoBothBuffers([&](platform::Surface* target) {
    // The whole box is cleared first, or a shorter centred phrase would leave the ends of a longer
    // one beside it.
    wipe(target, box);
    const std::int32_t centre = (box.left + box.right) / 2;
    // The pen stands on the baseline, so a glyph's height is added to reach the first line. With
    // glyphs 20 high the two baselines lie 22 and 44 below the top.
    drawLine(target, centre, box.top + kLineGap + glyphHeight(), startHintLine(0));
    drawLine(target, centre, box.top + 2 * (kLineGap + glyphHeight()), startHintLine(1));
  });
}

void showHelpKeys() {
  const key_hints::Box& box = key_hints::kHelpKeys;
  intoBothBuffers([&](platform::Surface* target) {
    wipe(target, box);
    const std::int32_t centre = (box.left + box.right) / 2;
    for (std::int32_t row = 0; row < 7; ++row) {
      drawLine(target, centre, box.top + row * key_hints::kHelpRowStep + glyphHeight(),
               helpKeyLine(row));
    }
  });
}

void showSetupKeys() {
  const key_hints::Box& box = key_hints::kSetupKeys;
  intoBothBuffers([&](platform::Surface* target) {
    wipe(target, box);
    if (font) {
      // This line starts at the left edge instead of being centred, so it bypasses drawLine and
      // needs its own check for the font.
      font->setPen(box.left + kLineGap, box.top + kLineGap + glyphHeight());
      font->drawText(setupKeysLine().c_str(), target);
    }
  });
}

void drawPauseHint(platform::Surface* target) {
  drawLine(target, platform::kScreenWidth / 2, kPauseHintBaseline, pauseHintLine());
}
