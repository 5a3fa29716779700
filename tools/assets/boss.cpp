#include "boss.h"

#include "fixed_math.h"
#include "graphics/sprite_grid.h"
#include "noise.h"
#include "pixel_art.h"

// Integer arithmetic only, so that every machine draws the same pixels.
namespace assets {

namespace {

constexpr std::uint8_t kOutline = 0;
constexpr int kWidth = sprite_grid::kBoss.width;
constexpr int kHeight = sprite_grid::kBoss.height;
constexpr int kCentreY = kHeight / 2;

// Straight-line blend of a to b as t goes from 0 to span.
int blend(int a, int b, int t, int span) {
  return a + (b - a) * t / span;
}

// The hull's half height at column x: a domed prow behind the jaws, a deep body, a waist,
// and the engine section. Zero where there is no hull.
int hullHalfHeight(int x) {
  if (x < 24 || x > 140) {
    return 0;
  }
  if (x < 58) {
    // A quarter ellipse: the dome of the prow.
    const std::int64_t u = 58 - x;
    return static_cast<int>(isqrt((34 * 34 - u * u) * 26 * 26 / (34 * 34)));
  }
  if (x < 96) {
    return blend(26, 28, x - 58, 38);
  }
  if (x < 108) {
    return blend(28, 19, x - 96, 12);
  }
  if (x < 132) {
    return 21;
  }
  return blend(21, 16, x - 132, 8);
}

// The swept fin on the back (and, mirrored, the keel): rising towards the tail, cut off square.
int finHalfHeight(int x) {
  if (x < 88 || x > 130) {
    return 0;
  }
  return blend(24, 38, x - 88, 42);
}

// The upper jaw's rows at column x (the lower one mirrors it): from its tip at x 2 back into
// the prow, its inner edge curving away from the maw.
bool inUpperJaw(int x, int y) {
  if (x < 2 || x > 42) {
    return false;
  }
  const int outer = kCentreY - blend(6, 20, x - 2, 40);
  const int inner = kCentreY - blend(3, 8, x - 2, 40) + (x < 8 ? 1 : 0);
  return y >= outer && y <= inner;
}

bool inHull(int x, int y) {
  const int dy = y > kCentreY ? y - kCentreY : kCentreY - y;
  return dy <= hullHalfHeight(x) || dy <= finHalfHeight(x) || inUpperJaw(x, y) ||
         inUpperJaw(x, 2 * kCentreY - y);
}

constexpr int kLightsX[] = {48, 58, 68, 78, 88, 98, 108, 118};
constexpr int kLights = sizeof(kLightsX) / sizeof(kLightsX[0]);
constexpr int kLightsRow = kCentreY + 16;
constexpr int kEngineRows[] = {kCentreY - 11, kCentreY, kCentreY + 11};
constexpr int kCoreX = 80;
constexpr int kTurretsX[] = {66, 100};

Canvas bossHull(int frame) {
  Canvas canvas(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!inHull(x, y)) {
        continue;
      }
      const int dy = y > kCentreY ? y - kCentreY : kCentreY - y;
      const int body = hullHalfHeight(x);
      const bool jaw = x <= 42 && (inUpperJaw(x, y) || inUpperJaw(x, 2 * kCentreY - y));
      const bool fin = !jaw && dy > body;
      // A rounded hull lit from above: brightest a third of the way down from the back,
      // darkest along the belly, dithered between.
      const int across = body > 0 ? (y - kCentreY) * 16 / body : 0;  // -16 to 16
      const int fromLight = across + 7 < 0 ? -(across + 7) : across + 7;
      int s = 14 - fromLight * 10 / 23 - (across > 8 ? 2 : 0) + (bayer(x, y) > 10 ? 1 : 0);
      // A highlight along every upper edge, a shadow under every lower one.
      if (!inHull(x, y - 1)) {
        s += 3;
      } else if (!inHull(x, y + 1)) {
        s -= 3;
      }
      std::uint8_t ramp = kPurple;
      if (jaw) {
        ramp = kSteel;
        s = 12 - (y > kCentreY ? 5 : 0) + (!inHull(x, y - 1) ? 3 : 0);
      } else if (fin) {
        // The fins are a darker alloy, noise-worn, lit along their leading edge.
        ramp = kRed;
        s = 7 - (y > kCentreY ? 3 : 0) + tiledNoise(x, y, 4, 256, 91) / 300 +
            (!inHull(x - 1, y) ? 4 : 0);
      } else if ((x - 40) % 14 == 0 || dy == 19) {
        // Armour plates: seams across and along the flanks.
        s -= 3;
      }
      canvas.set(x, y, shade(ramp, s));
    }
  }
  // The maw between the jaws: a furnace that breathes with the frames.
  const int glow = 10 + (frame == 1 || frame == 3 ? 2 : 0) + (frame == 2 ? 4 : 0);
  for (int x = 8; x <= 34; ++x) {
    const int reach = blend(2, 6, x - 8, 26);
    for (int dy = -reach; dy <= reach; ++dy) {
      const int heat = glow - (dy < 0 ? -dy : dy) * 2 - (34 - x) / 5;
      canvas.set(x, kCentreY + dy, heat >= 3 ? shade(kFire, heat) : shade(kGrey, 1));
    }
  }
  // Three eyes on the dome above the maw, green and unblinking; one watches the ship.
  for (int e = 0; e < 3; ++e) {
    const int ex = 36 + e * 7;
    const int ey = kCentreY - 13 - e;
    canvas.fillRect(ex - 1, ey - 1, 5, 4, kOutline);
    canvas.fillRect(ex, ey, 3, 2, shade(kGreen, 12));
    canvas.set(ex + (frame % 2) * 2, ey, shade(kGreen, 15));
  }
  // The core amidships, in a steel collar: a furnace that swells and sinks, the place to hit.
  for (int dy = -10; dy <= 10; ++dy) {
    for (int dx = -10; dx <= 10; ++dx) {
      const int d2 = dx * dx + dy * dy;
      const int core = 36 + (frame == 2 ? 12 : frame % 2 == 1 ? 6 : 0);
      if (d2 <= core) {
        canvas.set(kCoreX + dx, kCentreY + dy, shade(kFire, 15 - d2 * 7 / core));
      } else if (d2 <= 64) {
        canvas.set(kCoreX + dx, kCentreY + dy, kOutline);
      } else if (d2 <= 100) {
        canvas.set(kCoreX + dx, kCentreY + dy, shade(kSteel, dy < 0 ? 12 - (dx < 0 ? 0 : 3) : 5));
      }
    }
  }
  // Two gun turrets on the back, their barrels forward.
  for (const int tx : kTurretsX) {
    const int top = kCentreY - hullHalfHeight(tx);
    canvas.fillEllipse(tx, top, 5, 4, shade(kSteel, 8));
    canvas.fillEllipse(tx - 1, top - 1, 3, 2, shade(kSteel, 12));
    canvas.fillRect(tx - 13, top - 2, 9, 2, shade(kSteel, 6));
    canvas.set(tx - 13, top - 2, shade(kRed, frame % 2 == 0 ? 14 : 8));
  }
  // Running lights along the lower flank, two lit at a time, running towards the maw.
  for (int i = 0; i < kLights; ++i) {
    const int lit = kLights - 1 - (frame * 2) % kLights;
    const bool on = i == lit || i == (lit + 4) % kLights;
    canvas.fillRect(kLightsX[i], kLightsRow, 2, 2, shade(kGreen, on ? 15 : 4));
  }
  // The engine bank at the stern: three nozzles, their flames throbbing out of step.
  for (int n = 0; n < 3; ++n) {
    const int ny = kEngineRows[n];
    canvas.fillRect(138, ny - 3, 5, 7, shade(kSmoke, 3));
    canvas.fillRect(139, ny - 2, 3, 5, shade(kSmoke, 6));
    const int length = 6 + ((frame + n) % 4) * 2;
    for (int d = 0; d < length; ++d) {
      const int half = d < length / 2 ? 2 : 1;
      for (int dy = -half; dy <= half; ++dy) {
        const int heat = 15 - d * 9 / length - (dy < 0 ? -dy : dy) * 3;
        if (heat >= 4) {
          canvas.set(143 + d, ny + dy, shade(kFire, heat));
        }
      }
    }
  }
  outlineShape(canvas, kOutline);
  return canvas;
}

