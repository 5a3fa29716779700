// The game's single instances with static lifetime, defined in one translation unit so that
// they are constructed in this order (the object table reads the clock, the random source is
// seeded here) and destroyed in the reverse order at exit.

#include "graphics/display_device.h"
#include "screens/menu_controller.h"

PaletteBitmap backgroundImage;
PaletteBitmap spriteImage;
PaletteBitmap foregroundImage;
PaletteBitmap fontImage;

MenuController menuController;
