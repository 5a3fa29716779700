#pragma once

#include "canvas.h"
#include "graphics/sprite_grid.h"

namespace assets {

inline constexpr int kCellWidth = sprite_grid::kCellWidth;
inline constexpr int kCellHeight = sprite_grid::kCellHeight;
inline constexpr int kLaserWidth = sprite_grid::kLaser.width;
inline constexpr int kLaserHeight = sprite_grid::kLaser.height;
inline constexpr int kBannerWidth = sprite_grid::kPauseBanner.width;
inline constexpr int kBannerHeight = sprite_grid::kPauseBanner.height;

// Each frame is a 50 × 25 cell, transparent round the art.
Canvas playerFrame(int frame);           // facing right, the engine flame growing with the frame
Canvas enemyFrame(int frame);            // facing left, its running lights chasing
Canvas shieldFrame(int frame);           // 0: two shields left, 1: the last one, flickering
Canvas playerExplosionFrame(int frame);  // the last one also stands for the wait to respawn
Canvas enemyExplosionFrame(int frame);   // the last one also is the smouldering wreck
Canvas laserFrame();
Canvas pauseBanner();

// The sheet of every frame of every kind at its place in the sprite grid.
Canvas spriteSheet();

}  // namespace assets
