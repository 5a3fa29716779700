#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/headless/headless_display.h"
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

  // Starts the level afresh, as it stood when the scene was set up, at the same game time.
  static void restartLevel();
  // Moves the fake counter that the game clock reads.
  static void advanceClock(std::uint32_t ms);
  static platform::HeadlessDisplay& screen();

  // Every blit that one drawPlayFrame asks for, in order.
  static std::vector<platform::BlitRequest> recordFrame();
};

}  // namespace bench
