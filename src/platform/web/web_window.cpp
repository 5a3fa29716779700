/*
 * Turns the page's events and the pads' state into messages in the window's queue, and does the
 * window's waiting through the page. Key and mouse events are posted as they are handed in; pads
 * have to be read, which happens in each pump. A pump keeps one order: the shell looks, the pads
 * are read, the browser may get a turn, and a note whose time is up goes. layout sets the mapping
 * that later mouse points go through, so it has to follow every change of the stage.
 */
#include "platform/web/web_window.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"

namespace platform {

WebWindow::WebWindow(WebPage& page) : page_(page), active_(page.active()) {}

bool WebWindow::keyDown(const DomKey& key) {
  if (hooks_ != nullptr) {
    if (const std::optional<ShellKey> shellKey = shellKeyForDom(key)) {
      // Volume keys repeat while held; a held F9 or F12 acts once.
      const bool repeats = *shellKey == ShellKey::VolumeDown || *shellKey == ShellKey::VolumeUp;
      if (!key.repeat || repeats) {
        hooks_->shellKey(*shellKey);
      }
      // True even for an ignored repeat of F9 or F12, so that the page does not act on it either.
      return true;
    }
  }
  const std::optional<VirtualKey> code = routedDomKey(key);
  if (!code) {
    return false;
  }
  // Repeats are key-downs of their own, as the game expects of a held key, marked as repeats.
  postMessage(Message{MessageKeyDown, *code, key.repeat ? kKeyRepeatBit : 0u});
  return true;
}

bool WebWindow::keyUp(const DomKey& key) {
  // The key-down went to the shell, so its key-up is kept from the game too.
  if (hooks_ != nullptr && shellKeyForDom(key)) {
    return true;
  }
  const std::optional<VirtualKey> code = routedDomKey(key);
  if (!code) {
    return false;
  }
  postMessage(Message{MessageKeyUp, *code, 0});
  return true;
}

void WebWindow::mouseMove(std::int32_t stageX, std::int32_t stageY) {
  postMouse(MessageMouseMove, stageX, stageY);
}

void WebWindow::mouseButton(bool down, std::int32_t stageX, std::int32_t stageY) {
  postMouse(down ? MessageLeftButtonDown : MessageLeftButtonUp, stageX, stageY);
}

void WebWindow::activeChanged(bool active) {
  if (active == active_) {
    return;
  }
  active_ = active;
  postMessage(Message{MessageActivateApp, active ? 1u : 0u, 0});
}

PixelRect WebWindow::layout(double cssWidth, double cssHeight, ScaleMode mode) {
  // In CSS pixels, which the reader's eye sees at their size whatever the screen's density:
  // whole multiples of them stay crisp, and the picture keeps its size beside the page's text.
  return layout(PixelRect{0, 0, static_cast<std::int32_t>(std::floor(cssWidth)),
                          static_cast<std::int32_t>(std::floor(cssHeight))},
                mode);
}

PixelRect WebWindow::layout(const PixelRect& room, ScaleMode mode) {
  // A room with no width or height counts as one pixel, so the mapping and the picture are never
  // worked out from an empty size.
  const PixelSize size{std::max(room.width, 1), std::max(room.height, 1)};
  mapping_ = PictureMapping(size, size, mode);
  // Has to change together with mapping_: postMouse takes this offset off before mapping.
  roomAt_ = {room.x, room.y};
  const PixelRect picture = pictureRect(size, mode);
  return {picture.x + room.x, picture.y + room.y, picture.width, picture.height};
}

bool WebWindow::hasFocus() {
  active_ = page_.active();
  return active_;
}

void WebWindow::pumpEvents(bool wait) {
  lookForInput();
  const bool padInput = readGamepads();
  const std::optional<std::uint32_t> noteLeft = noteEndsIn();
  // Pad input has already posted its messages, so waiting now would hold them back until the page
  // hears something else.
  if (wait && !padInput && noteLeft) {
    // A waiting screen wakes when the note is to go.
    page_.waitForInputFor(*noteLeft);
  } else {
    page_.pollInput(wait && !padInput);
  }
  expireNote();
}

void WebWindow::pumpEventsFor(std::uint32_t timeoutMs) {
  lookForInput();
  if (!readGamepads()) {
    const std::optional<std::uint32_t> noteLeft = noteEndsIn();
    // The wait ends at whichever comes first: with a timeout of 500 ms and 120 ms left for the
    // note, it lasts at most 120. With pad input there is no wait at all.
    page_.waitForInputFor(noteLeft ? std::min(timeoutMs, *noteLeft) : timeoutMs);
  }
  expireNote();
}

void WebWindow::lookForInput() {
  if (hooks_ != nullptr) {
    hooks_->onLookForInput();
  }
}

std::optional<std::uint32_t> WebWindow::noteEndsIn() const {
  return display_ != nullptr ? display_->noteEndsIn(deviceTime()) : std::nullopt;
}

void WebWindow::expireNote() {
  if (display_ != nullptr) {
    display_->expireNote(deviceTime());
  }
}

void WebWindow::applyCursorShown(bool shown) {
  page_.setCursorShown(shown);
}

void WebWindow::moveCursor(std::int32_t x, std::int32_t y) {
  // x and y are posted as they are, without the mapping from the stage that postMouse applies.
  postMessage(Message{MessageMouseMove, 0, packPosition(x, y)});
}

void WebWindow::postMouse(MessageKind kind, std::int32_t stageX, std::int32_t stageY) {
  // The mapping knows only the room, which starts at roomAt_ on the stage: with the room at x 100,
  // a click at stage x 420 is looked up at 320.
  const PixelPoint point = mapping_.toGame(stageX - roomAt_.x, stageY - roomAt_.y);
  postMessage(Message{kind, 0, packPosition(point.x, point.y)});
}

bool WebWindow::readGamepads() {
  page_.readGamepads(pads_);
  // update appends, so the keys of the last reading have to be cleared first or they would be
  // posted again.
  padKeys_ = {};
  gamepads_.update(pads_, deviceTime(), padKeys_);
  for (const VirtualKey key : padKeys_.pressed) {
    postMessage(Message{MessageKeyDown, key, 0});
  }
  for (const VirtualKey key : padKeys_.repeated) {
    postMessage(Message{MessageKeyDown, key, kKeyRepeatBit});
  }
  for (const VirtualKey key : padKeys_.released) {
    postMessage(Message{MessageKeyUp, key, 0});
  }
  // Releases count as well: they are posted like the key-downs, and a wait should not start over
  // them.
  return !padKeys_.pressed.empty() || !padKeys_.repeated.empty() || !padKeys_.released.empty();
}

}  // namespace platform
