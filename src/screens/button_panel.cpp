/*
 * Keeps a menu's buttons as three tables that share one index: rectangles, pressed flags and lit
 * flags, sized once when the panel is built. A point is turned into an index by the hit tests, and
 * press or release changes the flag and draws the panel at once. Lit flags wait for the next draw.
 * Both pictures are cut from one image that the panel keeps, so they can be cut again after the
 * display loses them.
 */
#include "screens/button_panel.h"

#include <algorithm>

#include "graphics/display_device.h"
#include "screens/screen_flow.h"

namespace {
constexpr std::int32_t kUpFrame = 0;
constexpr std::int32_t kPressedFrame = 1;
constexpr std::int32_t kFramesPerButton = 2;

// A negative slot count gives empty tables instead of wrapping to a huge size.
std::size_t tableSize(std::int32_t maxButtons) {
  return static_cast<std::size_t>(std::max(maxButtons, 0));
}
}  // namespace

ButtonPanel::ButtonPanel(std::int32_t slots, std::int32_t width, std::int32_t height,
                         std::string_view imageFile)
    : buttonRects(tableSize(slots)),
      pressedFlags(tableSize(slots), 0),
      litFlags(tableSize(slots), 0),
      maxButtons(std::max(slots, 0)),
      buttonWidth(width),
      buttonHeight(height) {
  // The result is dropped on purpose of the flow here: without a picture the panel still takes
  // buttons, hit tests and presses, and drawButtons skips the sprites.
  loadImage(imageFile);
}

ButtonPanel::ButtonPanel(std::int32_t slots, std::int32_t width, std::int32_t height,
                         std::int32_t x, std::int32_t y, std::int32_t stepY,
                         std::string_view imageFile)
    : ButtonPanel(slots, width, height, imageFile) {
  // The first button stands at y itself and the loop adds the step before each further one: 3
  // slots from y 100 with step 40 give tops 100, 140 and 180. With no slots, addRect refuses this
  // first one too.
  addButton(x, y);
  for (std::int32_t i = 1; i < slots; ++i) {
    y += stepY;
    addButton(x, y);
  }
}

ButtonPanel::~ButtonPanel() = default;

bool ButtonPanel::loadImage(std::string_view imageFile) {
  // A panel with neither width nor height has no frame to cut, so it works by its rectangles
  // alone.
  if (buttonWidth == 0 && buttonHeight == 0) {
    return false;
  }
  if (!buttonImage.load(imageFile)) {
    return false;
  }
  buttonSprites = std::make_unique<ClippedSpriteSet>(kFramesPerButton, buttonWidth, buttonHeight);
  cutFrames();
  return true;
}

// The picture holds the up frame above the pressed one: with buttons 40 high, the up frame starts
// at row 0 and the pressed frame at row 40.
void ButtonPanel::cutFrames() {
  if (!buttonSprites) {
    return;
  }
  buttonSprites->loadFrame(buttonImage, kUpFrame, 0, 0);
  buttonSprites->loadFrame(buttonImage, kPressedFrame, 0, buttonHeight);
}

bool ButtonPanel::addRect(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom) {
  if (buttonCount >= maxButtons) {
    return false;
  }
  // buttonCount is both the next free index and the limit that validIndex checks, so it grows
  // after the slot is filled.
  buttonRects[static_cast<std::size_t>(buttonCount)] = Rect{left, top, right, bottom};
  ++buttonCount;
  return true;
}

bool ButtonPanel::addButton(std::int32_t x, std::int32_t y) {
  return addRect(x, y, x + buttonWidth, y + buttonHeight);
}

