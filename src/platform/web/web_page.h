#pragma once

#include <cstdint>
#include <vector>

#include "platform/display_backend.h"
#include "platform/web/web_gamepad.h"

namespace platform {

// The browser page as the web backend sees it: the page's script behind it in the browser
// (browser_page.cpp), a stand-in in tests. Every call is made on the game's one thread.
class WebPage {
 public:
  virtual ~WebPage() = default;

  // Puts a kScreenWidth x kScreenHeight picture of RGBA bytes on the canvas.
  virtual void showFrame(const std::uint8_t* rgba) = 0;
  // Hands the processor to the browser until it paints its next frame (or, on a hidden page,
  // which paints none, for a little while).
  virtual void waitForFrame() = 0;
  // Lets the page's input in: with wait, hands the processor to the browser until the page hears
  // some input; without, only when the browser had no turn since the last call (a screen whose
  // tick never sleeps then runs at the display's pace, and the page keeps answering).
  virtual void pollInput(bool wait) = 0;
  // Hands the processor to the browser until the page hears some input or limitMs have passed.
  virtual void waitForInputFor(std::uint32_t limitMs) = 0;
  // The page has the keyboard focus and is visible.
  virtual bool active() = 0;
  virtual void setCursorShown(bool shown) = 0;
  // The connected pads, by their place in the browser's list.
  virtual void readGamepads(std::vector<GamepadState>& pads) = 0;
  // Whether the browser offers Web Audio.
  virtual bool webAudioAvailable() = 0;
};

}  // namespace platform
