#include "backdrop.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace assets {

namespace {

constexpr double kPi = 3.14159265358979;

// A ramp shade in sixteenths, dithered to the nearest whole shade.
std::uint8_t dithered(std::uint8_t ramp, int sixteenths, int x, int y) {
  int s = sixteenths >> 4;
  if ((sixteenths & 15) > bayer(x, y)) {
    ++s;
  }
  return shade(ramp, s);
}

void drawStar(Canvas& sky, int x, int y, int brightness, std::uint8_t ramp) {
  sky.set(x, y, shade(ramp, brightness));
  if (brightness >= 13) {
    // A bright star: a small cross of light.
    const std::uint8_t glint = shade(ramp, brightness - 6);
    sky.set(x - 1, y, glint);
    sky.set(x + 1, y, glint);
    sky.set(x, y - 1, glint);
    sky.set(x, y + 1, glint);
  }
  if (brightness >= 15) {
    const std::uint8_t far = shade(ramp, 5);
    sky.set(x - 2, y, far);
    sky.set(x + 2, y, far);
    sky.set(x, y - 2, far);
    sky.set(x, y + 2, far);
  }
}

// A banded gas planet lit from the upper left, with a thin ring.
Canvas makeDeepSpace();

}  // namespace

void drawPlanet(Canvas& sky, int cx, int cy, int radius) {
  auto ringAt = [&](int x, int y, bool front) {
    const double dx = static_cast<double>(x - cx) / (radius * 1.9);
    const double dy = static_cast<double>(y - cy) / (radius * 0.42);
    const double r = std::sqrt(dx * dx + dy * dy);
    return r > 0.82 && r < 1.0 && ((y >= cy) == front);
  };
  for (int y = cy - radius * 2; y <= cy + radius * 2; ++y) {
    for (int x = cx - radius * 2; x <= cx + radius * 2; ++x) {
      if (ringAt(x, y, false)) {
        sky.set(x, y, dithered(kRock, 7 * 16 + ((x - cx) * 16) / radius, x, y));
      }
    }
  }
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const double nx = static_cast<double>(x - cx) / radius;
      const double ny = static_cast<double>(y - cy) / radius;
      const double d2 = nx * nx + ny * ny;
      if (d2 > 1.0) {
        continue;
      }
      const double nz = std::sqrt(1.0 - d2);
      const double light = std::max(0.0, -0.55 * nx - 0.5 * ny + 0.67 * nz);
      // Cloud bands across the disc, their edges stirred a little by noise.
      const int band = ((y - cy + radius) * 3 + tiledNoise(x, y, 8, 1 << 16, 9) / 48) / 16;
      const int s = static_cast<int>(light * 11.0 * 16.0) + 10;
      sky.set(x, y, dithered(band % 3 == 1 ? kNebula : kPurple, s, x, y));
    }
  }
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius * 2; x <= cx + radius * 2; ++x) {
      if (ringAt(x, y, true)) {
        sky.set(x, y, dithered(kRock, 10 * 16 - ((x - cx) * 12) / radius, x, y));
      }
    }
  }
}

namespace {

// Height of the ground above the bottom row at world column x; periodic in the world width.
int groundHeight(int x) {
  const double phase = 2.0 * kPi * x / kWorldWidth;
  const double rolling = 34.0 * std::sin(phase * 3 + 0.7) + 16.0 * std::sin(phase * 7 + 2.1) +
                         7.0 * std::sin(phase * 17 + 0.3);
  const int rough = tiledFractal(x, 0, 32, kWorldWidth, 4, 21) / 40;
  return 74 + static_cast<int>(rolling) + rough;
}

}  // namespace

Canvas spaceBackdrop() {
  Canvas sky = deepSpace();
  sky.setWrapX(true);
  drawPlanet(sky, 470, 150, 40);
  return sky;
}

// Every screen picture starts from the same sky, so it is made once.
Canvas deepSpace() {
  static const Canvas sky = makeDeepSpace();
  return sky;
}

