#pragma once

#include "platform/letterbox.h"

namespace platform {

// What a backend needs to open the game's window.
struct WindowOptions {
  bool fullScreen = true;                // else a resizable window
  PixelSize windowSize;                  // the window's size; 0 x 0 lets the backend pick
  ScaleMode scale = ScaleMode::Integer;  // how the picture fills the window or screen
};

// The options of a plain start, in a window or full screen.
inline WindowOptions startOptions(bool windowed) {
  WindowOptions options;
  options.fullScreen = !windowed;
  return options;
}

}  // namespace platform
