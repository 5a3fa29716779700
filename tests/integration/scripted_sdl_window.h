#pragma once

#include <SDL.h>

#include <functional>
#include <utility>

#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_window.h"

namespace integration {

// The game's window on SDL, which lets the scenario in whenever the shell looks for input.
class ScriptedSdlWindow : public platform::SdlWindow {
 public:
  ScriptedSdlWindow(SDL_Window* window, platform::SdlDisplay& display, std::function<void()> idle)
      : SdlWindow(window, display), idle_(std::move(idle)) {}

 protected:
  void pumpEvents(bool wait) override {
    idle_();
    // A wait with nothing pushed would block for good; an event of no meaning wakes it, and
    // the shell asks again.
    if (wait && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE) {
      SDL_Event nothing{};
      nothing.type = SDL_USEREVENT;
      SDL_PushEvent(&nothing);
    }
    SdlWindow::pumpEvents(wait);
  }

 private:
  std::function<void()> idle_;
};

}  // namespace integration
