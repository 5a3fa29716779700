#pragma once

#include <cstdint>

#include "platform/surface.h"

// The camera over the wrapping world, and the backdrop's scroll state.
class ScrollView {
 public:
  // Puts the camera on a world x, brought into the world first.
  void follow(std::int32_t worldX);

  // The screen x at which a world x is shown: the camera sits at the screen's centre, and the
  // shorter way round the world decides on which side a point appears.
  std::int32_t toScreenX(std::int32_t worldX) const;

  // Scrolls the backdrop picture by the player's speed and copies it onto the target; the
  // graphics side defines it (src/graphics/backdrop.cpp).
  void drawBackdrop(platform::Surface* source, platform::Surface* target, std::int32_t speed);

  std::int32_t cameraX = 0;         // world x shown at the centre of the screen
  std::int32_t backdropOffset = 0;  // read and written by the backdrop only
  std::int32_t lastScrollAt = 0;    // game time of the last backdrop step
};

extern ScrollView scrollView;
