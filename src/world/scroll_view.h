#pragma once

#include <cstdint>

// The camera over the wrapping world, and the backdrop's scroll state.
class ScrollView {
 public:
  // Puts the camera on a world x, brought into the world first.
  void follow(std::int32_t worldX);

  // The screen x at which a world x is shown: the camera sits at the screen's centre, and the
  // shorter way round the world decides on which side a point appears.
  std::int32_t toScreenX(std::int32_t worldX) const;

  std::int32_t cameraX = 0;         // world x shown at the centre of the screen
  std::int32_t backdropOffset = 0;  // read and written by the backdrop only (graphics/backdrop.h)
  std::int32_t lastScrollAt = 0;    // game time of the last backdrop step
};

extern ScrollView scrollView;
