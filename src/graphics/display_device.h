#pragma once

#include <array>
#include <memory>

#include "graphics/sprite_set.h"

// One sprite set per object kind, filled when the pictures are loaded; empty entries until then.
inline constexpr int kKindSpriteCount = 10;
extern std::array<std::unique_ptr<ClippedSpriteSet>, kKindSpriteCount> kindSprites;
