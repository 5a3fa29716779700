#include "raiders.h"

#include <string>
#include <string_view>
#include <vector>

#include "graphics/sprite_grid.h"
#include "noise.h"
#include "pixel_art.h"
#include "pixel_font.h"

// Integer arithmetic only, so that every machine draws the same pixels.
namespace assets {

namespace {

constexpr std::uint8_t kOutline = 0;

using Rows = std::vector<std::string>;

// A hull lit from above: the upper rows, the spine, then the upper rows again upside down with
// each key swapped for its shadow key.
Rows mirroredHull(int blankRowsAbove, const Rows& upper, const std::string& spine,
                  std::string_view keys, std::string_view shadowKeys) {
  Rows rows(static_cast<std::size_t>(blankRowsAbove));
  rows.insert(rows.end(), upper.begin(), upper.end());
  rows.push_back(spine);
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
    std::string mirrored = *it;
    for (char& c : mirrored) {
      const std::size_t k = keys.find(c);
      if (k != std::string_view::npos) {
        c = shadowKeys[k];
      }
    }
    rows.push_back(mirrored);
  }
  return rows;
}

Canvas paintRows(const sprite_grid::Strip& strip, const Rows& rows,
                 std::initializer_list<Ink> inks) {
  const std::vector<std::string_view> views(rows.begin(), rows.end());
  return paintGrid(strip.width, strip.height, views, inks, kOutline);
}

// Every pixel of one palette index becomes another.
void recolour(Canvas& canvas, std::uint8_t from, std::uint8_t to) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.at(x, y) == from) {
        canvas.set(x, y, to);
      }
    }
  }
}

// An exhaust trailing to the right of (x, y): length pixels, hottest at the nozzle.
void drawExhaust(Canvas& canvas, int x, int y, int length, int halfHeight) {
  for (int d = 0; d < length; ++d) {
    const int h = d < length / 2 ? halfHeight : halfHeight / 2;
    for (int dy = -h; dy <= h; ++dy) {
      const int heat = 15 - d * 10 / length - (dy < 0 ? -dy : dy) * 3;
      if (heat >= 4) {
        canvas.set(x + d, y + dy, shade(kFire, heat));
      }
    }
  }
}

// The hunter's markers: its eye slit is drawn in this index and swept afterwards.
constexpr std::uint8_t kEyeMark = 5;  // shade(kGrey, 5), used nowhere else on the hunter

Canvas hunterHull() {
  const Rows upper = {
      "......................................ff",    ".....................................fff",
      "...................................ffff",     ".................................fffff",
      "...............................ffffff",       ".............................rrrrrrr",
      ".....................rrrrrrrrrrrrrrrrr",      "...............rrrrrrrrrrrrrrrrrrrrrrrrr",
      "..........rrrrrrrrrrrrrrrrrrrrrrrrrrrrrre",   "......rrrrrrrrrrcccccrrrrrrrrrrrrrrrrrrree",
      "...rrrrrrrrrrrcccccccccrrrrrrrrrrrrrrrrreee",
  };
  const std::string spine = ".rrrrrrrrrrrrcYYYYYYYYYcrrrrrrrrrrrrrrrrreeee";
  return paintRows(sprite_grid::kHunter, mirroredHull(1, upper, spine, "rf", "sg"),
                   {{'r', kRed, 9},
                    {'s', kRed, 5},
                    {'f', kSteel, 9},
                    {'g', kSteel, 5},
                    {'c', kSpace, 4},
                    {'e', kSmoke, 4},
                    {'Y', kGrey, kEyeMark, true}});
}

}  // namespace

Canvas hunterFrame(int frame) {
  Canvas canvas = hunterHull();
  // The eye's glint sweeps along the slit and back, searching for the ship.
  const int spineY = 12;
  const int slitLeft = 14;
  const int slitLength = 9;
  const int glint = slitLeft + 1 + (frame < 2 ? frame * 3 : (4 - frame) * 3 + 1);
  for (int x = slitLeft; x < slitLeft + slitLength; ++x) {
    const int distance = x > glint ? x - glint : glint - x;
    canvas.set(x, spineY, distance == 0 ? shade(kGold, 15) : shade(kRed, 13 - distance * 2));
  }
  recolour(canvas, kEyeMark, shade(kRed, 10));
  drawExhaust(canvas, 45, spineY, 3 + frame % 2 * 2 + frame / 2, 1);
  return canvas;
}

