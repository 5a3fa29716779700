#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/argb_picture.h"
#include "platform/audio_output.h"
#include "platform/display_backend.h"
#include "platform/gamepad_keys.h"
#include "platform/shell_hooks.h"
#include "platform/window.h"
#include "platform/window_options.h"

namespace platform {

// What an entry point gets from the backend it is linked with (sdl/, web/, and one for another
// library later: a folder of its own): one handle that owns the game's window, its display and
// its sound for the time the game runs, made by the one start function below. The entry point
// registers display() (setDisplayBackend), hands audio(), shellWindow() and shellDisplay() to
// the player's session and window() to the shell; the handle withdraws its registrations as it
// goes.
class Backend {
 public:
  Backend() = default;
  virtual ~Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  virtual Window& window() = 0;
  virtual DisplayBackend& display() = 0;
  virtual AudioOutput& audio() = 0;
  virtual ShellWindow& shellWindow() = 0;
  virtual ShellDisplay& shellDisplay() = 0;
  // The window's icon, given before the window is shown; a backend without icons ignores it.
  virtual void setIcon(const ArgbPicture& icon) = 0;
  // What each game controller button gives; the program hands its table over at start, and it
  // is not copied.
  virtual void setButtonMeanings(std::span<const ButtonMeaning> meanings) = 0;
  // What runs when the display goes away under the game (the X server ending): the last words
  // before the program ends. Null takes them away; a backend whose display cannot go ignores it.
  virtual void setDisplayLostHandler(std::function<void()> lastWords) = 0;
  // The game's loop has ended with its exit code; the handle goes next.
  virtual void ended(std::int32_t exitCode) = 0;
};

// The first thing an entry point calls: a copy of the program that a backend started to ask
// something of the machine (what draws the pictures) answers here and ends. Returns otherwise.
void answerForBackendIfAsked();

// Starts the backend for the options: null with a line in error when it cannot show the game.
// Defined by each backend's library; a program links one.
std::unique_ptr<Backend> startBackend(const WindowOptions& options, std::string& error);

}  // namespace platform
