/*
 * Plays a script of input into the window's message queue, so that a test drives the shell without
 * a device. The script calls append entries to one queue, and each pump takes entries from its
 * front through deliver, which posts their messages and stops at the next idle entry. When the
 * script runs dry in pumpEvents, the idle handler gets one chance to refill it.
 */
#include "platform/headless/headless_window.h"

#include <utility>

#include "platform/clock.h"

namespace platform {

void HeadlessWindow::scriptKeyDown(VirtualKey key, bool repeat) {
  script(Message{MessageKeyDown, key, repeat ? kKeyRepeatBit : 0u});
}

void HeadlessWindow::scriptKeyUp(VirtualKey key) {
  script(Message{MessageKeyUp, key, 0});
}

void HeadlessWindow::scriptKeyPress(VirtualKey key) {
  scriptKeyDown(key);
  scriptKeyUp(key);
}

void HeadlessWindow::scriptMouseMove(std::int32_t x, std::int32_t y) {
  script(Message{MessageMouseMove, 0, packPosition(x, y)});
}

void HeadlessWindow::scriptLeftButtonDown(std::int32_t x, std::int32_t y) {
  script(Message{MessageLeftButtonDown, 0, packPosition(x, y)});
}

void HeadlessWindow::scriptLeftButtonUp(std::int32_t x, std::int32_t y) {
  script(Message{MessageLeftButtonUp, 0, packPosition(x, y)});
}

void HeadlessWindow::scriptFocus(bool focused) {
  // Focus has its own entry kind so that focused_ changes as the message is posted, not when the
  // test scripts it.
  script_.push_back(ScriptEntry{Entry::Focus, Message{MessageActivateApp, focused ? 1u : 0u, 0}});
}

void HeadlessWindow::scriptCloseRequest() {
  script(Message{MessageClose, 0, 0});
}

void HeadlessWindow::scriptIdle(int passes) {
  for (int i = 0; i < passes; ++i) {
    script_.push_back(ScriptEntry{Entry::Idle, Message{}});
  }
}

void HeadlessWindow::setIdleHandler(std::function<void(HeadlessWindow&)> handler) {
  idleHandler_ = std::move(handler);
}

void HeadlessWindow::pumpEvents(bool wait) {
  ++pumpCount_;
  if (deliver(wait)) {
    return;
  }
  if (idleHandler_) {
    idleHandler_(*this);
  }
  // The second try delivers whatever the handler scripted; the quit message is posted only if
  // there is still nothing and the shell is blocking.
  if (!deliver(wait) && wait) {
    postQuitMessage(kScriptEndedExitCode);
  }
}

void HeadlessWindow::pumpEventsFor(std::uint32_t timeoutMs) {
  ++pumpCount_;
  if (!script_.empty() && script_.front().entry != Entry::Idle) {
    deliver(false);
    return;
  }
  if (!script_.empty()) {
    script_.pop_front();
  }
  sleep(timeoutMs);
}

void HeadlessWindow::moveCursor(std::int32_t x, std::int32_t y) {
  cursorMoves_.emplace_back(x, y);
  // Posted at once instead of scripted, so it comes ahead of input still waiting in the script.
  postMessage(Message{MessageMouseMove, 0, packPosition(x, y)});
}

void HeadlessWindow::script(Message message) {
  script_.push_back(ScriptEntry{Entry::Input, message});
}

bool HeadlessWindow::deliver(bool wait) {
  while (wait && !script_.empty() && script_.front().entry == Entry::Idle) {
    script_.pop_front();
  }
  if (script_.empty()) {
    return false;
  }
  if (script_.front().entry == Entry::Idle) {
    script_.pop_front();
    return true;
  }
  // With down, up, idle and move scripted, three non-blocking pumps give down and up, then
  // nothing, then the move.
  while (!script_.empty() && script_.front().entry != Entry::Idle) {
    const ScriptEntry next = script_.front();
    script_.pop_front();
    if (next.entry == Entry::Focus) {
      focused_ = next.message.firstParam != 0;
    }
    postMessage(next.message);
  }
  return true;
}

}  // namespace platform
