#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/window.h"

namespace platform {

// The window for tests: its input is a script that tests write, its cursor and focus are plain
// state that tests read and set.
class HeadlessWindow : public Window {
 public:
  // The exit code of the quit message posted when the shell waits for input and the script
  // has run out: a test that forgot to end the game ends with it instead of hanging.
  static constexpr std::int32_t kScriptEndedExitCode = -1;

  explicit HeadlessWindow(bool focused = true) : focused_(focused) {}

  // Input the window reports at its next pumps, in the order scripted. Positions are in game
  // pixels.
  // A key-down, marked as an auto-repeat when repeat is set, and a key-up.
  void scriptKeyDown(VirtualKey key, bool repeat = false);
  void scriptKeyUp(VirtualKey key);
  // A key pressed and let go at once.
  void scriptKeyPress(VirtualKey key);
  void scriptMouseMove(std::int32_t x, std::int32_t y);
  void scriptLeftButtonDown(std::int32_t x, std::int32_t y);
  void scriptLeftButtonUp(std::int32_t x, std::int32_t y);
  // The focus changes when the pump reaches this entry, reported as the activation message.
  void scriptFocus(bool focused);
  void scriptCloseRequest();
  // The next passes non-blocking pumps find no input at all, so the shell ticks in between;
  // a blocking wait skips them.
  void scriptIdle(int passes = 1);
  bool scriptEmpty() const { return script_.empty(); }
  // Called whenever a pump finds the script empty, before it gives up; it may script more
  // (to act on what the game shows by now).
  void setIdleHandler(std::function<void(HeadlessWindow&)> handler);

  // Changes the focus without any message, as if it had changed before the window was made.
  void setFocus(bool focused) { focused_ = focused; }
  bool hasFocus() override { return focused_; }

  bool shown() const { return shown_; }
  bool destroyed() const { return destroyed_; }
  // Whether the backend shows the cursor: follows the display count.
  bool cursorVisible() const { return cursorVisible_; }
  // Every point the cursor was put on, in order.
  const std::vector<std::pair<std::int32_t, std::int32_t>>& cursorMoves() const {
    return cursorMoves_;
  }
  // How often the shell pumped, blocking or not.
  int pumpCount() const { return pumpCount_; }

 protected:
  void pumpEvents(bool wait) override;
  // Input at the front of the script arrives at once; an idle entry, or an empty script, is a
  // wait that found nothing, and the fake clock moves on by the whole time.
  void pumpEventsFor(std::uint32_t timeoutMs) override;
  // Like the system, moving the pointer reports a mouse move at its new place.
  void moveCursor(std::int32_t x, std::int32_t y) override;
  void applyCursorShown(bool shown) override { cursorVisible_ = shown; }
  void onShow() override { shown_ = true; }
  void onDestroyed() override { destroyed_ = true; }

 private:
  enum class Entry { Input, Focus, Idle };
  struct ScriptEntry {
    Entry entry = Entry::Input;
    Message message;
  };

  void script(Message message);
  // Delivers the script up to its next idle entry; false when it is empty.
  bool deliver(bool wait);

  std::deque<ScriptEntry> script_;
  std::function<void(HeadlessWindow&)> idleHandler_;
  std::vector<std::pair<std::int32_t, std::int32_t>> cursorMoves_;
  bool focused_;
  bool shown_ = false;
  bool destroyed_ = false;
  bool cursorVisible_ = true;
  int pumpCount_ = 0;
};

}  // namespace platform
