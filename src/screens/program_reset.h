#pragma once

#include <cstdint>

// The game's globals set back to how the program starts them, grouped by lifetime: the flow's
// flags (resetGameState), the screens' controller, the sound and the display with the backends
// they reach, and the world (world/world_reset.h). The game's own lifetimes, a game and a
// level, start through startGameWorld and startLevelWorld; this is the program's, which the
// tests reset around every case and the benchmarks around every scene.

void resetScreenGlobals();
void resetSoundGlobals();
// The menu panel's frames belong to the display, so the panel goes first; the rest goes as at
// the shell's shutdown, each surface before the display object that made it.
void resetDisplayGlobals();
// Everything, from the top of the dependencies down; seed stands in for the start-up's time.
void resetProgramGlobals(std::uint32_t seed);
