#include "platform/web/browser_page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/clock.h"
#include "platform/display_backend.h"

extern "C" {
// web_page.js
void zandor_page_start();
void zandor_page_show_frame(const std::uint8_t* rgba);
void zandor_page_wait_for_frame();
void zandor_page_wait_for_input(std::uint32_t limitMs);
void zandor_page_take_turn();
void zandor_page_wake();
bool zandor_page_active();
void zandor_page_set_cursor_shown(bool shown);
void zandor_page_place_picture(int x, int y, int width, int height);
bool zandor_page_room(int* rect);
void zandor_page_set_extended(bool extended);
bool zandor_page_web_audio_available();
void zandor_page_ended(int exitCode);
void zandor_page_restore_file(const char* path, const char* key);
void zandor_page_keep_file(const char* path, const char* key);
void zandor_page_offer_file(const char* path);
}

namespace platform {
namespace {

constexpr const char* kStage = "#stage";
constexpr unsigned short kLeftButton = 0;

BrowserPage* thePage = nullptr;
// The page's scaling rule, which the player chooses on the page.
ScaleMode scaleMode = ScaleMode::Integer;
WebAudioOutput* theAudio = nullptr;
std::vector<std::uint8_t> audioBlock;

// Every callback below runs inside one of the browser's events, while the game's loop waits;
// what it posts is handled once the loop has its turn again.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* page) {
  WebWindow* window = static_cast<BrowserPage*>(page)->window();
  if (window == nullptr) {
    return EM_FALSE;
  }
  const DomKey key{event->code,         event->key,          event->altKey != 0,
                   event->ctrlKey != 0, event->metaKey != 0, event->repeat != 0};
  const bool taken = window->keyDown(key);
  zandor_page_wake();
  return taken ? EM_TRUE : EM_FALSE;
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* event, void* page) {
  WebWindow* window = static_cast<BrowserPage*>(page)->window();
  if (window == nullptr) {
    return EM_FALSE;
  }
  const DomKey key{event->code, event->key, event->altKey != 0, event->ctrlKey != 0,
                   event->metaKey != 0};
  const bool taken = window->keyUp(key);
  zandor_page_wake();
  return taken ? EM_TRUE : EM_FALSE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* page) {
  WebWindow* window = static_cast<BrowserPage*>(page)->window();
  if (window == nullptr) {
    return EM_FALSE;
  }
  const auto x = static_cast<std::int32_t>(event->targetX);
  const auto y = static_cast<std::int32_t>(event->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    window->mouseMove(x, y);
  } else if (event->button == kLeftButton) {
    window->mouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, x, y);
  }
  zandor_page_wake();
  // A press keeps its default, which focuses the frame and the canvas (the stage selects no
  // text); a release is the game's alone.
  return type == EMSCRIPTEN_EVENT_MOUSEUP ? EM_TRUE : EM_FALSE;
}

EM_BOOL onFocus(int, const EmscriptenFocusEvent*, void* page) {
  static_cast<BrowserPage*>(page)->checkActive();
  return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent*, void* page) {
  static_cast<BrowserPage*>(page)->checkActive();
  return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* page) {
  static_cast<BrowserPage*>(page)->layOut();
  return EM_FALSE;
}

EM_BOOL onFullscreen(int, const EmscriptenFullscreenChangeEvent*, void* page) {
  static_cast<BrowserPage*>(page)->layOut();
  return EM_FALSE;
}

void listen(BrowserPage* page, bool on) {
  const auto key = on ? onKeyDown : nullptr;
  const auto mouse = on ? onMouse : nullptr;
  const auto focus = on ? onFocus : nullptr;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE,
                                on ? onKeyUp : nullptr);
  emscripten_set_mousedown_callback(kStage, page, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(kStage, page, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(kStage, page, EM_TRUE, mouse);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE, focus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE, focus);
  emscripten_set_visibilitychange_callback(page, EM_TRUE, on ? onVisibility : nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_FALSE,
                                 on ? onResize : nullptr);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, page, EM_FALSE,
                                           on ? onFullscreen : nullptr);
}

void readPad(const EmscriptenGamepadEvent& event, GamepadState& pad) {
  pad.connected = event.connected != 0;
  const int buttons = std::min<int>(event.numButtons, kPadButtonCount);
  for (int i = 0; i < buttons; ++i) {
    pad.buttons[static_cast<std::size_t>(i)] = event.digitalButton[i] != 0;
  }
  pad.stickX = event.numAxes > 0 ? static_cast<float>(event.axis[0]) : 0.0f;
  pad.stickY = event.numAxes > 1 ? static_cast<float>(event.axis[1]) : 0.0f;
}

}  // namespace

BrowserPage::BrowserPage() {
  thePage = this;
  // The game's time begins with the player's first click or key (start below).
  holdClock();
  zandor_page_start();
}

