#pragma once

#include "canvas.h"

namespace assets {

inline constexpr int kCellWidth = 50;
inline constexpr int kCellHeight = 25;
inline constexpr int kPlayerFrames = 6;
inline constexpr int kEnemyFrames = 6;
inline constexpr int kShieldFrames = 2;
inline constexpr int kExplosionFrames = 3;
inline constexpr int kLaserWidth = 16;
inline constexpr int kLaserHeight = 3;
inline constexpr int kBannerWidth = 128;
inline constexpr int kBannerHeight = 51;

// Each frame is a 50 × 25 cell, transparent round the art.
Canvas playerFrame(int frame);           // facing right, the engine flame growing with the frame
Canvas enemyFrame(int frame);            // facing left, its running lights chasing
Canvas shieldFrame(int frame);           // 0: two shields left, 1: the last one, flickering
Canvas playerExplosionFrame(int frame);  // the last one also stands for the wait to respawn
Canvas enemyExplosionFrame(int frame);   // the last one also is the smouldering wreck
Canvas laserFrame();
Canvas pauseBanner();

// The sheet of every frame in its grid cell, the laser and the pause banner.
Canvas spriteSheet();

}  // namespace assets
