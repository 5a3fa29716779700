#include "platform/sdl/window_icon.h"

#include <optional>
#include <string>

#include "platform/file_report.h"
#include "platform/files.h"
#include "platform/surface.h"

namespace platform {

void setWindowIcon(SDL_Window* window) {
  const std::optional<std::string> path = findDataFile(kWindowIconFile);
  if (!path) {
    reportUnreadableFile(kWindowIconFile, notFoundText());
    return;
  }
  SDL_Surface* icon = SDL_LoadBMP(path->c_str());
  if (icon == nullptr) {
    reportUnreadableFile(kWindowIconFile, SDL_GetError());
    return;
  }
  SDL_SetColorKey(icon, SDL_TRUE, kColourKey);
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace platform
