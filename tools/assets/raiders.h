#pragma once

#include "canvas.h"

namespace assets {

// The raiders of extended play, each the size of its strip in the sprite grid, facing left like
// the classic raider, each animated over its strip's frames.
Canvas hunterFrame(int frame);      // a red dart, its eye sweeping and its engine throbbing
Canvas bomberFrame(int frame);      // a teal hull, its bay lights walking towards the bomb
Canvas bomberBombFrame(int frame);  // the slow bomb: a dark shell round a pulsing core
Canvas splitterFrame(int frame);    // a gold pod, the seam between its halves burning brighter
Canvas splinterFrame(int frame);    // one half of a split pod: a green shard with a flickering tail

// The power-ups: a capsule turning in space, its letter on the face.
Canvas shieldPowerUpFrame(int frame);     // cyan, "S"
Canvas rapidFirePowerUpFrame(int frame);  // orange, "R"
Canvas bombPowerUpFrame(int frame);       // red, "B"

}  // namespace assets
