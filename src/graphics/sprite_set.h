#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface.h"

// Numbered frames of equal size, palette index 215 transparent, drawn anchored at the bottom
// centre of a point.
class SpriteSet {
 public:
  SpriteSet(std::int32_t frameCount, std::int32_t frameWidth, std::int32_t frameHeight);
  virtual ~SpriteSet();
  SpriteSet(const SpriteSet&) = delete;
  SpriteSet& operator=(const SpriteSet&) = delete;

  // Puts frame index with its bottom row on row y, centred on column x.
  virtual std::int32_t draw(std::int32_t index, std::int32_t x, std::int32_t y,
                            platform::Surface* target);

  std::int32_t getFrameCount() const { return frameCount; }
  std::int32_t getFrameWidth() const { return frameWidth; }
  std::int32_t getFrameHeight() const { return frameHeight; }

 protected:
  std::vector<platform::Surface*> frames;
  std::int32_t frameCount;
  std::int32_t frameWidth;
  std::int32_t frameHeight;
};

class ClippedSpriteSet : public SpriteSet {
 public:
  using SpriteSet::SpriteSet;
};
