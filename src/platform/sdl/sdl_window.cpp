#include "platform/sdl/sdl_window.h"

#include "platform/sdl/key_mapping.h"

namespace platform {

SdlWindow::SdlWindow(SDL_Window* window, SdlDisplay& display)
    : window_(window), display_(display) {}

bool SdlWindow::hasFocus() {
  // The focus may have come with events that are not handled yet; SDL notes it while pumping.
  SDL_PumpEvents();
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlWindow::fullScreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::switchFullScreen() {
  // The size change that follows shows the picture again in its new place.
  SDL_SetWindowFullscreen(window_, fullScreen() ? 0u : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
}

void SdlWindow::pumpEvents(bool wait) {
  SDL_Event event;
  if (wait && SDL_WaitEvent(&event) == 1) {
    translate(event);
  }
  while (SDL_PollEvent(&event) == 1) {
    translate(event);
  }
}

void SdlWindow::pumpEventsFor(std::uint32_t timeoutMs) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(timeoutMs)) == 1) {
    translate(event);
  }
  while (SDL_PollEvent(&event) == 1) {
    translate(event);
  }
}

void SdlWindow::applyCursorShown(bool shown) {
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::moveCursor(std::int32_t x, std::int32_t y) {
  const PixelPoint point = display_.mapping().toWindow(x, y);
  SDL_WarpMouseInWindow(window_, point.x, point.y);
}

void SdlWindow::onCreate(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::onShow() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  display_.refresh();
}

void SdlWindow::onDestroyed() {
  SDL_HideWindow(window_);
}

void SdlWindow::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      postMessage(Message{MessageClose, 0, 0});
      break;
    case SDL_WINDOWEVENT:
      translateWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      translateKey(event.key);
      break;
    case SDL_MOUSEMOTION:
      postMouse(MessageMouseMove, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        postMouse(event.type == SDL_MOUSEBUTTONDOWN ? MessageLeftButtonDown : MessageLeftButtonUp,
                  event.button.x, event.button.y);
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      display_.recover();
      reportSurfaceLoss();
      break;
    default:
      break;
  }
}

void SdlWindow::translateKey(const SDL_KeyboardEvent& key) {
  if (isFullScreenSwitch(key.keysym)) {
    if (key.repeat == 0) {
      switchFullScreen();
    }
    return;
  }
  if (const auto code = routedKey(key.keysym)) {
    postMessage(Message{MessageKeyDown, *code, 0});
  }
}

void SdlWindow::translateWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      postMessage(Message{MessageClose, 0, 0});
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      postMessage(Message{MessageActivateApp, 1, 0});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      postMessage(Message{MessageActivateApp, 0, 0});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (fullScreen()) {
        reportSurfaceLoss();
      }
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      display_.refresh();
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      display_.updatePacing();
      break;
    default:
      break;
  }
}

void SdlWindow::postMouse(MessageKind kind, std::int32_t windowX, std::int32_t windowY) {
  const PixelPoint point = display_.mapping().toGame(windowX, windowY);
  postMessage(Message{kind, 0, packPosition(point.x, point.y)});
}

}  // namespace platform
