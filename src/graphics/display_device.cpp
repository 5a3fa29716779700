#include "graphics/display_device.h"

std::array<std::unique_ptr<ClippedSpriteSet>, kKindSpriteCount> kindSprites;
