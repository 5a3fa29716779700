#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/virtual_key.h"

namespace platform {

// The messages a window receives, in the manner of the system the shell was written for.
enum MessageKind : std::uint32_t {
  MessageCreate,       // sent by create
  MessageDestroy,      // sent by destroy, synchronously; the window is gone afterwards
  MessageClose,        // the user or the system asks the window to close
  MessageActivateApp,  // first parameter: 1 when the application gains the focus, 0 when it loses
                       // it
  MessageKeyDown,      // first parameter: the virtual-key code; second: kKeyRepeatBit for an
                       // auto-repeat of a key held down
  MessageMouseMove,    // second parameter: the packed position
  MessageLeftButtonDown,  // second parameter: the packed position
  MessageLeftButtonUp,    // second parameter: the packed position
  MessageKeyUp,           // first parameter: the virtual-key code of the key let go
  MessageQuit,            // first parameter: the exit code; never dispatched
};

// Set in a key-down's second parameter when the key was down already: an auto-repeat.
inline constexpr std::uint32_t kKeyRepeatBit = 1u << 30;

struct Message {
  MessageKind kind = MessageCreate;
  std::uint32_t firstParam = 0;
  std::uint32_t secondParam = 0;

  friend bool operator==(const Message&, const Message&) = default;
};

// A mouse position in one parameter: x in the low 16 bits, y in the high 16 bits, both unsigned,
// in 640x480 game pixels.
inline constexpr std::uint32_t packPosition(std::int32_t x, std::int32_t y) {
  return (static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
         (static_cast<std::uint32_t>(x) & 0xFFFFu);
}
inline constexpr std::int32_t positionX(std::uint32_t packed) {
  return static_cast<std::int32_t>(packed & 0xFFFFu);
}
inline constexpr std::int32_t positionY(std::uint32_t packed) {
  return static_cast<std::int32_t>(packed >> 16);
}

class Window;

// The shell's handler of every message dispatched to the window; returns the message result.
using WindowProcedure = std::function<std::int32_t(
    Window& window, MessageKind message, std::uint32_t firstParam, std::uint32_t secondParam)>;

// The one window of the game with its message queue. A backend (SDL for players, headless for
// tests) fills the queue from its input and carries out the cursor and focus operations; the
// rules of the queue are kept here, the same for every backend. Single-threaded.
class Window {
 public:
  Window() = default;
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Makes the window with its title: installs the procedure and sends it MessageCreate. A
  // window is made once; false when it was made before or there is no procedure.
  bool create(std::string_view title, WindowProcedure procedure);
  const std::string& title() const { return title_; }
  // True from create until destroy has begun.
  bool exists() const { return state_ == State::Alive; }
  // Brings the window onto the screen and asks for the input focus.
  void show();

  // Copies the first waiting message without removing it; false when none waits. Never blocks.
  bool peekMessage(Message& message);
  // Removes the first message, waiting for one if none waits. False when it is the quit
  // message, whose exit code is then in message.firstParam.
  bool getMessage(Message& message);
  // Hands the message to the procedure and returns its result. Nothing reaches a window that
  // was never made or is destroyed, and the quit message is never dispatched.
  std::int32_t dispatchMessage(const Message& message);
  // Blocks until a message waits.
  void waitMessage();
  // Blocks until a message waits or about timeoutMs milliseconds have passed.
  void waitMessageFor(std::uint32_t timeoutMs);
  // Puts a message at the end of the queue; dropped while there is no window to receive it.
  void postMessage(const Message& message);
  // Puts the quit message with its exit code at the end of the queue.
  void postQuitMessage(std::int32_t exitCode);

  // Sends MessageDestroy to the procedure at once; then the window is gone: its waiting messages
  // are dropped and no further message reaches it. Only the quit message stays. A second call,
  // also one from inside the destroy handler, does nothing.
  void destroy();
  // What the system does with a message the shell does not handle: a close request destroys
  // the window; every other message is ignored. Returns 0.
  std::int32_t defaultProcedure(MessageKind message, std::uint32_t firstParam,
                                std::uint32_t secondParam);

  // Adds one to the cursor's display count (show) or takes one away, and returns the new
  // count. The cursor shows while the count is 0 or more; it starts at 0.
  std::int32_t showCursor(bool show);
  std::int32_t cursorDisplayCount() const { return cursorCount_; }
  bool cursorShown() const { return cursorCount_ >= 0; }
  // Puts the pointer on a point of the picture, in game pixels.
  void setCursorPos(std::int32_t x, std::int32_t y);

  // Whether the window has the keyboard focus now.
  virtual bool hasFocus() = 0;

 protected:
  // Moves the input that arrived into the queue (postMessage). With wait, blocks until some
  // input arrived; that input may still bring no message.
  virtual void pumpEvents(bool wait) = 0;
  // Like a blocking pump, but gives up after about timeoutMs milliseconds. This form, for
  // backends that cannot wait with a limit, looks once and otherwise sleeps the whole time.
  virtual void pumpEventsFor(std::uint32_t timeoutMs);
  virtual void applyCursorShown(bool shown) = 0;
  virtual void moveCursor(std::int32_t x, std::int32_t y) = 0;
  virtual void onCreate(const std::string& /*title*/) {}
  virtual void onShow() {}
  virtual void onDestroyed() {}

 private:
  enum class State { NotMade, Alive, Destroying, Gone };

  void waitForMessage();
  void dropWindowMessages();
  bool peekDuringReplay(Message& message);
  void pump(bool wait);
  void screenPlayerInput();

  std::deque<Message> queue_;
  WindowProcedure procedure_;
  std::string title_;
  State state_ = State::NotMade;
  std::int32_t cursorCount_ = 0;
};

}  // namespace platform
