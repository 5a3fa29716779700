#include "sprites.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "boss.h"
#include "fixed_math.h"
#include "noise.h"
#include "pixel_art.h"
#include "pixel_font.h"
#include "raiders.h"

namespace assets {

namespace {

constexpr std::uint8_t kOutline = 0;  // black, the ring round every sprite

// The player's fighter seen from the side, nose to the right; the engine nozzle ('e') sits at
// the left end, where the flame comes out.
Canvas playerHull() {
  return paintGrid(kCellWidth, kCellHeight,
                   {
                       "",
                       "",
                       "",
                       "..............hh",
                       "..............hhh",
                       "...............hhh",
                       "...............hhhh..........ccc",
                       "...............hhhhh.......cccccgg",
                       ".............hhhhhhhhhhhhhcccccccgcc",
                       "............ehhhhhhhhhhhhhhccccccccccc",
                       "...........eedhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
                       "...........eedhrrrrrrrrrrrrrrrrrrrrrrhhhhhhhh",
                       "...........eeddhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
                       "...........eedddhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
                       "............edddddddddddddddddddddddddddddd",
                       "..............dddwwwwwwwwwwwwwdddddddd",
                       "................wwwwwwwwwwwwwwwwww",
                       "..................wwwwwwwwwwwwwwwwww",
                       "....................wwwwwwwwwwwwwwwwww",
                       "........................ddddddddddddd",
                   },
                   {{'h', kSteel, 9},
                    {'d', kSteel, 6},
                    {'w', kSteel, 7},
                    {'r', kRed, 10},
                    {'c', kCyan, 7},
                    {'g', kCyan, 15, true},
                    {'e', kSmoke, 4}},
                   kOutline);
}

// The flame behind the nozzle: longer with every frame, so the back-and-forth animation throbs.
void drawFlame(Canvas& canvas, int frame) {
  const int nozzleX = 10;
  const int centreY = 12;
  const int length = 3 + frame * 13 / 10;
  Random flicker(static_cast<std::uint32_t>(100 + frame));
  for (int d = 0; d <= length; ++d) {
    // Wide at the nozzle, tapering to a point.
    const int halfHeight = d < length / 3 ? 2 : (d < 2 * length / 3 ? 1 : 0);
    for (int dy = -halfHeight; dy <= halfHeight; ++dy) {
      int heat = 15 - d * 12 / (length + 1) - std::abs(dy) * 3 - flicker.between(0, 2);
      if (heat < 4) {
        continue;
      }
      canvas.set(nozzleX - d, centreY + dy, shade(kFire, heat));
    }
  }
  // A spark or two breaking off the tip.
  canvas.set(nozzleX - length - 2 - flicker.between(0, 1), centreY + flicker.between(-1, 1),
             shade(kFire, 9));
}

// The raider: a claw of two mandibles reaching forward (to the left), a glowing eye, and a
// row of running lights ('L') along its spine; lower half mirrors the upper half in shadow.
Canvas enemyHull(std::vector<std::pair<int, int>>& lights) {
  const std::vector<std::string> upper = {
      ".........................................TT", "........................................ppp",
      "......................................pppp",  "....................................ppppp",
      "..................................pppppp",    "...............................ppppppp",
      "..........ppppppppp.........pppppppp",        ".......pppppppppppppppppppppppppppp",
      ".....pppgggpppppppppppppppppppppppppe",       "....ppgggggppppppppppppppppppppppppeee",
      "...pppggggpppppppppppppppppppppppppeeee",
  };
  const std::string spine = "..TppppLpppLpppLpppLpppLppppppppppppeeee";
  std::vector<std::string> rows;
  rows.push_back("");
  for (const std::string& row : upper) {
    rows.push_back(row);
  }
  rows.push_back(spine);
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
    std::string mirrored = *it;
    for (char& c : mirrored) {
      if (c == 'p' || c == 'g') {
        c = 'q';
      }
    }
    rows.push_back(mirrored);
  }
  const int spineRow = 1 + static_cast<int>(upper.size());
  for (std::size_t x = 0; x < spine.size(); ++x) {
    if (spine[x] == 'L') {
      lights.emplace_back(static_cast<int>(x), spineRow);
    }
  }
  const std::vector<std::string_view> views(rows.begin(), rows.end());
  return paintGrid(kCellWidth, kCellHeight, views,
                   {{'p', kPurple, 8},
                    {'q', kPurple, 4},
                    {'g', kGreen, 11, true},
                    {'L', kGreen, 3, true},
                    {'T', kRed, 5, true},
                    {'e', kSmoke, 4}},
                   kOutline);
}

// A round blob of fire: hottest in the middle, ragged at the rim by noise. Distances in 1/1024
// of the rim.
void drawFireball(Canvas& canvas, int cx, int cy, int radiusX, int radiusY, int heat,
                  std::uint32_t seed) {
  const std::int64_t rx2 = std::int64_t{radiusX} * radiusX;
  const std::int64_t ry2 = std::int64_t{radiusY} * radiusY;
  for (int y = cy - radiusY - 2; y <= cy + radiusY + 2; ++y) {
    for (int x = cx - radiusX - 2; x <= cx + radiusX + 2; ++x) {
      const std::int64_t dx = x - cx;
      const std::int64_t dy = y - cy;
      const std::int64_t distance = isqrt(((dx * dx * ry2 + dy * dy * rx2) << 20) / (rx2 * ry2));
      const int ragged = tiledNoise(x + 64, y + 64, 4, 256, seed) - 512;
      const std::int64_t edge = distance + ragged * 1024 / 1600;
      if (edge > 1024) {
        continue;
      }
      const auto s = static_cast<int>((heat * 1024 - edge * 12 + ragged * 1024 / 160) / 1024);
      if (s >= 2) {
        canvas.set(x, y, shade(kFire, s));
      }
    }
  }
}

void drawSmokePuff(Canvas& canvas, int cx, int cy, int radius, int base, std::uint32_t seed) {
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const int dx = x - cx;
      const int dy = y - cy;
      const int n = tiledNoise(x + 32, y + 32, 2, 256, seed);
      if (dx * dx + dy * dy <= radius * radius && n > 300) {
        canvas.set(x, y, shade(kSmoke, base + (dy < 0 ? 1 : -1) + n / 400));
      }
    }
  }
}

