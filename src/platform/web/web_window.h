#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/display_backend.h"
#include "platform/letterbox.h"
#include "platform/shell_hooks.h"
#include "platform/web/dom_keys.h"
#include "platform/web/web_display.h"
#include "platform/web/web_gamepad.h"
#include "platform/web/web_page.h"
#include "platform/window.h"

namespace platform {

// The game's window in a browser page. The page's events come in through the intake below and
// become the window's messages as SDL's do on the desktop: key-downs as virtual-key codes,
// repeats included and marked, and key-ups; mouse moves and the left button at their place in game
// pixels, through the letterbox of the picture on the stage; the page losing the focus or being
// hidden as the activation message; the pads as the same key-downs and key-ups.
class WebWindow : public Window, public ShellWindow {
 public:
  explicit WebWindow(WebPage& page);

  // With the shell's hooks set, its keys go to the shell, which looks at the game every time
  // the window looks for input; the display's note goes when its time is up.
  void setShellHooks(ShellHooks* hooks) override { hooks_ = hooks; }
  // The display whose notes the window's waits end for; not owned.
  void setDisplay(WebDisplay* display) { display_ = display; }
  // Full screen in a page is the browser's, left at every visit; the page has no window size.
  bool fullScreenChosen() const override { return false; }
  PixelSize windowedSize() const override { return {}; }

  // A key-down, the first of a press or one of its repeats, which reach the game alike; true
  // when it went to the game, and the page must then not act on it.
  bool keyDown(const DomKey& key);
  // A key-up, for the keys whose key-downs go to the game; true when it went to the game.
  bool keyUp(const DomKey& key);
  // Mouse input at a point of the stage, the black area that holds the picture, in its CSS
  // pixels.
  void mouseMove(std::int32_t stageX, std::int32_t stageY);
  void mouseButton(bool down, std::int32_t stageX, std::int32_t stageY);
  // Whether the page has the focus and is visible now; a change is the activation message.
  void activeChanged(bool active);
  // The stage's size in CSS pixels; gives the picture's place on the stage in CSS pixels: the
  // largest whole multiple of 640x480 that fits, else (or, filling, always) the largest 4:3
  // area.
  PixelRect layout(double cssWidth, double cssHeight, ScaleMode mode);
  // The same within the room the page leaves the picture on the stage (clear of its touch
  // controls), at (left, top) of the stage; the picture's place is on the stage.
  PixelRect layout(const PixelRect& room, ScaleMode mode);

  // What each pad button gives, handed over by the program at start; not copied.
  void setButtonMeanings(std::span<const ButtonMeaning> meanings) {
    gamepads_.setMeanings(meanings);
  }

  bool hasFocus() override;

 protected:
  void pumpEvents(bool wait) override;
  void pumpEventsFor(std::uint32_t timeoutMs) override;
  void applyCursorShown(bool shown) override;
  // Browsers let no page move the pointer; the move is reported as the system would.
  void moveCursor(std::int32_t x, std::int32_t y) override;

 private:
  void postMouse(MessageKind kind, std::int32_t stageX, std::int32_t stageY);
  // Posts the pads' key-downs; true when there were any.
  bool readGamepads();
  // The shell's look at the game.
  void lookForInput();
  // How long until the note's time is up, when one is shown.
  std::optional<std::uint32_t> noteEndsIn() const;
  void expireNote();

  WebPage& page_;
  PictureMapping mapping_{{kScreenWidth, kScreenHeight}, {kScreenWidth, kScreenHeight}};
  PixelPoint roomAt_;
  bool active_ = false;
  WebGamepads gamepads_;
  std::vector<GamepadState> pads_;
  PadKeys padKeys_;
  ShellHooks* hooks_ = nullptr;
  WebDisplay* display_ = nullptr;
};

}  // namespace platform
