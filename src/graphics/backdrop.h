#pragma once

#include <cstdint>

#include "platform/surface.h"
#include "world/scroll_view.h"

// Scrolls the backdrop picture by the player's speed, keeping its place in the view, and copies
// it onto the target; a null target only scrolls.
void drawBackdrop(ScrollView& view, platform::Surface* source, platform::Surface* target,
                  std::int32_t speed);