Canvas bomberFrame(int frame) {
  const Rows rows = {
      "",
      "",
      "",
      "........................sssss",
      ".....................sssssssssss",
      "..................sssssssssssssssss",
      "...............cccttttttttttttttttttt........tt",
      ".............ccccctttttttttttttttttttttt....ttt",
      "...........cccccctttttttttttttttttttttttttttttt",
      ".........tttttttttttttttttttttttttttttttttttttt",
      "........ttttttttttttttttttttttttttttttttttttteee",
      "........tLtttLtttLtttLtttLtttLtttLtttLttttttteeee",
      "........tttttttttttttttttttttttttttttttttttteeee",
      ".........ddddddddddddddddddddddddddddddddddeee",
      "...........ddddddddddbbbbbbbbbbbbdddddddddd",
      ".............dddddddbBBBBBBBBBBbdddddd",
      "....................bbbbbbbbbbbb",
  };
  Canvas canvas = paintRows(sprite_grid::kBomber, rows,
                            {{'s', kSteel, 8},
                             {'t', kTeal, 10},
                             {'d', kTeal, 6},
                             {'c', kCyan, 9},
                             {'b', kSteel, 3},
                             {'B', kRed, 5, true},
                             {'L', kGrey, 2, true},
                             {'e', kSmoke, 4}});
  // The bay lights walk towards the bay, one in four lit, and the bay glows brighter as they go.
  const int lightsRow = 11;
  int light = 0;
  for (int x = 0; x < canvas.width(); ++x) {
    if (rows[static_cast<std::size_t>(lightsRow)].size() > static_cast<std::size_t>(x) &&
        rows[static_cast<std::size_t>(lightsRow)][static_cast<std::size_t>(x)] == 'L') {
      const bool lit = (8 - light + frame) % 4 == 0;
      canvas.set(x, lightsRow, lit ? shade(kGold, 15) : shade(kGold, 4));
      ++light;
    }
  }
  recolour(canvas, shade(kRed, 5), shade(kRed, 6 + frame * 3));
  drawExhaust(canvas, 48, 11, 2 + frame % 2, 1);
  return canvas;
}

Canvas bomberBombFrame(int frame) {
  Canvas canvas(sprite_grid::kBomberBomb.width, sprite_grid::kBomberBomb.height);
  // Distances in half pixels from the shell's centre at (7.5, 8.5).
  const int shellRadius = 12;
  const int coreRadius = 4 + (frame == 1 || frame == 3 ? 1 : 0) + (frame == 2 ? 2 : 0);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const int dx = 2 * x - 15;
      const int dy = 2 * y - 17;
      const int d2 = dx * dx + dy * dy;
      if (d2 > shellRadius * shellRadius) {
        continue;
      }
      if (d2 <= coreRadius * coreRadius) {
        canvas.set(x, y, shade(kFire, 15 - d2 / 6));
        continue;
      }
      // Lit from the upper left, with a dithered terminator.
      const int light = 8 - (dx + dy) / 4 + (bayer(x, y) > 8 ? 1 : 0);
      canvas.set(x, y, shade(kSmoke, light / 2 + 1));
    }
  }
  // Cracks in the shell show the core's glow.
  const int crack = shade(kFire, 9 + frame);
  canvas.set(4, 8, static_cast<std::uint8_t>(crack));
  canvas.set(11, 9, static_cast<std::uint8_t>(crack));
  canvas.set(7, 12, static_cast<std::uint8_t>(crack));
  // A fuse on top with a spark that flickers.
  canvas.set(7, 1, shade(kSteel, 6));
  canvas.set(8, 0, frame % 2 == 0 ? shade(kGold, 15) : shade(kFire, 12));
  outlineShape(canvas, kOutline);
  return canvas;
}