BrowserPage::~BrowserPage() {
  detach();
  thePage = nullptr;
}

void BrowserPage::attach(WebWindow& window, WebAudioOutput& audio) {
  window_ = &window;
  theAudio = &audio;
  listen(this, true);
  layOut();
}

void BrowserPage::detach() {
  if (window_ == nullptr) {
    return;
  }
  listen(this, false);
  window_ = nullptr;
  theAudio = nullptr;
}

void BrowserPage::ended(std::int32_t exitCode) {
  zandor_page_ended(exitCode);
}

void BrowserPage::showFrame(const std::uint8_t* rgba) {
  zandor_page_show_frame(rgba);
}

void BrowserPage::waitForFrame() {
  zandor_page_wait_for_frame();
}

void BrowserPage::pollInput(bool wait) {
  // The events arrive by themselves while the loop yields; a wait yields until one came, a
  // look yields only when the browser had no turn since the last look.
  if (wait) {
    zandor_page_wait_for_input(0);
  } else {
    zandor_page_take_turn();
  }
}

void BrowserPage::waitForInputFor(std::uint32_t limitMs) {
  // At least a millisecond, since no limit at all would mean none.
  zandor_page_wait_for_input(limitMs > 0 ? limitMs : 1);
}

bool BrowserPage::active() {
  return zandor_page_active();
}

void BrowserPage::setCursorShown(bool shown) {
  zandor_page_set_cursor_shown(shown);
}

void BrowserPage::readGamepads(std::vector<GamepadState>& pads) {
  pads.clear();
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
    return;
  }
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent event{};
    GamepadState pad;
    if (emscripten_get_gamepad_status(i, &event) == EMSCRIPTEN_RESULT_SUCCESS) {
      readPad(event, pad);
    }
    pads.push_back(pad);
  }
}

bool BrowserPage::webAudioAvailable() {
  return zandor_page_web_audio_available();
}

void BrowserPage::layOut() {
  if (window_ == nullptr) {
    return;
  }
  // The room on the stage clear of the touch controls; in full screen the picture fills it.
  int room[4] = {};
  const bool fullScreen = zandor_page_room(room);
  const PixelRect picture = window_->layout(PixelRect{room[0], room[1], room[2], room[3]},
                                            fullScreen ? ScaleMode::Fill : scaleMode);
  zandor_page_place_picture(picture.x, picture.y, picture.width, picture.height);
}

void BrowserPage::start() {
  releaseClock();
  checkActive();
}

void BrowserPage::setScaleMode(ScaleMode mode) {
  scaleMode = mode;
  layOut();
}

void BrowserPage::setExtendedPlay(bool extended) {
  zandor_page_set_extended(extended);
}

void BrowserPage::restoreFile(const std::string& path, const std::string& key) {
  zandor_page_restore_file(path.c_str(), key.c_str());
}

void BrowserPage::keepFile(const std::string& path, const std::string& key) {
  zandor_page_keep_file(path.c_str(), key.c_str());
}

void BrowserPage::offerFile(const std::string& path) {
  zandor_page_offer_file(path.c_str());
}

void BrowserPage::checkActive() {
  if (window_ != nullptr) {
    window_->activeChanged(active());
    zandor_page_wake();
  }
}

}  // namespace platform

// The audio node's pull: count samples from the mixer, in a block the page reads at once.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* zandor_web_audio_pull(int count) {
  platform::audioBlock.resize(static_cast<std::size_t>(count > 0 ? count : 1));
  if (platform::theAudio != nullptr) {
    platform::theAudio->pull(platform::audioBlock.data(), platform::audioBlock.size());
  } else {
    std::memset(platform::audioBlock.data(), platform::kSilence, platform::audioBlock.size());
  }
  return platform::audioBlock.data();
}

// The page's start layer, at the player's first click, tap or key: the game's time begins.
extern "C" EMSCRIPTEN_KEEPALIVE void zandor_web_start() {
  if (platform::thePage != nullptr) {
    platform::thePage->start();
  }
}

// The page's touch controls came or went: the picture's room changed.
extern "C" EMSCRIPTEN_KEEPALIVE void zandor_web_lay_out() {
  if (platform::thePage != nullptr) {
    platform::thePage->layOut();
  }
}

// The page's scaling control: 1 fills the stage as far as 4:3 allows, 0 keeps whole multiples.
extern "C" EMSCRIPTEN_KEEPALIVE void zandor_web_set_fill(int fill) {
  const auto mode = fill != 0 ? platform::ScaleMode::Fill : platform::ScaleMode::Integer;
  if (platform::thePage != nullptr) {
    platform::thePage->setScaleMode(mode);
  } else {
    platform::scaleMode = mode;
  }
}
