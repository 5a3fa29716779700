#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/window_pixels.h"

namespace platform {

// On Wayland, the compositor's own shared-memory buffers (wl_shm) attached to the surface SDL
// made for the window: SDL has no such surface of its own there, and draws its window surface
// through OpenGL, on the processor again where there is no GPU. Null where the window is not on
// Wayland or the compositor offers no shared memory. SDL still keeps the window's role, size,
// full screen, focus and input; nothing is shown while it is hidden.
std::unique_ptr<WindowPixels> waylandBuffers(SDL_Window* window);

}  // namespace platform
