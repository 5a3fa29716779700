#pragma once

#include <cstdint>

#include "platform/surface.h"
#include "world/game_object.h"

// A kind's pictures as the world uses them: how many frames, how tall, and drawing one. The
// graphics side's sprite sets are these, and it tells the world where each kind's set is, so that
// the world draws without knowing how pictures are made or loaded.
class KindSprites {
 public:
  virtual ~KindSprites() = default;

  // Puts frame index with its bottom row on row y, centred on column x; returns the blit's
  // result code.
  virtual std::int32_t draw(std::int32_t index, std::int32_t x, std::int32_t y,
                            platform::Surface* target) = 0;
  virtual std::int32_t getFrameCount() const = 0;
  virtual std::int32_t getFrameHeight() const = 0;
};

// Where the world finds a kind's pictures; null for a kind whose pictures are not loaded.
using KindSpritesLookup = KindSprites* (*)(ObjectKind kind);
// The graphics side hands the world its lookup; until then no kind has pictures.
void setKindSpritesLookup(KindSpritesLookup lookup);
KindSprites* kindSpritesOf(ObjectKind kind);
