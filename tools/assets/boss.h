#pragma once

#include "canvas.h"

namespace assets {

// The guardian of wave 10, the size of its strip in the sprite grid, facing left: a dreadnought
// with a burning maw between two jaws, its spine lights chasing and its engines throbbing.
Canvas bossFrame(int frame);
// The boss as it is hit: the same hull blanched white, shown for a moment over the others.
Canvas bossHitFrame();
// The boss breaking up: fire along the hull, one great fireball, then smoke and embers.
Canvas bossExplosionFrame(int frame);
// The panic bomb going off: a ring of light spreading from the ship, fading as it goes.
Canvas panicFlashFrame(int frame);

}  // namespace assets
