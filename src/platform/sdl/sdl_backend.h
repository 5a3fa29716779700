#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/backend.h"

// Kept free of SDL's headers, so that the entry point does not see SDL.
struct SDL_Window;

namespace platform {

class RendererKnowledge;
class SdlAudioOutput;
class SdlDisplay;
class SdlWindow;

// SDL with the game's window, its display and its audio output, for the time the game runs.
// Destruction tears down in order: the audio device, the window's messages, the renderer, the
// window, SDL; registrations of its objects are withdrawn first.
class SdlBackend : public Backend {
 public:
  SdlBackend(SDL_Window* window, std::unique_ptr<SdlDisplay> display);
  ~SdlBackend() override;

  Window& window() override;
  DisplayBackend& display() override;
  AudioOutput& audio() override;
  // What the player's shell hangs on: the window's hooks and size, the display's notes.
  ShellWindow& shellWindow() override;
  ShellDisplay& shellDisplay() override;
  // Without one the window has the system's.
  void setIcon(const ArgbPicture& icon) override;
  void setButtonMeanings(std::span<const ButtonMeaning> meanings) override;
  // Xlib ends the program from its I/O error handler; see setDisplayLostHandler in
  // sdl_endings.h.
  void setDisplayLostHandler(std::function<void()> lastWords) override;
  void ended(std::int32_t /*exitCode*/) override {}

  // The same objects with what only the SDL side (and its tests) needs.
  SdlWindow& sdlWindow() { return *window_; }
  SdlDisplay& sdlDisplay() { return *display_; }
  SdlAudioOutput& sdlAudio() { return *audio_; }
  SDL_Window* nativeWindow() { return sdlWindow_; }
  // Kept to the end, so that an answer asked about while the game runs is remembered.
  void keep(std::unique_ptr<RendererKnowledge> knowledge);

 private:
  std::unique_ptr<RendererKnowledge> knowledge_;
  SDL_Window* sdlWindow_;
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlAudioOutput> audio_;
};

// Starts SDL and makes the window, hidden until the shell shows it: full screen covering the
// desktop, or with the window option a resizable window of the size asked for where the screen
// holds it (else windowedSize), which is also the size Alt+Enter goes back to. The picture is
// scaled as the options say. Game controllers are heard when SDL can start them. Audio that cannot
// start leaves the game silent; a display that cannot start gives null with a line in error.
std::unique_ptr<SdlBackend> startSdlBackend(const WindowOptions& options, std::string& error);

}  // namespace platform