// A ragged fireball: hottest in the middle, its rim broken by noise. Radii in pixels; the
// distance is measured in 1/16 pixels against an ellipse.
void drawFireball(Canvas& canvas, int cx, int cy, int rx, int ry, int heat, std::uint32_t seed) {
  for (int y = cy - ry - 2; y <= cy + ry + 2; ++y) {
    for (int x = cx - rx - 2; x <= cx + rx + 2; ++x) {
      const long long dx = static_cast<long long>(x - cx) * ry;
      const long long dy = static_cast<long long>(y - cy) * rx;
      const long long r = static_cast<long long>(rx) * ry;
      // edge is the distance from the centre as a fraction of the rim, in 1/256.
      const long long d2 = (dx * dx + dy * dy) * 65536 / (r * r);
      int edge = 0;
      while (static_cast<long long>(edge + 1) * (edge + 1) <= d2) {
        ++edge;
      }
      edge += (tiledNoise(x + 64, y + 64, 4, 256, seed) - 512) / 6;
      if (edge > 256) {
        continue;
      }
      const int s = heat - edge * 12 / 256;
      if (s >= 2) {
        canvas.set(x, y, shade(kFire, s));
      }
    }
  }
}

void drawSmoke(Canvas& canvas, int cx, int cy, int radius, int base, std::uint32_t seed) {
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius * 2; x <= cx + radius * 2; ++x) {
      const int dx = (x - cx) / 2;
      const int dy = y - cy;
      const int n = tiledNoise(x + 32, y + 32, 4, 256, seed);
      if (dx * dx + dy * dy <= radius * radius && n > 330) {
        canvas.set(x, y, shade(kSmoke, base + (dy < 0 ? 1 : -1) + n / 400));
      }
    }
  }
}

}  // namespace

