#pragma once

#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "platform/virtual_key.h"
#include "screens/actions.h"
#include "settings/settings.h"
#include "state/game_state.h"

// The options screen: the keys of play (select one, press the new key; DEFAULTS gives back the
// keys the game always had), the volume as a bar, mute, the music, full screen or a window,
// crisp or fill, the attract loop and steady ship, each kept at once. Drawn at run time in the
// game's font: two columns, the keys at the left, the rest at the right.

// The rows, in the order Up and Down walk them: the left column, then the right.
enum class OptionRow : std::int32_t {
  KeyUp,
  KeyDown,
  KeyLeft,
  KeyRight,
  KeyFire,
  KeyPause,
  KeyEnd,
  KeyBomb,
  Defaults,
  Volume,
  Mute,
  Music,
  Screen,
  Picture,
  Attract,
  Steady,
  Back,
};
inline constexpr std::int32_t kOptionRowCount = 17;
inline constexpr std::int32_t kVolumeStepOnScreen = 10;

// What the screen changes outside the game: the player's session puts the volume, the music,
// the window and the picture's scale into force and keeps the settings in settings.ini. A
// screen without a host keeps its own settings, for this run only.
class OptionsHost {
 public:
  virtual ~OptionsHost() = default;
  virtual settings::Settings currentSettings() = 0;
  virtual void changeSettings(const settings::Settings& changed) = 0;
};
// Not owned; null takes the host away.
void setOptionsHost(OptionsHost* host);

// Entry from the start menu or the setup screen, where Back returns.
void enterOptions(ScreenState from);
ScreenState optionsReturn();
// Draws the whole screen into both buffers of the flip chain.
void showOptions();

// One key-down on the screen. While a key row waits for its new key the key itself is taken
// (a key of the keyboard; Esc gives up, unless the row is the end's); otherwise its action.
void optionsKey(platform::VirtualKey key, Action action);
// A press of the left button: the row under it is chosen and changed; on the volume's bar the
// volume follows the point.
void optionsClick(std::int32_t x, std::int32_t y);

// What the screen shows, for the tests.
OptionRow selectedOption();
bool optionsWaitForKey();
const std::string& optionsNote();
const settings::Settings& optionsSettings();
// Where a row stands on the screen, its left, top, right and bottom.
platform::Rect optionRowBox(OptionRow row);
// The volume's bar.
platform::Rect volumeBarBox();
// The text a row shows, its name and its value.
std::string optionRowText(OptionRow row);
// The options leave the screen's own part at their start: the next entry reads them anew.
void resetOptionsScreen();
