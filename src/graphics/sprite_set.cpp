#include "graphics/sprite_set.h"

// Frames without surfaces until the surface layer fills them in.
SpriteSet::SpriteSet(std::int32_t count, std::int32_t width, std::int32_t height)
    : frames(static_cast<std::size_t>(count > 0 ? count : 0), nullptr),
      frameCount(count),
      frameWidth(width),
      frameHeight(height) {}

SpriteSet::~SpriteSet() = default;

std::int32_t SpriteSet::draw(std::int32_t, std::int32_t, std::int32_t, platform::Surface*) {
  return 0;
}