Canvas bossFrame(int frame) {
  return bossHull(frame);
}

Canvas bossHitFrame() {
  Canvas canvas = bossHull(0);
  // Every lit pixel goes white hot, keeping a hint of its shading; the outline stays black.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t index = canvas.at(x, y);
      if (index != kTransparent && index != kOutline) {
        canvas.set(x, y, shade(kGrey, 11 + (index % kRampLength) / 4));
      }
    }
  }
  return canvas;
}

Canvas bossExplosionFrame(int frame) {
  Canvas canvas(kWidth, kHeight);
  Random random(static_cast<std::uint32_t>(300 + frame));
  if (frame == 0) {
    // The hull still there, bursting at its seams.
    canvas = bossHull(2);
    for (int i = 0; i < 7; ++i) {
      drawFireball(canvas, random.between(30, 130), random.between(18, 60), random.between(7, 12),
                   random.between(5, 9), 16, 310 + static_cast<std::uint32_t>(i));
    }
    return canvas;
  }
  if (frame == 1) {
    drawSmoke(canvas, 30, 22, 10, 6, 320);
    drawSmoke(canvas, 124, 56, 10, 6, 321);
    drawFireball(canvas, kWidth / 2, kCentreY, 70, 36, 17, 322);
    drawFireball(canvas, 40, 50, 16, 10, 15, 323);
    drawFireball(canvas, 118, 24, 16, 10, 15, 324);
    return canvas;
  }
  // What is left: drifting smoke, glowing debris and embers.
  drawSmoke(canvas, 40, 30, 14, 5, 330);
  drawSmoke(canvas, 100, 46, 16, 5, 331);
  drawSmoke(canvas, 76, 36, 12, 6, 332);
  for (int i = 0; i < 60; ++i) {
    const int x = random.between(6, kWidth - 8);
    const int y = random.between(6, kHeight - 8);
    canvas.set(x, y, shade(kFire, random.between(8, 15)));
    if (i % 3 == 0) {
      canvas.set(x + 1, y, shade(kFire, 6));
    }
  }
  for (int i = 0; i < 6; ++i) {
    const int x = random.between(20, kWidth - 30);
    const int y = random.between(16, kHeight - 20);
    canvas.fillRect(x, y, random.between(4, 9), random.between(2, 4), shade(kPurple, 3));
    canvas.set(x, y, shade(kFire, 12));
  }
  outlineShape(canvas, kOutline);
  return canvas;
}

Canvas panicFlashFrame(int frame) {
  Canvas canvas(kWidth, kHeight);
  // A ring in a space where the frame is a circle: x as it is, y doubled.
  const int outer = frame == 0 ? 28 : 22 + frame * 18;
  const int thickness = 6 + frame * 2;
  const int inner = outer - thickness;
  const std::uint8_t ramps[] = {kGrey, kGold, kCyan, kCyan};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int u = x - kWidth / 2;
      const int v = (y - kCentreY) * 2;
      const int d2 = u * u + v * v;
      if (frame == 0 && d2 < inner * inner) {
        canvas.set(x, y, shade(kGrey, 15 - d2 * 4 / (inner * inner)));
        continue;
      }
      if (d2 < inner * inner || d2 > outer * outer) {
        continue;
      }
      // Brightest on the ring's leading edge; the last frames fade by dithering out.
      const int depth = (d2 - inner * inner) * 8 / (outer * outer - inner * inner);
      if (frame >= 2 && bayer(x, y) < (frame - 1) * 5) {
        continue;
      }
      canvas.set(x, y, shade(ramps[frame], 8 + depth - frame));
    }
  }
  return canvas;
}

}  // namespace assets