// Does not check the index; the callers pass indices below buttonCount. Since the edges count as
// inside, buttons at rows 100 to 130 and 130 to 160 both hold row 130, and the search from 0 gives
// it to the first.
bool ButtonPanel::contains(std::int32_t index, std::int32_t x, std::int32_t y) const {
  const Rect& r = buttonRects[static_cast<std::size_t>(index)];
  return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

bool ButtonPanel::isPressed(std::int32_t index) const {
  return validIndex(index) && pressedFlags[static_cast<std::size_t>(index)] != 0;
}

std::int32_t ButtonPanel::buttonAt(std::int32_t x, std::int32_t y) const {
  for (std::int32_t i = 0; i < buttonCount; ++i) {
    if (contains(i, x, y)) {
      return i;
    }
  }
  return -1;
}

std::int32_t ButtonPanel::pressedButtonAt(std::int32_t x, std::int32_t y) const {
  for (std::int32_t i = 0; i < buttonCount; ++i) {
    if (isPressed(i) && contains(i, x, y)) {
      return i;
    }
  }
  return -1;
}

// Returns false without drawing when the index is out of range or the button is already down, so a
// repeated press costs no flip.
bool ButtonPanel::press(std::int32_t index) {
  if (!validIndex(index) || isPressed(index)) {
    return false;
  }
  // A new choice in the group clears the old one but leaves the push button alone: with 4 buttons,
  // pressing 1 clears 0 to 2, then sets 1, and 3 stays as it was.
  if (radioMode && index < lastButton()) {
    std::fill(pressedFlags.begin(), pressedFlags.begin() + lastButton(), 0);
  }
  pressedFlags[static_cast<std::size_t>(index)] = 1;
  drawButtons();
  return true;
}

void ButtonPanel::setLit(std::int32_t index, bool lit) {
  if (validIndex(index)) {
    litFlags[static_cast<std::size_t>(index)] = lit ? 1 : 0;
  }
}

bool ButtonPanel::isLit(std::int32_t index) const {
  return validIndex(index) && litFlags[static_cast<std::size_t>(index)] != 0;
}

bool ButtonPanel::pressAt(std::int32_t x, std::int32_t y) {
  // A point outside every button gives -1, which press refuses.
  return press(buttonAt(x, y));
}

bool ButtonPanel::release(std::int32_t index) {
  if (!validIndex(index) || !isPressed(index)) {
    return false;
  }
  // The group of a radio panel keeps its choice; only the push button comes up.
  if (radioMode && index != lastButton()) {
    return false;
  }
  pressedFlags[static_cast<std::size_t>(index)] = 0;
  drawButtons();
  return true;
}

// Unlike release, this draws and flips even when nothing was down, and returns the flip's result.
bool ButtonPanel::releaseAll() {
  if (radioMode) {
    if (buttonCount > 0) {
      pressedFlags[static_cast<std::size_t>(lastButton())] = 0;
    }
  } else {
    std::fill(pressedFlags.begin(), pressedFlags.begin() + buttonCount, 0);
  }
  return drawButtons();
}

bool ButtonPanel::drawButtons() {
  // The buttons must not stand on the fill of memory that a flip restored.
  repaintIfRestoredByFlip();
  // A panel whose picture could not be read has no frames to draw; the flip still shows the
  // screen as it stands.
  if (buttonSprites) {
    for (std::int32_t i = 0; i < buttonCount; ++i) {
      const Rect& r = buttonRects[static_cast<std::size_t>(i)];
      // The sprite is placed by the middle of its bottom edge: an 80 by 40 button at (100, 50) is
      // drawn at (140, 90). The panel's own size is used here, not the rectangle's right and
      // bottom.
      buttonSprites->draw(isPressed(i) || isLit(i) ? kPressedFrame : kUpFrame,
                          r.left + buttonWidth / 2, r.top + buttonHeight, backBuffer);
    }
  }
  return flipScreen();
}

bool ButtonPanel::restoreImages() {
  // Without pictures there is nothing to bring back, and the display's restore goes on.
  if (!buttonSprites) {
    return true;
  }
  if (!buttonSprites->restoreFrames()) {
    return false;
  }
  // The restored frames need their pixels again, and these come from buttonImage without reading
  // the file.
  cutFrames();
  return true;
}

void ButtonPanel::releaseImages() {
  if (buttonSprites) {
    buttonSprites->releaseFrames();
  }
}
