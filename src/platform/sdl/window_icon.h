#pragma once

#include <SDL.h>

#include "platform/argb_picture.h"

namespace platform {

// Gives the window the picture as its icon; a picture SDL cannot take leaves the system's.
void setWindowIcon(SDL_Window* window, const ArgbPicture& icon);

}  // namespace platform
