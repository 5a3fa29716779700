#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/gamepad_keys.h"
#include "platform/letterbox.h"
#include "platform/shell_hooks.h"
#include "platform/window.h"

// Kept free of SDL's headers, so that what includes the window does not see SDL.
struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;
struct SDL_AudioDeviceEvent;

namespace platform {

class SdlDisplay;

// The game's window on SDL. SDL's events become the window's messages: every key-down but the
// system's (Alt and combinations with it) as its virtual-key code, repeats included and marked,
// and its key-up; mouse moves
// and the left button at their place in game pixels; focus gained and lost as activation;
// closing the window, or the system asking the program to end, as the close request. Alt+Enter
// switches between window and full screen and reaches the game as nothing. A render reset, and
// minimising the full-screen game, count as a loss of the display surfaces. The shell's keys
// (volume, mute, screenshot) go to the shell's hooks and not to the game. Every game
// controller, plugged in before or during play, speaks through the keyboard's key-downs and
// key-ups, a held direction's repeats marked as the keyboard's are.
class SdlWindow : public Window, public ShellWindow {
 public:
  // Uses the SDL window and the display that presents into it; owns neither.
  SdlWindow(SDL_Window* window, SdlDisplay& display);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool hasFocus() override;
  bool fullScreen() const;
  // Full screen covers the whole display even where no window manager makes it so; the window
  // comes back at the size it had.
  void switchFullScreen();
  // Whether the player's last choice was full screen; it stands after the window is hidden.
  bool fullScreenChosen() const override { return fullScreenChosen_; }
  // The size of the window when it is not full screen.
  PixelSize windowedSize() const override { return windowedSize_; }
  void chooseFullScreen(bool fullScreen) override;
  void chooseScale(ScaleMode mode) override;
  void setWindowedSize(PixelSize size) { windowedSize_ = size; }
  // Null hears nothing; not owned.
  void setShellHooks(ShellHooks* hooks) override { hooks_ = hooks; }
  // What each controller button gives, handed over by the program at start; not copied.
  void setButtonMeanings(std::span<const ButtonMeaning> meanings);
  std::size_t controllerCount() const;
  // Where SDL's audio device events go (a device added or removed); nowhere until set.
  void setAudioDeviceHandler(std::function<void(const SDL_AudioDeviceEvent&)> handler) {
    audioDeviceHandler_ = std::move(handler);
  }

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
  void translateController(const SDL_Event& event);
  void postKeys(const GamepadKeys::Keys& keys, MessageKind kind, std::uint32_t flags);
  void postRepeats();
  // How long a wait for input may last: until a held direction repeats or a note ends.
  std::optional<std::uint32_t> waitLimit() const;
  void fillDisplay();

  // The controllers plugged in, with SDL's handles; defined beside the code that reads them.
  struct Controllers;

  SDL_Window* window_;
  SdlDisplay& display_;
  ShellHooks* hooks_ = nullptr;
  PixelSize windowedSize_;
  bool fullScreenChosen_ = false;
  std::span<const ButtonMeaning> buttonMeanings_;
  std::unique_ptr<Controllers> controllers_;
  std::function<void(const SDL_AudioDeviceEvent&)> audioDeviceHandler_;
};

}  // namespace platform