Canvas splitterFrame(int frame) {
  const Rows upper = {
      "",
      "......................aaaaaaaa",
      "..................aaaaaaaaaaaaaaaa",
      "...............aaaaaaaaaaaaaaaaaaaaa",
      ".............aaaaaaaaaaaaaaaaaaaaaaaaa..k",
      "...........aaaaaaooaaaaaaaaaaaaaaaaaaaaakk",
      "..........aaaaaaooooaaaaaaaaaaaaaaaaaaaakkk",
      "........aaaaaaaaooaaaaaaaaaaaaaaaaaaaaaakkk",
      "......aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaakk",
      "....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
  };
  const std::string seam = "..ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ";
  Rows rows = mirroredHull(1, upper, seam, "ak", "bl");
  // In the last frames the halves start to part along the seam.
  if (frame >= 2) {
    const std::size_t seamRow = 1 + upper.size();
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(seamRow), seam);
    rows.erase(rows.begin());
  }
  Canvas canvas = paintRows(sprite_grid::kSplitter, rows,
                            {{'a', kGold, 9},
                             {'b', kGold, 5},
                             {'k', kSteel, 8},
                             {'l', kSteel, 4},
                             {'o', kGreen, 13, true},
                             {'Z', kCyan, 9, true}});
  recolour(canvas, shade(kCyan, 9), shade(kCyan, 8 + frame * 2));
  return canvas;
}

Canvas splinterFrame(int frame) {
  const Rows upper = {
      "..............hhhh",      "...........hhhhhhhh",      ".........hhhhhhhhhhh.k",
      ".......hhhooohhhhhhhhkk", ".....hhhhhoohhhhhhhhhkkk",
  };
  const std::string spine = "...hhhhhhhhhhhhhhhhhhhhk";
  Canvas canvas = paintRows(sprite_grid::kSplinter, mirroredHull(1, upper, spine, "hk", "jl"),
                            {{'h', kGreen, 9},
                             {'j', kGreen, 5},
                             {'k', kCyan, 8},
                             {'l', kCyan, 4},
                             {'o', kGold, 14, true}});
  // A ragged trail of sparks, different every frame, shows how fast the small ones fly.
  const int spineY = 6;
  for (int d = 0; d < 3; ++d) {
    const int x = 23 + d;
    const int wobble = (frame + d) % 3 - 1;
    if (canvas.at(x, spineY + wobble) == kTransparent) {
      canvas.set(x, spineY + wobble, shade(kCyan, 14 - d * 3));
    }
  }
  return canvas;
}

namespace {

// A capsule turning in space: a round shell of the ramp, a bright band sweeping across it as it
// turns, and its letter in the middle.
Canvas powerUpFrame(const sprite_grid::Strip& strip, int frame, std::uint8_t ramp, char letter) {
  Canvas canvas(strip.width, strip.height);
  const int size = strip.width;
  const int radius = size - 3;  // in half pixels, one pixel inside for the outline
  const int bandX = -12 + frame * 8;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int dx = 2 * x - (size - 1);
      const int dy = 2 * y - (size - 1);
      const int d2 = dx * dx + dy * dy;
      if (d2 > radius * radius) {
        continue;
      }
      int s = 10 - (dx + 2 * dy) / 8 - d2 * 4 / (radius * radius);
      const int fromBand = dx - bandX;
      if (fromBand >= -2 && fromBand <= 2) {
        s += 3;
      }
      // A rim ring two pixels in, the capsule's seam.
      if (d2 > (radius - 4) * (radius - 4)) {
        s -= 3;
      }
      canvas.set(x, y, shade(ramp, s));
    }
  }
  TextStyle style;
  style.scaleX = 2;
  style.scaleY = 2;
  style.ramp = kGrey;
  style.topShade = 15;
  style.bottomShade = 12;
  style.outline = kOutline;
  const char text[] = {letter, '\0'};
  drawTextCentred(canvas, size / 2, (size - textHeight(style)) / 2, text, style);
  // A glint on the shell that winks as it turns towards the light.
  canvas.set(6, 5, frame == 1 ? shade(kGrey, 15) : shade(ramp, 14));
  outlineShape(canvas, kOutline);
  return canvas;
}

}  // namespace

Canvas shieldPowerUpFrame(int frame) {
  return powerUpFrame(sprite_grid::kShieldPowerUp, frame, kCyan, 'S');
}

Canvas rapidFirePowerUpFrame(int frame) {
  return powerUpFrame(sprite_grid::kRapidFirePowerUp, frame, kFire, 'R');
}

Canvas bombPowerUpFrame(int frame) {
  return powerUpFrame(sprite_grid::kBombPowerUp, frame, kRed, 'B');
}

}  // namespace assets
