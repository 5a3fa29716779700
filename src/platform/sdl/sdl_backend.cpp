#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

#include "platform/letterbox.h"
#include "platform/sdl/renderer_probe.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_endings.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_icon.h"

namespace platform {
namespace {

constexpr const char* kThisProgram = "/proc/self/exe";

PixelSize usableScreen() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
    return {kScreenWidth, kScreenHeight};
  }
  return {bounds.w, bounds.h};
}

// The window's size: the one asked for, where the screen holds it, else twice the game's.
PixelSize windowSizeFor(const WindowOptions& options) {
  const PixelSize usable = usableScreen();
  const PixelSize asked = options.windowSize;
  if (asked.width >= kScreenWidth / 4 && asked.height >= kScreenHeight / 4 &&
      asked.width <= usable.width && asked.height <= usable.height) {
    return asked;
  }
  return windowedSize(usable);
}

}  // namespace

SdlBackend::SdlBackend(SDL_Window* window, std::unique_ptr<SdlDisplay> display)
    : sdlWindow_(window),
      display_(std::move(display)),
      window_(std::make_unique<SdlWindow>(window, *display_)),
      audio_(std::make_unique<SdlAudioOutput>()) {
  window_->setAudioDeviceHandler([audio = audio_.get()](const SDL_AudioDeviceEvent& event) {
    audio->handleDeviceEvent(event);
  });
}

SdlBackend::~SdlBackend() {
  if (audioOutput() == audio_.get()) {
    setAudioOutput(nullptr);
  }
  if (displayBackend() == display_.get()) {
    setDisplayBackend(nullptr);
  }
  window_->setAudioDeviceHandler(nullptr);
  audio_.reset();
  window_.reset();
  display_.reset();
  SDL_DestroyWindow(sdlWindow_);
  platform::setDisplayLostHandler(nullptr);
  stopHearingEndingSignals();
  SDL_Quit();
}

void SdlBackend::keep(std::unique_ptr<RendererKnowledge> knowledge) {
  knowledge_ = std::move(knowledge);
}

Window& SdlBackend::window() {
  return *window_;
}
void SdlBackend::setIcon(const ArgbPicture& icon) {
  setWindowIcon(sdlWindow_, icon);
}

DisplayBackend& SdlBackend::display() {
  return *display_;
}
AudioOutput& SdlBackend::audio() {
  return *audio_;
}
ShellWindow& SdlBackend::shellWindow() {
  return *window_;
}
ShellDisplay& SdlBackend::shellDisplay() {
  return *display_;
}
void SdlBackend::setButtonMeanings(std::span<const ButtonMeaning> meanings) {
  window_->setButtonMeanings(meanings);
}
void SdlBackend::setDisplayLostHandler(std::function<void()> lastWords) {
  platform::setDisplayLostHandler(std::move(lastWords));
}

void answerForBackendIfAsked() {
  probeRendererIfAsked();
}

std::unique_ptr<Backend> startBackend(const WindowOptions& options, std::string& error) {
  return startSdlBackend(options, error);
}

std::unique_ptr<SdlBackend> startSdlBackend(const WindowOptions& options, std::string& error) {
  // The desktop matches the window to its entry by the entry's id: SDL3 takes it as Wayland's
  // application id and X11's class, SDL2 from its own variables (a player's setting of either
  // stands).
  SDL_SetHint("SDL_APP_ID", ZANDOR_APP_ID);
  setenv("SDL_VIDEO_X11_WMCLASS", ZANDOR_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", ZANDOR_APP_ID, 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a display: ") + SDL_GetError();
    return nullptr;
  }
  if (startedUnseen()) {
    SDL_Quit();
    error = noDisplayText();
    return nullptr;
  }
  hearEndingSignals();
  // Without sound the game still plays; the audio output then reports no device.
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  // Without controllers the keyboard and mouse still play.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  auto knowledge =
      std::make_unique<RendererKnowledge>(options.rendererNote, SDL_GetCurrentVideoDriver(),
                                          options.probeInChild ? kThisProgram : nullptr);
  const PixelSize size = windowSizeFor(options);
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height};
  if (options.fullScreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Where no window manager makes the window cover the display, it covers it from the start.
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) == 0) {
      place = bounds;
    }
  }
  // Untitled until the shell creates the game's window on it, before it is shown.
  SDL_Window* window = SDL_CreateWindow("", place.x, place.y, place.w, place.h, flags);
  if (window == nullptr) {
    error = std::string("cannot make the game's window: ") + SDL_GetError();
    stopHearingEndingSignals();
    SDL_Quit();
    return nullptr;
  }
  // Keys arrive as key-downs only; no text is composed from them.
  SDL_StopTextInput();
  std::unique_ptr<SdlDisplay> display =
      SdlDisplay::create(window, presentationAsked(), knowledge->kind(), error);
  if (!display) {
    SDL_DestroyWindow(window);
    stopHearingEndingSignals();
    SDL_Quit();
    return nullptr;
  }
  display->setScaleMode(options.scale);
  auto backend = std::make_unique<SdlBackend>(window, std::move(display));
  backend->sdlWindow().setWindowedSize(size);
  backend->keep(std::move(knowledge));
  return backend;
}

}  // namespace platform
