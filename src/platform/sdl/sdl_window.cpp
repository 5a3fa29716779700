/*
 * Turns SDL's events into the game window's messages and carries out what the game asks of the
 * window. Events are drained by pumpEvents or pumpEventsFor, pass through translate, and end as
 * posted messages, calls to the shell's hooks, or work on the display. Controllers take a longer
 * way: their buttons and axes become keys first, and held ones repeat by the clock, which is why a
 * wait for input can have a limit. Whether the window is full screen is read from SDL's flags each
 * time, while the windowed size is remembered here for the way back.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/clock.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/sdl_display.h"

namespace platform {
namespace {

// An empty value means no deadline, so the result is empty only when both are; otherwise a missing
// one gives way to the other.
std::optional<std::uint32_t> sooner(std::optional<std::uint32_t> a,
                                    std::optional<std::uint32_t> b) {
  if (a && b) {
    return std::min(*a, *b);
  }
  return a ? a : b;
}

}  // namespace

struct SdlWindow::Controllers {
  struct Controller {
    SDL_GameController* device = nullptr;
    GamepadKeys keys;
  };
  // Keyed by SDL's instance id, which the removal, button and axis events carry; the device index
  // is used only to open a controller.
  std::map<SDL_JoystickID, Controller> byId;
};

// fullScreen() reads window_, which is declared before fullScreenChosen_ and so is already set. A
// window that starts full screen has no windowed size to record yet.
SdlWindow::SdlWindow(SDL_Window* window, SdlDisplay& display)
    : window_(window),
      display_(display),
      fullScreenChosen_(fullScreen()),
      controllers_(std::make_unique<Controllers>()) {
  if (!fullScreen()) {
    SDL_GetWindowSize(window_, &windowedSize_.width, &windowedSize_.height);
  }
}

SdlWindow::~SdlWindow() {
  for (auto& [id, controller] : controllers_->byId) {
    SDL_GameControllerClose(controller.device);
  }
}

// The span is kept for controllers plugged in later, so the table behind it must outlive its use
// here. Controllers already open are given it at once.
void SdlWindow::setButtonMeanings(std::span<const ButtonMeaning> meanings) {
  buttonMeanings_ = meanings;
  for (auto& [id, controller] : controllers_->byId) {
    controller.keys.setMeanings(meanings);
  }
}

std::size_t SdlWindow::controllerCount() const {
  return controllers_->byId.size();
}

bool SdlWindow::hasFocus() {
  // The focus may have come with events that are not handled yet; SDL notes it while pumping.
  SDL_PumpEvents();
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlWindow::fullScreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test covers
  // both kinds of full screen.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::chooseFullScreen(bool chosen) {
  if (chosen != fullScreen()) {
    switchFullScreen();
  }
}

void SdlWindow::chooseScale(ScaleMode mode) {
  display_.setScaleMode(mode);
}

void SdlWindow::switchFullScreen() {
  // Read before the flags change, so it records the mode being switched to.
  fullScreenChosen_ = !fullScreen();
  if (fullScreen()) {
    SDL_SetWindowFullscreen(window_, 0);
    // Without a window manager nothing gives the window its size back.
    if (windowedSize_.width > 0 && windowedSize_.height > 0) {
      SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
      // SDL gives a negative index on failure; the first display is used then.
      const int displayIndex = std::max(0, SDL_GetWindowDisplayIndex(window_));
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex),
                            SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex));
    }
  } else {
    // The size has to be saved before fillDisplay stretches the window, or the way back would
    // restore the display's size.
    SDL_GetWindowSize(window_, &windowedSize_.width, &windowedSize_.height);
    fillDisplay();
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  // The picture follows the window's size as it is now, not as the last event told it.
  display_.refresh();
}

void SdlWindow::fillDisplay() {
  // A window manager makes a full-screen window cover its display; where none runs, the window
  // is given the display's place and size itself before it asks.
  SDL_Rect bounds{};
  const int displayIndex = std::max(0, SDL_GetWindowDisplayIndex(window_));
  // If the bounds cannot be read, the window keeps its place and size, and the full-screen request
  // is made all the same.
  if (SDL_GetDisplayBounds(displayIndex, &bounds) == 0) {
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
  }
}

void SdlWindow::pumpEvents(bool wait) {
  if (hooks_ != nullptr) {
    hooks_->onLookForInput();
  }
  SDL_Event event;
  if (wait) {
    // No limit means nothing is due by the clock, so the wait lasts until an event comes.
    const std::optional<std::uint32_t> limit = waitLimit();
    const int got =
        limit ? SDL_WaitEventTimeout(&event, static_cast<int>(*limit)) : SDL_WaitEvent(&event);
    // A timeout or failure leaves no event to translate, yet the steps below still run: a timeout
    // is how a due repeat or an ended note gets its turn.
    if (got == 1) {
      translate(event);
    }
  }
  while (SDL_PollEvent(&event) == 1) {
    translate(event);
  }
  // Comes after the queue is drained, so that presses and releases already waiting are counted
  // before repeats are worked out.
  postRepeats();
  display_.expireNote(deviceTime());
}

// Takes the nearest deadline against a single clock reading: a note ending in 400 ms and a
// direction repeating in 30 ms give 30. Without a note or a pending repeat the result is empty.
std::optional<std::uint32_t> SdlWindow::waitLimit() const {
  const std::uint32_t now = deviceTime();
  std::optional<std::uint32_t> limit = display_.noteEndsIn(now);
  for (const auto& [id, controller] : controllers_->byId) {
    limit = sooner(limit, controller.keys.nextRepeatIn(now));
  }
  return limit;
}

void SdlWindow::postKeys(const GamepadKeys::Keys& keys, MessageKind kind, std::uint32_t flags) {
  for (const VirtualKey key : keys) {
    postMessage(Message{kind, key, flags});
  }
}

void SdlWindow::postRepeats() {
  const std::uint32_t now = deviceTime();
  GamepadKeys::Keys keys;
  for (auto& [id, controller] : controllers_->byId) {
    controller.keys.repeat(now, keys);
  }
  postKeys(keys, MessageKeyDown, kKeyRepeatBit);
}

// Presses and releases are gathered in two lists and posted after the switch, key-downs first. One
// axis event can fill both, as moveAxis is given both lists.
void SdlWindow::translateController(const SDL_Event& event) {
  auto& controllers = controllers_->byId;
  GamepadKeys::Keys keys;
  GamepadKeys::Keys released;
  const std::uint32_t now = deviceTime();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // The added event names a device index; the others an instance.
      if (SDL_GameController* device = SDL_GameControllerOpen(event.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(device));
        // A controller can be announced again while it is open. SDL counts opens of the same
        // device, so this close gives back only the extra one and the stored handle stays valid.
        if (controllers.count(id) != 0) {
          SDL_GameControllerClose(device);
        } else {
          controllers[id] = {device, GamepadKeys(buttonMeanings_)};
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here which is an instance id. An id that was never stored, as when opening failed, is
      // passed over.
      if (const auto found = controllers.find(event.cdevice.which); found != controllers.end()) {
        SDL_GameControllerClose(found->second.device);
        controllers.erase(found);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto found = controllers.find(event.cbutton.which); found != controllers.end()) {
        if (const auto button = padButtonFor(event.cbutton.button)) {
          if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            found->second.keys.press(*button, now, keys);
          } else {
            found->second.keys.release(*button, released);
          }
        }
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto found = controllers.find(event.caxis.which); found != controllers.end()) {
        found->second.keys.moveAxis(padAxisFor(event.caxis.axis), event.caxis.value, now, keys,
                                    released);
      }
      break;
    default:
      break;
  }
  postKeys(keys, MessageKeyDown, 0);
  postKeys(released, MessageKeyUp, 0);
}

// Waits for the first event or the timeout, whichever comes sooner, then empties the queue. Unlike
// pumpEvents it does not call the hooks, post repeats or expire the note.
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

// Takes game pixels, the reverse of postMouse, so the pointer lands on the same spot of the
// picture at whatever scale it is shown.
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

// The window is only hidden, since this class does not own it.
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
    case SDL_KEYUP:
      // The shell's keys and the full-screen switch act on the key-down alone.
      if (!isFullScreenSwitch(event.key.keysym) && !shellKeyFor(event.key.keysym)) {
        if (const auto code = routedKey(event.key.keysym)) {
          postMessage(Message{MessageKeyUp, *code, 0});
        }
      }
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
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      translateController(event);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The texture is made again before the loss is reported, so whoever reacts to the report
      // finds the display able to draw.
      display_.recover();
      reportSurfaceLoss();
      break;
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
      // Calling an empty std::function throws, so events that arrive before a handler is set are
      // dropped here.
      if (audioDeviceHandler_) {
        audioDeviceHandler_(event.adevice);
      }
      break;
    default:
      break;
  }
}

// The full-screen switch is tried first, then the shell's keys, then the game's. A key claimed by
// one of the first two returns early, even when it is a repeat or no hooks are set, so the game
// does not see it.
void SdlWindow::translateKey(const SDL_KeyboardEvent& key) {
  if (isFullScreenSwitch(key.keysym)) {
    // Without this test, holding Alt+Enter would flip the window back and forth with each key
    // repeat.
    if (key.repeat == 0) {
      switchFullScreen();
    }
    return;
  }
  if (const auto shellKey = shellKeyFor(key.keysym)) {
    // Volume keys repeat while held; a held F9 or F12 acts once.
    const bool repeats = *shellKey == ShellKey::VolumeDown || *shellKey == ShellKey::VolumeUp;
    if (hooks_ != nullptr && (key.repeat == 0 || repeats)) {
      hooks_->shellKey(*shellKey);
    }
    return;
  }
  if (const auto code = routedKey(key.keysym)) {
    postMessage(Message{MessageKeyDown, *code, key.repeat != 0 ? kKeyRepeatBit : 0u});
  }
}

void SdlWindow::translateWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // By default SDL follows the closing of its last window with SDL_QUIT, so one click can post
      // this message twice.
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
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The flag is read when the event is handled, not when it was queued. The resize made by
      // fillDisplay is handled after the switch to full screen, so it does not overwrite the
      // remembered size.
      if (!fullScreen()) {
        windowedSize_ = {event.data1, event.data2};
      }
      display_.refresh();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      display_.refresh();
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      display_.updatePacing();
      break;
    default:
      break;
  }
}

// The mapping is asked for on each event, so positions follow the window's present size and scale
// mode.
void SdlWindow::postMouse(MessageKind kind, std::int32_t windowX, std::int32_t windowY) {
  const PixelPoint point = display_.mapping().toGame(windowX, windowY);
  postMessage(Message{kind, 0, packPosition(point.x, point.y)});
}

}  // namespace platform
