#pragma once

#include <string>

#include "platform/letterbox.h"

namespace platform {

// What a backend needs to open the game's window.
struct WindowOptions {
  bool fullScreen = true;                // else a resizable window
  PixelSize windowSize;                  // the window's size; 0 x 0 lets the backend pick
  ScaleMode scale = ScaleMode::Integer;  // how the picture fills the window or screen
  // Where a backend remembers between starts what draws the display's pictures (empty: it
  // remembers nothing), and whether it may ask a child copy of the program about it, so that the
  // game's own process loads no driver it will not use.
  std::string rendererNote;
  bool probeInChild = false;
};

// The options of a plain start, in a window or full screen.
inline WindowOptions startOptions(bool windowed) {
  WindowOptions options;
  options.fullScreen = !windowed;
  return options;
}

}  // namespace platform
