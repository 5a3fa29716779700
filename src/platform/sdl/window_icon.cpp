#include "platform/sdl/window_icon.h"

namespace platform {

void setWindowIcon(SDL_Window* window, const ArgbPicture& icon) {
  constexpr int kBitsPerPixel = 32;
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height) {
    return;
  }
  // SDL copies the pixels; the surface only lends them for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, kBitsPerPixel,
      icon.width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace platform
