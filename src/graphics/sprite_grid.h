#pragma once

// The grid of "Sprites.bmp": where every frame of every kind lies. The generator draws each frame
// at its place here and the game's sprite catalogue cuts it from the same place, so the picture
// and the game cannot disagree. Plain numbers only: the generator, which knows nothing of the
// game, reads this header too.
//
// The sheet is a grid of 50 x 25 cells, 52 pixels apart across and 27 down, with a transparent
// border of one pixel round the sheet and between cells. A frame sits at the top-left corner of
// its cell; a frame larger than a cell takes as many cells as it needs, and the frames of one
// strip follow each other along its row.
namespace sprite_grid {

inline constexpr int kCellWidth = 50;
inline constexpr int kCellHeight = 25;
inline constexpr int kCellPitchX = 52;
inline constexpr int kCellPitchY = 27;

// The frames of one kind: frame f lies at cell (column + f * cellsAcross, row), each frame
// width x height pixels.
struct Strip {
  int column;
  int row;
  int frames;
  int width;
  int height;
};

// How many cells a frame of the strip spans across, and down.
constexpr int cellsAcross(const Strip& strip) {
  return (strip.width + 2 * kCellPitchX - kCellWidth - 1) / kCellPitchX;
}
constexpr int cellsDown(const Strip& strip) {
  return (strip.height + 2 * kCellPitchY - kCellHeight - 1) / kCellPitchY;
}
// The top-left pixel of frame f of the strip, rows counted from the top.
constexpr int frameX(const Strip& strip, int frame) {
  return 1 + kCellPitchX * (strip.column + frame * cellsAcross(strip));
}
constexpr int frameY(const Strip& strip) {
  return 1 + kCellPitchY * strip.row;
}

// The classic kinds, rows 0 and 1.
inline constexpr Strip kPlayer{0, 0, 6, 50, 25};  // facing right, the flame growing
inline constexpr Strip kEnemy{6, 0, 6, 50, 25};   // facing left, running lights chasing
inline constexpr Strip kPauseBanner{12, 0, 1, 128, 51};
inline constexpr Strip kLaser{0, 1, 1, 16, 3};
inline constexpr Strip kPlayerExplosion{1, 1, 3, 50, 25};
inline constexpr Strip kPlayerRespawn{3, 1, 1, 50, 25};  // the explosion's last frame
inline constexpr Strip kEnemyExplosion{4, 1, 3, 50, 25};
inline constexpr Strip kEnemyWreck{6, 1, 1, 50, 25};  // the explosion's last frame
inline constexpr Strip kShieldGlow{7, 1, 2, 50, 25};  // two shields left, then the last one

// The raiders of extended play, all facing left like the classic one, rows 2 to 4.
inline constexpr Strip kHunter{0, 2, 4, 50, 25};         // a dart that turns on the ship
inline constexpr Strip kBomber{4, 2, 4, 50, 25};         // a heavy hull with a bomb bay
inline constexpr Strip kBomberBomb{8, 2, 4, 16, 16};     // its slow bomb, pulsing
inline constexpr Strip kSplitter{0, 3, 4, 50, 25};       // a pod whose halves part
inline constexpr Strip kSplinter{4, 3, 4, 26, 14};       // one of the fast small halves
inline constexpr Strip kShieldPowerUp{8, 3, 4, 24, 24};  // turning capsules, caught in flight
inline constexpr Strip kRapidFirePowerUp{0, 4, 4, 24, 24};
inline constexpr Strip kBombPowerUp{4, 4, 4, 24, 24};

// The boss of wave 10, rows 5 to 7: its frames, the frame shown while a hit flashes, and its
// death, three fireballs each the boss's size.
inline constexpr Strip kBoss{0, 5, 4, 154, 79};
inline constexpr Strip kBossHit{12, 5, 1, 154, 79};
inline constexpr Strip kBossExplosion{0, 8, 3, 154, 79};
// The panic bomb going off: a ring of light spreading from the ship, rows 11 to 13.
inline constexpr Strip kPanicFlash{0, 11, 4, 154, 79};

// Every strip, for the generator's and the tests' walks over the sheet.
inline constexpr Strip kEveryStrip[] = {
    kPlayer,           kEnemy,          kPauseBanner, kLaser,      kPlayerExplosion,
    kPlayerRespawn,    kEnemyExplosion, kEnemyWreck,  kShieldGlow, kHunter,
    kBomber,           kBomberBomb,     kSplitter,    kSplinter,   kShieldPowerUp,
    kRapidFirePowerUp, kBombPowerUp,    kBoss,        kBossHit,    kBossExplosion,
    kPanicFlash,
};

// The whole sheet: the widest and the lowest strip, and the border after them.
constexpr int sheetWidth() {
  int width = 0;
  for (const Strip& strip : kEveryStrip) {
    const int right = frameX(strip, strip.frames - 1) + strip.width + 1;
    width = right > width ? right : width;
  }
  return width;
}
constexpr int sheetHeight() {
  int height = 0;
  for (const Strip& strip : kEveryStrip) {
    const int bottom = frameY(strip) + strip.height + 1;
    height = bottom > height ? bottom : height;
  }
  return height;
}

}  // namespace sprite_grid
