// The game's single instances with static lifetime, defined in one translation unit so that
// they are constructed in this order (the object table reads the clock, the random source is
// seeded here) and destroyed in the reverse order at exit.
#include "graphics/display_device.h"
#include "screens/menu_controller.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

GameClock gameClock;
PaletteBitmap backgroundImage;
PaletteBitmap spriteImage;
PaletteBitmap foregroundImage;
PaletteBitmap fontImage;
ObjectTable objectTable(kObjectTableSize);
ScrollView scrollView;
RandomSource randomSource;
MenuController menuController;
// The display's restore brings the menu panel back through the screens' hook.
[[maybe_unused]] const bool panelRestoreHooked = [] {
  setPanelRestoreHook([] { return menuController.restorePanel(); });
  return true;
}();
PlayerRecord playerRecord;
