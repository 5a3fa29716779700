#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/sdl/sdl_display.h"
#include "platform/window.h"

namespace platform {

// The game's window on SDL. SDL's events become the window's messages: every key-down but the
// system's (Alt and combinations with it) as its virtual-key code, repeats included; mouse moves
// and the left button at their place in game pixels; focus gained and lost as activation;
// closing the window, or the system asking the program to end, as the close request. Alt+Enter
// switches between window and full screen and reaches the game as nothing. A render reset, and
// minimising the full-screen game, count as a loss of the display surfaces.
class SdlWindow : public Window {
 public:
  // Uses the SDL window and the display that presents into it; owns neither.
  SdlWindow(SDL_Window* window, SdlDisplay& display);

  bool hasFocus() override;
  bool fullScreen() const;
  void switchFullScreen();

 protected:
  void pumpEvents(bool wait) override;
  void pumpEventsFor(std::uint32_t timeoutMs) override;
  void applyCursorShown(bool shown) override;
  void moveCursor(std::int32_t x, std::int32_t y) override;
  void onCreate(const std::string& title) override;
  void onShow() override;
  void onDestroyed() override;

 private:
  void translate(const SDL_Event& event);
  void translateKey(const SDL_KeyboardEvent& key);
  void translateWindowEvent(const SDL_WindowEvent& event);
  void postMouse(MessageKind kind, std::int32_t windowX, std::int32_t windowY);

  SDL_Window* window_;
  SdlDisplay& display_;
};

}  // namespace platform
