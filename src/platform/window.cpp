#include "platform/window.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"

namespace platform {

bool Window::create(std::string_view title, WindowProcedure procedure) {
  if (state_ != State::NotMade || !procedure) {
    return false;
  }
  procedure_ = std::move(procedure);
  title_ = title;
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
  if (queue_.empty()) {
    pumpEvents(false);
  }
  if (queue_.empty()) {
    return false;
  }
  message = queue_.front();
  return true;
}

bool Window::getMessage(Message& message) {
  waitForMessage();
  message = queue_.front();
  queue_.pop_front();
  return message.kind != MessageQuit;
}

std::int32_t Window::dispatchMessage(const Message& message) {
  if (state_ != State::Alive || message.kind == MessageQuit) {
    return 0;
  }
  return procedure_(*this, message.kind, message.firstParam, message.secondParam);
}

void Window::waitMessage() {
  waitForMessage();
}

void Window::waitMessageFor(std::uint32_t timeoutMs) {
  if (queue_.empty()) {
    pumpEventsFor(timeoutMs);
  }
}

void Window::pumpEventsFor(std::uint32_t timeoutMs) {
  pumpEvents(false);
  if (queue_.empty()) {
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
  queue_.push_back(Message{MessageQuit, static_cast<std::uint32_t>(exitCode), 0});
}

void Window::destroy() {
  if (state_ != State::Alive) {
    return;
  }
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
  if (cursorShown() != wasShown) {
    applyCursorShown(cursorShown());
  }
  return cursorCount_;
}

void Window::setCursorPos(std::int32_t x, std::int32_t y) {
  moveCursor(x, y);
}

void Window::waitForMessage() {
  while (queue_.empty()) {
    pumpEvents(true);
  }
}

void Window::dropWindowMessages() {
  std::erase_if(queue_, [](const Message& m) { return m.kind != MessageQuit; });
}

}  // namespace platform
