#pragma once

#include <cstdint>

// The dark places that the pictures leave for the keys of play, which the game writes into them
// at run time from the bindings in its own font (the generator reads this too), so that a
// picture never names a key the player has bound elsewhere.
namespace key_hints {

struct Box {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

// "Start.bmp": two lines below the menu, steering, then fire and pause.
inline constexpr Box kStartHints{16, 410, 624, 478};
// "Help001.bmp": a column of the page's table of controls, one key a row.
inline constexpr Box kHelpKeys{28, 88, 292, 88 + 7 * 31};
inline constexpr std::int32_t kHelpRowStep = 31;
// "Setup.bmp": under KEYBOARD, the keys that steer and fire.
inline constexpr Box kSetupKeys{252, 158, 622, 192};

}  // namespace key_hints
