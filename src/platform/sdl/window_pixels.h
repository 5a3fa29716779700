#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/letterbox.h"

namespace platform {

// The memory the surface path draws each frame into, which the window system then shows.
class WindowPixels {
 public:
  virtual ~WindowPixels() = default;

  // Whether there are pixels to draw into; a line in error when there are not.
  virtual bool ready(std::string& error) = 0;
  // The pixels to draw into now, null when there are none; isNew when nothing drawn before is
  // in them (the borders must be drawn again).
  virtual SDL_Surface* pixelsToDraw(bool& isNew) = 0;
  // Hands the pixels drawn to the window system: changed holds what changed, or everything.
  virtual void show(const SDL_Rect& changed, bool everything) = 0;
  // Their size in pixels.
  virtual PixelSize size() const = 0;
};

// The window's own surface as SDL makes it (an X server's shared memory, for one).
std::unique_ptr<WindowPixels> sdlWindowSurface(SDL_Window* window);

}  // namespace platform
