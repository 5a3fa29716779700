#include "backdrop.h"

#include <algorithm>
#include <cstdint>

#include "fixed_math.h"
#include "noise.h"

namespace assets {

namespace {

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
  // The ring is an ellipse 1.9 radii across and 0.42 high, its inner edge at 0.82 of it: in
  // whole numbers, r^2 = (x^2 0.1764 + y^2 3.61) / (0.636804 radius^2).
  const std::int64_t ringScale = 636'804LL * radius * radius;
  auto ringAt = [&](int x, int y, bool front) {
    const std::int64_t dx = x - cx;
    const std::int64_t dy = y - cy;
    const std::int64_t r2 = dx * dx * 176'400 + dy * dy * 3'610'000;
    return r2 * 10'000 > 6'724 * ringScale && r2 < ringScale && ((y >= cy) == front);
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
      const std::int64_t dx = x - cx;
      const std::int64_t dy = y - cy;
      const std::int64_t depth2 = std::int64_t{radius} * radius - dx * dx - dy * dy;
      if (depth2 < 0) {
        continue;
      }
      // The surface's normal in 1/1024, and the light on it from the upper left.
      const std::int64_t nz = isqrt(depth2 << 20) / radius;
      const std::int64_t light =
          std::max<std::int64_t>(0, ((-550 * dx - 500 * dy) * 1024 / radius + 670 * nz) / 1000);
      // Cloud bands across the disc, their edges stirred a little by noise.
      const int band = ((y - cy + radius) * 3 + tiledNoise(x, y, 8, 1 << 16, 9) / 48) / 16;
      const int s = static_cast<int>(light * 11 * 16 / 1024) + 10;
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
  // Three hills of 3, 7 and 17 to the world, each starting at its own point of its turn.
  struct Hill {
    int height;
    int perWorld;
    int startMillionths;  // of a turn
  };
  constexpr Hill kHills[] = {{34, 3, 111'408}, {16, 7, 334'225}, {7, 17, 47'746}};
  int sum = 0;
  for (const Hill& hill : kHills) {
    const std::uint32_t phase = turnOf(std::int64_t{hill.perWorld} * x, kWorldWidth) +
                                turnOf(hill.startMillionths, 1'000'000);
    sum += hill.height * sineOfTurn(phase);
  }
  const int rolling = sum / 32767;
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