void drawSparks(Canvas& canvas, int cx, int cy, int reach, int count, std::uint8_t ramp,
                std::uint32_t seed) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const int degrees = random.between(0, 359);
    const int r = random.between(reach / 2, reach);
    // Rounded half away from zero.
    auto rounded = [](std::int64_t unitsTimes) {
      return static_cast<int>((unitsTimes + (unitsTimes < 0 ? -16383 : 16383)) / 32767);
    };
    const int x = cx + rounded(std::int64_t{sineOfTurn(turnOf(degrees + 90, 360))} * r * 2);
    const int y = cy + rounded(std::int64_t{sineOfTurn(turnOf(degrees, 360))} * r);
    canvas.set(x, y, shade(ramp, random.between(11, 15)));
  }
}

}  // namespace

Canvas playerFrame(int frame) {
  Canvas canvas = playerHull();
  drawFlame(canvas, frame);
  return canvas;
}

Canvas enemyFrame(int frame) {
  std::vector<std::pair<int, int>> lights;
  Canvas canvas = enemyHull(lights);
  // Two lights of the spine are lit at a time, running from the tail to the claw.
  const int count = static_cast<int>(lights.size());
  for (int i = 0; i < count; ++i) {
    const int lit = count - 1 - frame % count;
    const bool on = i == lit || i == (lit + 3) % count;
    const auto [x, y] = lights[static_cast<std::size_t>(i)];
    canvas.set(x, y, shade(kGreen, on ? 15 : 4));
    if (on) {
      canvas.set(x, y - 1, shade(kGreen, 10));
    }
  }
  // The claw tip blinks red in the first half of the cycle.
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      if (canvas.at(x, y) == shade(kRed, 5)) {
        canvas.set(x, y, shade(kRed, frame < 3 ? 13 : 3));
      }
    }
  }
  return canvas;
}

