/*
 * Holds the sprite grid to three things in turn: itself, the pixels of Sprites.bmp and the sprite
 * catalogue. The table kStrips gives each strip a name for failure messages and a limit on how
 * full its frames may be, and the first test ties that table to the grid's own list, so that the
 * loops over kStrips cover the whole grid. The tests that look at pixels load the sheet afresh
 * through sheet() and find each frame with frameX and frameY. The last test leaves the picture
 * alone and compares only coordinates and sizes.
 */
#include "graphics/sprite_grid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "graphics/display_device.h"
#include "graphics/sprite_catalogue.h"
#include "tests/assets/picture_probe.h"

namespace {

using sprite_grid::Strip;
using testsupport::Area;
using testsupport::countOpaque;
using testsupport::cut;
using testsupport::kPictureTransparent;
using testsupport::PictureProbe;
using testsupport::ringTransparent;

const std::filesystem::path kSheet = std::filesystem::path(ZANDOR_DATA_DIR) / "Sprites.bmp";

// ASSERT_ macros need a function that returns void, so a failed read is recorded with EXPECT_TRUE
// and an empty 0 by 0 picture is handed back.
PictureProbe sheet() {
  std::optional<PictureProbe> probe = PictureProbe::read(kSheet);
  EXPECT_TRUE(probe.has_value()) << "Sprites.bmp is not an 8-bit bottom-up BMP";
  return probe.value_or(PictureProbe{});
}

struct Named {
  const char* what;
  Strip strip;
  int maxOpaquePercent;  // how much of a frame its art may fill
};

// Every strip of the grid, the classic ones and those of extended play.
const Named kStrips[] = {
    {"player", sprite_grid::kPlayer, 60},
    {"raider", sprite_grid::kEnemy, 60},
    {"pause banner", sprite_grid::kPauseBanner, 100},
    {"laser", sprite_grid::kLaser, 100},
    {"player explosion", sprite_grid::kPlayerExplosion, 70},
    {"player respawn", sprite_grid::kPlayerRespawn, 70},
    {"raider explosion", sprite_grid::kEnemyExplosion, 70},
    {"raider wreck", sprite_grid::kEnemyWreck, 70},
    {"shield", sprite_grid::kShieldGlow, 35},
    {"hunter", sprite_grid::kHunter, 60},
    {"bomber", sprite_grid::kBomber, 60},
    {"bomber's bomb", sprite_grid::kBomberBomb, 80},
    {"splitter", sprite_grid::kSplitter, 60},
    {"splinter", sprite_grid::kSplinter, 70},
    {"shield power-up", sprite_grid::kShieldPowerUp, 90},
    {"rapid fire power-up", sprite_grid::kRapidFirePowerUp, 90},
    {"bomb power-up", sprite_grid::kBombPowerUp, 90},
    {"boss", sprite_grid::kBoss, 70},
    {"boss hit", sprite_grid::kBossHit, 70},
    {"boss explosion", sprite_grid::kBossExplosion, 70},
    {"panic flash", sprite_grid::kPanicFlash, 60},
};

TEST(SpriteGrid, EveryStripIsNamedForTheTests) {
  // Stops the test on a mismatch, because the loop below uses one index for both arrays.
  ASSERT_EQ(std::size(kStrips), std::size(sprite_grid::kEveryStrip));
  for (std::size_t i = 0; i < std::size(kStrips); ++i) {
    const Strip& a = kStrips[i].strip;
    const Strip& b = sprite_grid::kEveryStrip[i];
    // Strips are matched by position, so a new strip must stand at the same place in kStrips as in
    // kEveryStrip.
    EXPECT_TRUE(a.column == b.column && a.row == b.row && a.frames == b.frames) << kStrips[i].what;
  }
}

// Two frames overlap unless they share a cell on purpose: the respawn wait is the explosion's
// last frame and the wreck the raider explosion's.
TEST(SpriteGrid, FramesDoNotOverlapButWhereTheyAreShared) {
  struct Box {
    const char* what;
    int x, y, w, h;
  };
  std::vector<Box> boxes;
  for (const Named& named : kStrips) {
    // The single-frame condition limits the skip to the respawn strip's own shape: a longer strip
    // starting in the same cell would still be checked for overlap.
    if (named.strip.column == sprite_grid::kPlayerRespawn.column &&
        named.strip.row == sprite_grid::kPlayerRespawn.row && named.strip.frames == 1) {
      continue;
    }
    if (named.strip.column == sprite_grid::kEnemyWreck.column &&
        named.strip.row == sprite_grid::kEnemyWreck.row && named.strip.frames == 1) {
      continue;
    }
    for (int f = 0; f < named.strip.frames; ++f) {
      boxes.push_back({named.what, sprite_grid::frameX(named.strip, f),
                       sprite_grid::frameY(named.strip), named.strip.width, named.strip.height});
    }
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Starting at i + 1 compares each pair once and no box with itself.
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      // One pixel of gap between any two frames, so that no frame's ring holds another's art.
      const bool apart = a.x + a.w + 1 <= b.x || b.x + b.w + 1 <= a.x || a.y + a.h + 1 <= b.y ||
                         b.y + b.h + 1 <= a.y;
      // A gap along one axis is enough. For a box 50 wide at x 0, a neighbour at x 51 passes,
      // since 0 + 50 + 1 <= 51, while one at x 50 must be clear vertically instead.
      EXPECT_TRUE(apart) << a.what << " at " << a.x << "," << a.y << " meets " << b.what << " at "
                         << b.x << "," << b.y;
    }
  }
  // The two strips skipped above are tied here to the frames they share. Frames count from 0, so 2
  // is the third.
  EXPECT_EQ(sprite_grid::frameX(sprite_grid::kPlayerRespawn, 0),
            sprite_grid::frameX(sprite_grid::kPlayerExplosion, 2));
  EXPECT_EQ(sprite_grid::frameX(sprite_grid::kEnemyWreck, 0),
            sprite_grid::frameX(sprite_grid::kEnemyExplosion, 2));
}

