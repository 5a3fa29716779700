#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/letterbox.h"

namespace platform {

// The keys the shell keeps for itself, as it keeps Alt+Enter: they never reach the screens.
enum class ShellKey : std::int32_t {
  VolumeDown,  // minus, main keyboard or keypad
  VolumeUp,    // plus (the key of = and +), main keyboard or keypad
  Mute,        // F9
  Screenshot,  // F12
};

// What the shell does around the game; the backend calls it on the game's thread.
class ShellHooks {
 public:
  virtual ~ShellHooks() = default;
  virtual void shellKey(ShellKey key) = 0;
  // Called every time the window looks for input, at least once a frame in play and every
  // tenth of a second on the picture screens: a chance to watch the game without a hook in it.
  virtual void onLookForInput() = 0;
};

// What the shell asks of the game's window beyond messages.
class ShellWindow {
 public:
  virtual ~ShellWindow() = default;
  // Null hears nothing; not owned.
  virtual void setShellHooks(ShellHooks* hooks) = 0;
  // Whether the player's last choice was full screen; it stands after the window is hidden.
  virtual bool fullScreenChosen() const = 0;
  // The size of the window when it is not full screen.
  virtual PixelSize windowedSize() const = 0;
  // Full screen or a window, and the picture's scale, as the options screen chose them; a
  // backend that cannot change them leaves them.
  virtual void chooseFullScreen(bool /*fullScreen*/) {}
  virtual void chooseScale(ScaleMode /*mode*/) {}
};

// A short note drawn over the game's picture at presentation, never into the game's surfaces:
// ARGB pixels in game pixels, alpha 0 where the picture shows through. It stands centred across
// the picture, its top at top game pixels down, or near the bottom edge when top is unset.
struct NotePicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
  std::optional<std::int32_t> top;
};

// The gap between the picture's bottom edge and a note without a top of its own, in game
// pixels.
inline constexpr std::int32_t kNoteMargin = 24;

// What the shell asks of the display beyond frames.
class ShellDisplay {
 public:
  virtual ~ShellDisplay() = default;
  // Shows the note for durationMs, in place of any note before it; an empty note takes the
  // note away from the next picture on.
  virtual void showNote(NotePicture note, std::uint32_t durationMs) = 0;
  // The last frame as the player sees it, kScreenWidth x kScreenHeight ARGB rows, without
  // the note.
  virtual const std::vector<std::uint32_t>& lastFrame() const = 0;
};

}  // namespace platform