namespace {

Canvas makeDeepSpace() {
  Canvas sky(kScreenWidth, kScreenHeight, shade(kSpace, 0));
  sky.setWrapX(true);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // Two clouds of gas, violet and teal, drifting through the dark.
      const int violet = tiledFractal(x, y, 128, kScreenWidth, 5, 1);
      const int teal = tiledFractal(x, y + 300, 160, kScreenWidth, 5, 2);
      const int depth = 16 + y * 20 / kScreenHeight;  // a little lighter towards the ground
      const int violetGlow = std::max(0, violet - 540) / 2;
      const int tealGlow = std::max(0, teal - 570) / 2;
      if (violetGlow > depth && violetGlow >= tealGlow) {
        sky.set(x, y, dithered(kNebula, std::min(violetGlow, 120), x, y));
      } else if (tealGlow > depth) {
        sky.set(x, y, dithered(kTeal, std::min(tealGlow, 110), x, y));
      } else {
        sky.set(x, y, dithered(kSpace, depth, x, y));
      }
    }
  }
  Random random(7);
  for (int i = 0; i < 1100; ++i) {
    drawStar(sky, random.between(0, kScreenWidth - 1), random.between(0, kScreenHeight - 1),
             random.between(3, 8), random.between(0, 3) == 0 ? kBlue : kGrey);
  }
  for (int i = 0; i < 140; ++i) {
    drawStar(sky, random.between(0, kScreenWidth - 1), random.between(0, kScreenHeight - 1),
             random.between(9, 12), random.between(0, 2) == 0 ? kBlue : kGrey);
  }
  for (int i = 0; i < 22; ++i) {
    drawStar(sky, random.between(0, kScreenWidth - 1), random.between(0, kScreenHeight - 1),
             random.between(13, 15), random.between(0, 1) == 0 ? kBlue : kGrey);
  }
  return sky;
}

}  // namespace

Canvas groundForeground() {
  Canvas ground(kWorldWidth, kScreenHeight);
  ground.setWrapX(true);
  for (int x = 0; x < kWorldWidth; ++x) {
    const int top = kScreenHeight - groundHeight(x);
    const int leftTop = kScreenHeight - groundHeight(x - 1);
    const int rightTop = kScreenHeight - groundHeight(x + 1);
    for (int y = top; y < kScreenHeight; ++y) {
      const int depth = y - top;
      // Rock strata, darker with depth, lit along the ridge; slopes facing left catch the light.
      const int strata = tiledFractal(x, y * 3, 64, kWorldWidth, 4, 22);
      int s = 7 * 16 - depth * 2 + (strata - 512) / 5;
      if (depth < 2) {
        s = 13 * 16;
      } else if (depth < 4) {
        s = 10 * 16;
      } else if (leftTop > top && depth < 7) {
        s += 40;
      } else if (rightTop > top && depth < 6) {
        s -= 20;
      }
      ground.set(x, y, dithered(kRock, std::max(s, 2 * 16), x, y));
    }
  }
  // Glowing moss in the hollows and craters pitting the slopes.
  Random random(23);
  for (int i = 0; i < 24; ++i) {
    const int x = random.between(0, kWorldWidth - 1);
    const int y = kScreenHeight - groundHeight(x) + random.between(10, 50);
    const int r = random.between(3, 7);
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r * 2; dx <= r * 2; ++dx) {
        if (dx * dx + dy * dy * 4 > r * r * 4 || ground.at(x + dx, y + dy) == kTransparent) {
          continue;
        }
        const std::uint8_t inside = dy < 0 ? shade(kRock, 3) : shade(kRock, 5);
        const bool rim = dx * dx + dy * dy * 4 > (r - 1) * (r - 1) * 4;
        ground.set(x + dx, y + dy, rim ? (dy < 0 ? shade(kRock, 3) : shade(kRock, 9)) : inside);
      }
    }
  }
  for (int x = 0; x < kWorldWidth; ++x) {
    const int glow = tiledNoise(x, 0, 16, kWorldWidth, 24);
    if (glow > 700) {
      const int top = kScreenHeight - groundHeight(x);
      const int tufts = (glow - 700) / 60;
      for (int d = 0; d < tufts; ++d) {
        ground.set(x, top - 1 - d + (x % 2), static_cast<std::uint8_t>(kGlow + std::min(6, 6 - d)));
      }
    }
  }
  return ground;
}

}  // namespace assets
