#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/display_device.h"
#include "graphics/sprite_set.h"
#include "platform/clock.h"
#include "screens/screen_flow.h"
#include "tests/support/game_globals.h"
#include "world/game_clock.h"
#include "world/game_object.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

namespace worldtest {

// One call of a sprite set's draw, with the kind whose set was drawn.
struct DrawCall {
  std::int32_t kind;
  std::int32_t index;
  std::int32_t x;
  std::int32_t y;
  platform::Surface* target;
};

// Stands in for a loaded sprite set: the catalogue's frame counts and sizes, and every draw
// written to a log shared by all kinds, so that the drawing order can be checked.
class RecordingSpriteSet : public ClippedSpriteSet {
 public:
  RecordingSpriteSet(std::int32_t kind, std::int32_t count, std::int32_t width, std::int32_t height,
                     std::vector<DrawCall>* log)
      : ClippedSpriteSet(count, width, height), kind_(kind), log_(log) {}

  std::int32_t draw(std::int32_t index, std::int32_t x, std::int32_t y,
                    platform::Surface* target) override {
    log_->push_back({kind_, index, x, y, target});
    return 1;
  }

 private:
  std::int32_t kind_;
  std::vector<DrawCall>* log_;
};

// A fresh world on a fake clock: game time 0 at the start of each test, the catalogue's sprite
// sets in place, a known random seed, and every global the world touches reset.
class WorldTest : public testsupport::GlobalsTest {
 protected:
  static constexpr std::uint32_t kPlatformStart = 5000000;
  static constexpr std::uint32_t kSeed = 12345;

  WorldTest() : clock_(kPlatformStart) {
    installCatalogue();
    gameClock.start();
    randomSource.seed(kSeed);
  }

  // The objects go before the sets they draw with.
  ~WorldTest() override {
    objectTable.reset();
    clearCatalogue();
  }

  void installCatalogue() {
    struct Entry {
      std::int32_t frames, width, height;
    };
    constexpr Entry kCatalogue[kKindSpriteCount] = {
        {6, 50, 25},
        {6, 50, 25},
        {2, 50, 25},
        {3, 50, 25},
        {1, 50, 25},
        {1, 640, 480},
        {1, 640, 480},
        {1, 16, 3},
        {3, 50, 25},
        {1, 50, 25},
        // Extended play's kinds, as the sprite grid has them.
        {4, 50, 25},
        {4, 50, 25},
        {4, 16, 16},
        {4, 50, 25},
        {4, 26, 14},
        {4, 24, 24},
        {4, 24, 24},
        {4, 24, 24},
        {4, 154, 79},
        {1, 154, 79},
        {3, 154, 79},
        {4, 154, 79},
    };
    for (std::int32_t kind = 0; kind < kKindSpriteCount; ++kind) {
      const Entry& e = kCatalogue[kind];
      kindSprites[static_cast<std::size_t>(kind)] =
          std::make_unique<RecordingSpriteSet>(kind, e.frames, e.width, e.height, &draws_);
    }
  }

  static void clearCatalogue() {
    for (auto& set : kindSprites) {
      set.reset();
    }
  }

  void advance(std::uint32_t ms) { clock_.advance(ms); }

  // The draws of one kind, in order.
  std::vector<DrawCall> drawsOf(ObjectKind kind) const {
    std::vector<DrawCall> result;
    for (const DrawCall& call : draws_) {
      if (call.kind == kind) {
        result.push_back(call);
      }
    }
    return result;
  }

  platform::FakeClock clock_;
  std::vector<DrawCall> draws_;
};

}  // namespace worldtest
