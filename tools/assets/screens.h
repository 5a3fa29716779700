#pragma once

#include "canvas.h"

namespace assets {

// The full-screen pictures, 640 × 480 each.
Canvas makerLogoScreen();  // "TolvaneLogo.bmp"
Canvas titleLogoScreen();  // "ZandorLogo.bmp"
Canvas creditsScreen();
Canvas startScreen();         // the two buttons are drawn over it at (141, 140) and (141, 187)
Canvas helpScreen(int page);  // pages 0 to 4
Canvas setupScreen();
Canvas levelCompleteScreen();
Canvas endingScreen();  // "Ending.bmp", after the boss's wave: the game writes the score in it

inline constexpr int kHelpPages = 5;

}  // namespace assets
