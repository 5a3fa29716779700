#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/palette_bitmap.h"
#include "graphics/sprite_set.h"

// The clickable buttons of a menu screen: rectangles with a pressed state, each drawn with the
// up or pressed picture cut from the panel's own picture file. Every change of a pressed state
// draws the whole panel and flips; the menu picture around the buttons is the screen flow's.
class ButtonPanel {
 public:
  struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
  };

  // An empty panel with room for maxButtons buttons of one size.
  ButtonPanel(std::int32_t slots, std::int32_t width, std::int32_t height,
              std::string_view imageFile);
  // A column of maxButtons buttons from (x, y) down, stepY rows apart.
  ButtonPanel(std::int32_t slots, std::int32_t width, std::int32_t height, std::int32_t x,
              std::int32_t y, std::int32_t stepY, std::string_view imageFile);
  ~ButtonPanel();
  ButtonPanel(const ButtonPanel&) = delete;
  ButtonPanel& operator=(const ButtonPanel&) = delete;

  bool addRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  bool addButton(std::int32_t x, std::int32_t y);

  // The lowest button whose rectangle, all four edges included, holds the point; -1 for none.
  std::int32_t buttonAt(std::int32_t x, std::int32_t y) const;
  // The same over the pressed buttons only.
  std::int32_t pressedButtonAt(std::int32_t x, std::int32_t y) const;

  bool press(std::int32_t index);
  bool pressAt(std::int32_t x, std::int32_t y);
  bool release(std::int32_t index);
  bool releaseAll();
  bool drawButtons();

  bool restoreImages();
  void releaseImages();

  bool loadImage(std::string_view imageFile);
  void cutFrames();

  // In radio mode the last button is a push button and the others a group with one choice.
  void setRadioMode(bool flag) { radioMode = flag; }
  // A lit button is drawn with its pressed picture, as a lamp of a choice that stands, without
  // being pressed: the group and the hit tests go by the pressed flags alone. The next draw
  // shows it.
  void setLit(std::int32_t index, bool lit);
  bool isLit(std::int32_t index) const;

  std::int32_t getButtonCount() const { return buttonCount; }
  bool isPressed(std::int32_t index) const;
  const Rect& getButtonRect(std::int32_t index) const { return buttonRects[index]; }
  bool hasPictures() const { return buttonSprites != nullptr; }
  const ClippedSpriteSet* pictures() const { return buttonSprites.get(); }

 private:
  bool validIndex(std::int32_t index) const { return index >= 0 && index < buttonCount; }
  bool contains(std::int32_t index, std::int32_t x, std::int32_t y) const;
  std::int32_t lastButton() const { return buttonCount - 1; }

  std::vector<Rect> buttonRects;
  std::vector<std::int32_t> pressedFlags;
  std::vector<std::int32_t> litFlags;
  std::int32_t maxButtons;
  std::int32_t buttonCount = 0;
  std::int32_t buttonWidth;
  std::int32_t buttonHeight;
  std::unique_ptr<ClippedSpriteSet> buttonSprites;
  PaletteBitmap buttonImage;
  std::int32_t radioMode = 0;
};
