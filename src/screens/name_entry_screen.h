#pragma once

#include <cstdint>
#include <string>

#include "platform/virtual_key.h"
#include "screens/actions.h"
#include "state/game_state.h"

// The name entry after a game that enters the table of best scores: the name, up to
// kNameLengthMax letters and digits, typed on the keyboard or picked from the letters on the
// screen (the steering keys of any device move along them, Space or the pad's and the page's
// fire picks one, or a click or tap on a letter). The login name is offered first; the first
// letter typed takes its place. Enter, END or Esc (the pad's and the page's end) enters the
// game.
struct NameEntryState {
  std::string name;
  bool offered = true;  // the name is the offered one, untouched
  std::int32_t cell = 0;
  std::string heading;  // how the game ended, its score and place
};
extern NameEntryState nameEntry;

// What the picker's cells hold, left to right and top to bottom: the letters, the digits and
// the two keys.
inline constexpr const char* kDeleteCell = "DEL";
inline constexpr const char* kEndCell = "END";

void enterNameEntry();
void repaintNameEntry();
void tickNameEntry();
// A key with what it means in the menus: the keyboard's letters and digits are typed.
void nameEntryKey(platform::VirtualKey key, Action menu, bool repeat);
void nameEntryClick(std::int32_t x, std::int32_t y);
// The label of a picker cell, "A" to "9", DEL or END.
std::string nameEntryCellLabel(std::int32_t cell);
// The cell at the screen position, or -1.
std::int32_t nameEntryCellAt(std::int32_t x, std::int32_t y);
// "GAME OVER  SCORE 105  3RD PLACE": how a game ended, as its screens say.
std::string gameEndHeading(bool cleared, bool endedByPlayer, std::int32_t score,
                           std::int32_t place);
