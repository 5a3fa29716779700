#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/surface.h"

namespace bench {

// The game's display with every picture loaded and a fresh level in play: the backdrop, 50
// enemies, the player's ship and the two foreground halves. The pictures come from the working
// directory when the generated data lie there, and are drawn up on the spot otherwise. The
// game clock runs on a fake counter, so every frame of the scene is the same frame.
class PlayScene {
 public:
  // Sets the scene up once; false when the display or the pictures could not be made.
  static bool ready();
  static bool usesGameData();
  static std::int32_t objectCount();

  // Every blit that one drawPlayFrame asks for, in order.
  static std::vector<platform::BlitRequest> recordFrame();
};

}  // namespace bench
