#pragma once

#include <SDL.h>

#include <functional>
#include <utility>

#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_window.h"

namespace integration {

// The window gaining or losing the input focus, as SDL reports it.
inline void pushFocusChange(bool focused) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event =
      static_cast<Uint8>(focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
  SDL_PushEvent(&event);
}

// The game's window on SDL, which lets the scenario in whenever the shell looks for input.
// SDL's offscreen windows get no input focus of their own; the player clicks into the window
// first, as it were, and then the scenario runs.
class ScriptedSdlWindow : public platform::SdlWindow {
 public:
  ScriptedSdlWindow(SDL_Window* window, platform::SdlDisplay& display, std::function<void()> idle)
      : SdlWindow(window, display), idle_(std::move(idle)) {}

 protected:
  void pumpEvents(bool wait) override {
    if (!focusGiven_ && !hasFocus()) {
      pushFocusChange(true);
    } else {
      idle_();
    }
    focusGiven_ = true;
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
  bool focusGiven_ = false;
};

}  // namespace integration
