#pragma once

#include <SDL.h>

namespace platform {

// The file of the window's icon among the data files; the desktop's icons are drawn from it.
inline constexpr const char* kWindowIconFile = "Icon.bmp";

// Gives the window the game's icon, found like every data file; the colour-key index is
// see-through. Without the file the window keeps the system's icon, and the player is told once
// why.
void setWindowIcon(SDL_Window* window);

}  // namespace platform