// The generator drew where the grid says: every frame has art with transparency round it, and
// no pixel of the sheet lies outside the frames.
TEST(SpriteGrid, TheSheetHoldsArtInEveryFrameAndNowhereElse) {
  const PictureProbe picture = sheet();
  // The size must match before any pixel is read, because PictureProbe::at does not check its
  // coordinates.
  ASSERT_EQ(picture.width, sprite_grid::sheetWidth());
  ASSERT_EQ(picture.height, sprite_grid::sheetHeight());
  // One flag for each pixel, in the same row by row order as picture.pixels, so one index serves
  // both.
  std::vector<bool> inFrame(picture.pixels.size(), false);
  for (const Named& named : kStrips) {
    const Strip& strip = named.strip;
    for (int f = 0; f < strip.frames; ++f) {
      const int x = sprite_grid::frameX(strip, f);
      const int y = sprite_grid::frameY(strip);
      const Area area = countOpaque(picture, x, y, strip.width, strip.height);
      // At least a twentieth of the frame must be opaque: a 50 by 25 frame has 1250 pixels and
      // needs 63 of them.
      EXPECT_GE(area.opaque * 20, area.total) << named.what << " frame " << f << " is nearly bare";
      // Multiplied out to stay in whole numbers: at a limit of 70 percent, a frame of 1250 pixels
      // may hold up to 875 opaque ones.
      EXPECT_LE(area.opaque * 100, area.total * named.maxOpaquePercent) << named.what;
      EXPECT_TRUE(ringTransparent(picture, x, y, strip.width, strip.height))
          << named.what << " frame " << f << " spills out of its frame";
      for (int row = y; row < y + strip.height; ++row) {
        for (int column = x; column < x + strip.width; ++column) {
          // Cells shared by two strips are simply marked twice.
          inFrame[static_cast<std::size_t>(row * picture.width + column)] = true;
        }
      }
    }
  }
  int stray = 0;
  // Strays are counted and reported once, rather than with a failure for each pixel.
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    stray += !inFrame[i] && picture.pixels[i] != kPictureTransparent ? 1 : 0;
  }
  EXPECT_EQ(stray, 0) << "pixels of the sheet outside every frame of the grid";
}

TEST(SpriteGrid, AnimatedStripsChangeFromFrameToFrame) {
  const PictureProbe picture = sheet();
  for (const Named& named : kStrips) {
    const Strip& strip = named.strip;
    auto frame = [&](int f) {
      return cut(picture, sprite_grid::frameX(strip, f), sprite_grid::frameY(strip), strip.width,
                 strip.height);
    };
    // Each frame is compared with the one before it, so a strip of one frame has nothing to
    // compare.
    for (int f = 1; f < strip.frames; ++f) {
      EXPECT_NE(frame(f - 1), frame(f)) << named.what << " frame " << f;
    }
  }
  // The raider's fireball grows before it burns down to a wreck.
  const Strip& fire = sprite_grid::kEnemyExplosion;
  EXPECT_LT(
      countOpaque(picture, sprite_grid::frameX(fire, 0), sprite_grid::frameY(fire), 50, 25).opaque,
      countOpaque(picture, sprite_grid::frameX(fire, 1), sprite_grid::frameY(fire), 50, 25).opaque);
}

// The catalogue cuts each of its sheet rows from the frames of a strip of the grid.
TEST(SpriteGrid, TheCatalogueCutsItsSheetRowsFromTheGrid) {
  for (const CatalogueRow& row : kSpriteCatalogue) {
    // Rows are told apart by the address of their picture, and those drawn from another image are
    // passed over.
    if (row.picture != &spriteImage) {
      continue;
    }
    bool found = false;
    for (const Strip& strip : sprite_grid::kEveryStrip) {
      // Frame count and size are compared first, so the loop below runs only when both counts
      // agree and stays within the row's frameCount.
      bool same = strip.frames == row.frameCount && strip.width == row.frameWidth &&
                  strip.height == row.frameHeight;
      // Stops at the first frame whose source differs from the grid.
      for (int f = 0; same && f < strip.frames; ++f) {
        const FrameSource& source = row.sources[static_cast<std::size_t>(f)];
        same = source.x == sprite_grid::frameX(strip, f) && source.y == sprite_grid::frameY(strip);
      }
      found = found || same;
    }
    EXPECT_TRUE(found) << "catalogue row of kind " << row.kind << " is no strip of the grid";
  }
}

}  // namespace
