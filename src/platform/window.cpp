/*
 * Holds the window's message queue and its life, from not made through alive and destroying to
 * gone. Messages enter through postMessage and postQuitMessage; peekMessage shows the front one
 * and leaves it queued, getMessage takes it, and dispatchMessage hands it to the procedure. The
 * devices are pumped only when the queue has nothing to give, except during a replay, when each
 * peek pumps them to see whether the player steps in. Then the messages come from the recorded
 * input instead.
 */
#include "platform/window.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"
#include "platform/input_recording.h"

namespace platform {

bool Window::create(std::string_view title, WindowProcedure procedure) {
  if (state_ != State::NotMade || !procedure) {
    return false;
  }
  procedure_ = std::move(procedure);
  title_ = title;
  // Set before onCreate and MessageCreate, because postMessage drops what is posted while the
  // window is not alive.
  state_ = State::Alive;
  onCreate(title_);
  procedure_(*this, MessageCreate, 0, 0);
  return true;
}

void Window::show() {
  if (exists()) {
    onShow();
  }
}

bool Window::peekMessage(Message& message) {
  if (replayingInput()) {
    return peekDuringReplay(message);
  }
  if (queue_.empty()) {
    pump(false);
  }
  if (queue_.empty()) {
    recordEmptyPeek();
    return false;
  }
  message = queue_.front();
  return true;
}

bool Window::getMessage(Message& message) {
  // The queue goes before the tape, so a close request or quit message that screenPlayerInput let
  // through is taken first.
  if (replayingInput() && queue_.empty() && takeReplayedMessage(message)) {
    return true;
  }
  waitForMessage();
  message = queue_.front();
  queue_.pop_front();
  // Recorded when taken, not when peeked, so a message peeked several times is recorded once.
  recordMessage(message);
  return message.kind != MessageQuit;
}

bool Window::peekDuringReplay(Message& message) {
  screenPlayerInput();
  if (!queue_.empty()) {
    message = queue_.front();
    return true;
  }
  return peekReplayedMessage(message);
}

// The devices still speak during a replay: a key, a pad's button or a click ends it and does
// nothing else; a close request and the quit message go through; everything else (moves, the
// focus, key-ups) is the replayed game's to say.
void Window::screenPlayerInput() {
  pump(false);
  std::erase_if(queue_, [](const Message& m) {
    if (m.kind == MessageKeyDown || m.kind == MessageLeftButtonDown) {
      notePlayerInput();
    }
    return m.kind != MessageClose && m.kind != MessageQuit;
  });
}

std::int32_t Window::dispatchMessage(const Message& message) {
  if (state_ != State::Alive || message.kind == MessageQuit) {
    return 0;
  }
  return procedure_(*this, message.kind, message.firstParam, message.secondParam);
}

// A replay's next message is on its tape: neither wait has anything to wait for.
void Window::waitMessage() {
  if (!replayingInput()) {
    waitForMessage();
  }
}

void Window::waitMessageFor(std::uint32_t timeoutMs) {
  if (queue_.empty() && !replayingInput()) {
    const PumpReadings devices;
    pumpEventsFor(timeoutMs);
  }
}

void Window::pumpEventsFor(std::uint32_t timeoutMs) {
  pumpEvents(false);
  if (queue_.empty()) {
    // This version sleeps the whole timeout, so input that comes meanwhile is seen only by the
    // second pump. A backend that can wait for input overrides it.
    sleep(timeoutMs);
    pumpEvents(false);
  }
}

void Window::postMessage(const Message& message) {
  if (message.kind == MessageQuit) {
    postQuitMessage(static_cast<std::int32_t>(message.firstParam));
    return;
  }
  if (state_ == State::Alive) {
    queue_.push_back(message);
  }
}

void Window::postQuitMessage(std::int32_t exitCode) {
  // The code travels as unsigned bits: -1 is carried as 0xFFFFFFFF, and the cast in postMessage
  // turns it back into -1.
  queue_.push_back(Message{MessageQuit, static_cast<std::uint32_t>(exitCode), 0});
}

void Window::destroy() {
  if (state_ != State::Alive) {
    return;
  }
  // From here postMessage and dispatchMessage refuse window messages and a nested destroy returns
  // at once. MessageDestroy therefore goes straight to the procedure, which may still post a quit
  // message.
  state_ = State::Destroying;
  dropWindowMessages();
  procedure_(*this, MessageDestroy, 0, 0);
  state_ = State::Gone;
  dropWindowMessages();
  onDestroyed();
}

std::int32_t Window::defaultProcedure(MessageKind message, std::uint32_t /*firstParam*/,
                                      std::uint32_t /*secondParam*/) {
  if (message == MessageClose) {
    destroy();
  }
  return 0;
}

std::int32_t Window::showCursor(bool show) {
  const bool wasShown = cursorShown();
  cursorCount_ += show ? 1 : -1;
  // Calls nest, so the backend hears only of a count that changes whether the cursor shows, not of
  // each step.
  if (cursorShown() != wasShown) {
    applyCursorShown(cursorShown());
  }
  return cursorCount_;
}

void Window::setCursorPos(std::int32_t x, std::int32_t y) {
  moveCursor(x, y);
}

void Window::pump(bool wait) {
  const PumpReadings devices;
  pumpEvents(wait);
}

void Window::waitForMessage() {
  // A pump may return with nothing queued, for instance when a web wait ends for a note, hence the
  // loop.
  while (queue_.empty()) {
    pump(true);
  }
}

void Window::dropWindowMessages() {
  // The quit message outlives the window, so that getMessage can still end the program's message
  // loop with it.
  std::erase_if(queue_, [](const Message& m) { return m.kind != MessageQuit; });
}

}  // namespace platform