Canvas shieldFrame(int frame) {
  Canvas canvas(kCellWidth, kCellHeight);
  // An ellipse of radii 23.5 and 11.5 round (24.5, 12), in half pixels so that all is whole.
  constexpr std::int64_t kRadiusX = 47;
  constexpr std::int64_t kRadiusY = 23;
  const std::uint8_t ramp = frame == 0 ? kCyan : kGold;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const std::int64_t dx = 2 * x - 49;
      const std::int64_t dy = 2 * y - 24;
      // The distance from the centre in 1/1024 of the ellipse, and from the ring in 1/1024 pixel.
      const std::int64_t distance =
          isqrt(((dx * dx * kRadiusY * kRadiusY + dy * dy * kRadiusX * kRadiusX) << 20) /
                (kRadiusX * kRadiusX * kRadiusY * kRadiusY));
      const std::int64_t ring = std::abs(distance - 1024) * kRadiusY / 2;
      if (ring > (frame == 0 ? 1638 : 1229)) {
        continue;
      }
      // Brightest at the front, where the shield meets the flight path.
      int s = static_cast<int>((13 * 1024 - ring * 4 + dx * 2048 / kRadiusX) / 1024);
      if (frame == 1) {
        // The last shield is failing: the ring breaks up into dashes, ten to the turn.
        const int segment =
            static_cast<int>((angleOf(dy * kRadiusX, dx * kRadiusY) + 3200) * 5 / 1000);
        if (segment % 4 == 0) {
          continue;
        }
        s -= 1;
      }
      if ((x + y) % 2 == 0 && ring > 922) {
        continue;
      }
      canvas.set(x, y, shade(ramp, s));
    }
  }
  return canvas;
}

Canvas playerExplosionFrame(int frame) {
  Canvas canvas(kCellWidth, kCellHeight);
  const int cx = 26;
  const int cy = 12;
  if (frame == 0) {
    drawFireball(canvas, cx, cy, 12, 6, 17, 31);
    drawSparks(canvas, cx, cy, 9, 14, kCyan, 32);
  } else if (frame == 1) {
    drawSmokePuff(canvas, cx - 14, cy + 3, 4, 5, 41);
    drawSmokePuff(canvas, cx + 13, cy - 4, 4, 5, 42);
    drawFireball(canvas, cx, cy, 20, 10, 16, 43);
    drawSparks(canvas, cx, cy, 11, 22, kGold, 44);
  } else {
    // Cooling debris drifting apart: the wait before the next ship.
    drawSmokePuff(canvas, cx - 14, cy + 2, 5, 4, 51);
    drawSmokePuff(canvas, cx + 12, cy - 3, 5, 4, 52);
    drawSmokePuff(canvas, cx, cy + 1, 6, 5, 53);
    drawFireball(canvas, cx + 1, cy, 5, 3, 9, 54);
    drawSparks(canvas, cx, cy, 11, 16, kCyan, 55);
  }
  return canvas;
}

Canvas enemyExplosionFrame(int frame) {
  Canvas canvas(kCellWidth, kCellHeight);
  const int cx = 24;
  const int cy = 12;
  if (frame == 0) {
    drawFireball(canvas, cx, cy, 9, 5, 17, 61);
    drawSparks(canvas, cx, cy, 7, 10, kGold, 62);
    return canvas;
  }
  if (frame == 1) {
    drawFireball(canvas, cx, cy, 18, 10, 16, 63);
    drawSparks(canvas, cx, cy, 12, 20, kGold, 64);
    return canvas;
  }
  // The wreck: the hull broken in two, charred, with embers and a plume of smoke.
  std::vector<std::pair<int, int>> lights;
  const Canvas hull = enemyHull(lights);
  Random random(71);
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const std::uint8_t index = hull.at(x, y);
      if (index == kTransparent) {
        continue;
      }
      // Burnt through where the noise says so.
      const int burn = tiledNoise(x, y, 4, 256, 72);
      if (burn > 760 && index != kOutline) {
        continue;
      }
      const int split = x < 22 ? -1 : 2;  // the claw sags, the tail lifts
      std::uint8_t charred = kOutline;
      if (index != kOutline) {
        const int light = (index % kRampLength) / 2 + 1 + (burn < 300 ? 1 : 0);
        charred = shade(kSmoke, light);
      }
      canvas.set(x + (x < 22 ? -1 : 1), y + split + 1, charred);
    }
  }
  drawSmokePuff(canvas, 30, 6, 5, 8, 73);
  drawSmokePuff(canvas, 35, 3, 4, 9, 74);
  for (int i = 0; i < 14; ++i) {
    const int x = random.between(8, 40);
    const int y = random.between(9, 19);
    if (canvas.at(x, y) != kTransparent) {
      canvas.set(x, y, shade(kFire, random.between(9, 14)));
    }
  }
  drawFireball(canvas, 23, 14, 4, 3, 12, 75);
  return canvas;
}

