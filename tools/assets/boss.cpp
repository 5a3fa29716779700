#include "boss.h"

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

// The hull's half height at column x: a blunt prow behind the jaws, a deep body, a tapered
// stern before the engines. Zero where there is no hull.
int hullHalfHeight(int x) {
  if (x < 26 || x > 140) {
    return 0;
  }
  if (x < 60) {
    return blend(12, 27, x - 26, 34);
  }
  if (x < 124) {
    return 27;
  }
  return blend(27, 18, x - 124, 16);
}

// The dorsal tower (and, mirrored, the keel): a swept fin from x 78 to 126.
int finHalfHeight(int x) {
  if (x < 78 || x > 126) {
    return 0;
  }
  if (x < 112) {
    return blend(27, 37, x - 78, 34);
  }
  return blend(37, 27, x - 112, 14);
}

// The upper jaw's rows at column x (the lower one mirrors it): from its tip at x 4 back into
// the prow, its inner edge curving away from the maw.
bool inUpperJaw(int x, int y) {
  if (x < 4 || x > 40) {
    return false;
  }
  const int outer = kCentreY - blend(5, 17, x - 4, 36);
  const int inner = kCentreY - blend(3, 7, x - 4, 36) + (x < 10 ? 1 : 0);
  return y >= outer && y <= inner;
}

bool inHull(int x, int y) {
  const int dy = y > kCentreY ? y - kCentreY : kCentreY - y;
  return dy <= hullHalfHeight(x) || dy <= finHalfHeight(x) || inUpperJaw(x, y) ||
         inUpperJaw(x, 2 * kCentreY - y);
}

constexpr int kLightsX[] = {50, 62, 74, 86, 98, 110, 122};
constexpr int kLights = sizeof(kLightsX) / sizeof(kLightsX[0]);
constexpr int kEngineRows[] = {kCentreY - 12, kCentreY, kCentreY + 12};

Canvas bossHull(int frame) {
  Canvas canvas(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!inHull(x, y)) {
        continue;
      }
      // Lit from above: bright on the back, dark on the belly, dithered between.
      const int fromTop = y * 12 / kHeight;
      int s = 12 - fromTop + (bayer(x, y) > 10 ? 1 : 0);
      // A highlight along every upper edge, a shadow under every lower one.
      if (!inHull(x, y - 1)) {
        s += 3;
      } else if (!inHull(x, y + 1)) {
        s -= 3;
      }
      std::uint8_t ramp = kPurple;
      const bool jaw = x <= 40 && (inUpperJaw(x, y) || inUpperJaw(x, 2 * kCentreY - y));
      if (jaw) {
        ramp = kSteel;
      }
      // Armour plates: a seam every 16 columns and along the flanks.
      const int dy = y > kCentreY ? y - kCentreY : kCentreY - y;
      if (!jaw && ((x - 44) % 16 == 0 || dy == 18)) {
        s -= 3;
      }
      // The fin is a darker alloy, noise-worn.
      if (dy > hullHalfHeight(x) && !jaw) {
        ramp = kRed;
        s = s - 4 + tiledNoise(x, y, 4, 256, 91) / 400;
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
  // Three eyes above the maw, green and unblinking; the middle one watches the ship.
  for (int e = 0; e < 3; ++e) {
    const int ex = 44 + e * 7;
    const int ey = kCentreY - 13 + (e == 1 ? -2 : 0);
    canvas.fillRect(ex - 1, ey - 1, 5, 4, kOutline);
    canvas.fillRect(ex, ey, 3, 2, shade(kGreen, 13));
    canvas.set(ex + (frame % 2), ey, shade(kGreen, 15));
  }
  // Running lights along the spine, two lit at a time, running towards the maw.
  for (int i = 0; i < kLights; ++i) {
    const int lit = kLights - 1 - (frame * 2) % kLights;
    const bool on = i == lit || i == (lit + 3) % kLights;
    canvas.fillRect(kLightsX[i], kCentreY - 1, 2, 2, shade(kGreen, on ? 15 : 4));
    canvas.fillRect(kLightsX[i], kCentreY + 1, 2, 1, shade(kGreen, on ? 10 : 2));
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
