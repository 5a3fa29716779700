/*
 * Ties each sprite set to the picture and the positions its frames are cut from, and fills a set
 * from its row. Most rows are derived from the strips of the sprite grid, while the two foreground
 * halves are written out as 640-pixel windows side by side in one picture. A row holds only the
 * address of its picture, so the picture must be loaded, and the set made in its global, before
 * loadRowFrames can fill it.
 */
#include "graphics/sprite_catalogue.h"

#include "graphics/display_device.h"
#include "graphics/sprite_grid.h"
#include "world/game_object.h"

namespace {

// Evaluated at compile time: a strip with more frames than a row has sources stops the build,
// where sheetRow would otherwise index past the array.
constexpr bool everyStripFitsACatalogueRow() {
  for (const sprite_grid::Strip& strip : sprite_grid::kEveryStrip) {
    if (strip.frames > kMaxCatalogueFrames) {
      return false;
    }
  }
  return true;
}
static_assert(everyStripFitsACatalogueRow());

// The catalogue row of a strip of the sprite grid: its frames in "Sprites.bmp".
constexpr CatalogueRow sheetRow(std::int32_t kind, const sprite_grid::Strip& strip, bool mustLoad) {
  // Sources beyond the strip's frame count stay at (0, 0); loadRowFrames stops at frameCount and
  // does not read them.
  CatalogueRow row{kind, strip.frames, strip.width, strip.height, &spriteImage, mustLoad, {}};
  for (std::int32_t frame = 0; frame < strip.frames; ++frame) {
    row.sources[static_cast<std::size_t>(frame)] =
        FrameSource{sprite_grid::frameX(strip, frame), sprite_grid::frameY(strip)};
  }
  return row;
}

}  // namespace

// Positions matter: kForegroundLeftRow and kForegroundRightRow index the last two rows, 21 and 22.
// A row added before them means raising both constants and kCatalogueRows.
const std::array<CatalogueRow, kCatalogueRows> kSpriteCatalogue = {{
    sheetRow(KindPlayer, sprite_grid::kPlayer, true),
    sheetRow(KindShieldGlow, sprite_grid::kShieldGlow, false),
    sheetRow(KindPlayerExplosion, sprite_grid::kPlayerExplosion, false),
    sheetRow(KindPlayerRespawn, sprite_grid::kPlayerRespawn, false),
    sheetRow(KindEnemy, sprite_grid::kEnemy, true),
    sheetRow(KindEnemyWreck, sprite_grid::kEnemyWreck, false),
    sheetRow(KindEnemyExplosion, sprite_grid::kEnemyExplosion, false),
    sheetRow(KindLaser, sprite_grid::kLaser, false),
    sheetRow(kNoKind, sprite_grid::kPauseBanner, false),
    // Extended play's kinds.
    sheetRow(KindHunter, sprite_grid::kHunter, false),
    sheetRow(KindBomber, sprite_grid::kBomber, false),
    sheetRow(KindBomb, sprite_grid::kBomberBomb, false),
    sheetRow(KindSplitter, sprite_grid::kSplitter, false),
    sheetRow(KindSplinter, sprite_grid::kSplinter, false),
    sheetRow(KindShieldPowerUp, sprite_grid::kShieldPowerUp, false),
    sheetRow(KindRapidFirePowerUp, sprite_grid::kRapidFirePowerUp, false),
    sheetRow(KindBombPowerUp, sprite_grid::kBombPowerUp, false),
    sheetRow(KindBoss, sprite_grid::kBoss, false),
    sheetRow(KindBossHit, sprite_grid::kBossHit, false),
    sheetRow(KindBossExplosion, sprite_grid::kBossExplosion, false),
    sheetRow(KindPanicFlash, sprite_grid::kPanicFlash, false),
    {KindForegroundLeft, 1, 640, 480, &foregroundImage, true, {FrameSource{0, 0}}},
    {KindForegroundRight, 1, 640, 480, &foregroundImage, true, {FrameSource{640, 0}}},
}};

// Hands back the owning pointer by reference, so a caller can put a new set in place through it.
// The kNoKind test has to come first, since -1 cast to size_t would index far outside kindSprites.
std::unique_ptr<ClippedSpriteSet>& catalogueSet(const CatalogueRow& row) {
  return row.kind == kNoKind ? pauseBanner : kindSprites[static_cast<std::size_t>(row.kind)];
}

bool loadRowFrames(const CatalogueRow& row) {
  ClippedSpriteSet* set = catalogueSet(row).get();
  // Does not make a missing set; that has to happen beforehand.
  if (set == nullptr) {
    return false;
  }
  for (std::int32_t frame = 0; frame < row.frameCount; ++frame) {
    const FrameSource& source = row.sources[static_cast<std::size_t>(frame)];
    // The frame number serves both as the place in the set and as the index of its source, so the
    // order of sources is the order of the frames.
    if (!set->loadFrame(*row.picture, frame, source.x, source.y)) {
      return false;
    }
  }
  return true;
}