Canvas laserFrame() {
  Canvas canvas(kLaserWidth, kLaserHeight);
  for (int x = 0; x < kLaserWidth; ++x) {
    // The bolt's head, on the right, is white hot; its tail fades to red.
    canvas.set(x, 1, x >= 12 ? shade(kGrey, 15) : shade(kFire, 8 + x * 7 / 12));
    if (x >= 4) {
      const std::uint8_t glow = shade(kRed, 6 + (x - 4) * 6 / 12);
      canvas.set(x, 0, glow);
      canvas.set(x, 2, glow);
    }
  }
  return canvas;
}

Canvas pauseBanner() {
  Canvas canvas(kBannerWidth, kBannerHeight);
  // A bevelled steel plate with its corners cut.
  for (int y = 0; y < kBannerHeight; ++y) {
    for (int x = 0; x < kBannerWidth; ++x) {
      const int cut = 5;
      const int fromCorner = std::min(x, kBannerWidth - 1 - x) + std::min(y, kBannerHeight - 1 - y);
      if (fromCorner < cut) {
        continue;
      }
      std::uint8_t index = shade(kSteel, 3 - (y * 2 / kBannerHeight) + (bayer(x, y) > 11 ? 1 : 0));
      if (fromCorner < cut + 1) {
        index = kOutline;
      } else if (fromCorner < cut + 3 || x < 3 || y < 3) {
        index = shade(kSteel, y < kBannerHeight / 2 ? 12 : 8);
      }
      if (x >= kBannerWidth - 3 || y >= kBannerHeight - 3) {
        index = fromCorner < cut + 1 ? kOutline : shade(kSteel, 4);
      }
      if (x == 0 || y == 0 || x == kBannerWidth - 1 || y == kBannerHeight - 1) {
        index = kOutline;
      }
      canvas.set(x, y, index);
    }
  }
  TextStyle title;
  title.scaleX = 3;
  title.scaleY = 3;
  title.topShade = 15;
  title.bottomShade = 7;
  title.outline = kOutline;
  title.smooth = true;
  drawTextCentred(canvas, kBannerWidth / 2, 9, "PAUSED", title);
  // The key that resumes, as it is bound, the game writes below the banner.
  return canvas;
}

Canvas spriteSheet() {
  using sprite_grid::Strip;
  Canvas sheet(sprite_grid::sheetWidth(), sprite_grid::sheetHeight());
  // Each strip's frames, drawn by the maker of its kind.
  auto strip = [&](const Strip& where, auto&& frameOf) {
    for (int f = 0; f < where.frames; ++f) {
      sheet.draw(frameOf(f), sprite_grid::frameX(where, f), sprite_grid::frameY(where));
    }
  };
  strip(sprite_grid::kPlayer, playerFrame);
  strip(sprite_grid::kEnemy, enemyFrame);
  strip(sprite_grid::kPauseBanner, [](int) { return pauseBanner(); });
  strip(sprite_grid::kLaser, [](int) { return laserFrame(); });
  strip(sprite_grid::kPlayerExplosion, playerExplosionFrame);
  strip(sprite_grid::kEnemyExplosion, enemyExplosionFrame);
  strip(sprite_grid::kShieldGlow, shieldFrame);
  // The respawn wait and the wreck share the explosions' last cells.
  static_assert(sprite_grid::kPlayerRespawn.column == sprite_grid::kPlayerExplosion.column + 2);
  static_assert(sprite_grid::kEnemyWreck.column == sprite_grid::kEnemyExplosion.column + 2);
  strip(sprite_grid::kHunter, hunterFrame);
  strip(sprite_grid::kBomber, bomberFrame);
  strip(sprite_grid::kBomberBomb, bomberBombFrame);
  strip(sprite_grid::kSplitter, splitterFrame);
  strip(sprite_grid::kSplinter, splinterFrame);
  strip(sprite_grid::kShieldPowerUp, shieldPowerUpFrame);
  strip(sprite_grid::kRapidFirePowerUp, rapidFirePowerUpFrame);
  strip(sprite_grid::kBombPowerUp, bombPowerUpFrame);
  strip(sprite_grid::kBoss, bossFrame);
  strip(sprite_grid::kBossHit, [](int) { return bossHitFrame(); });
  strip(sprite_grid::kBossExplosion, bossExplosionFrame);
  strip(sprite_grid::kPanicFlash, panicFlashFrame);
  return sheet;
}

}  // namespace assets
