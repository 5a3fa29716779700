#include "graphics/sprite_catalogue.h"

#include "graphics/display_device.h"

namespace {

// Cell column c, row r of the 50 x 25 grid of "Sprites.bmp" has its top-left corner here.
constexpr FrameSource cell(std::int32_t column, std::int32_t row) {
  return FrameSource{1 + 52 * column, 1 + 27 * row};
}

// The object kinds, as the world numbers them.
constexpr std::int32_t kEnemy = 0;
constexpr std::int32_t kPlayer = 1;
constexpr std::int32_t kShieldGlow = 2;
constexpr std::int32_t kPlayerExplosion = 3;
constexpr std::int32_t kPlayerRespawn = 4;
constexpr std::int32_t kForegroundLeft = 5;
constexpr std::int32_t kForegroundRight = 6;
constexpr std::int32_t kLaser = 7;
constexpr std::int32_t kEnemyExplosion = 8;
constexpr std::int32_t kEnemyWreck = 9;

}  // namespace

const std::array<CatalogueRow, kCatalogueRows> kSpriteCatalogue = {{
    {kPlayer,
     6,
     50,
     25,
     &spriteImage,
     true,
     {cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0), cell(4, 0), cell(5, 0)}},
    {kShieldGlow, 2, 50, 25, &spriteImage, false, {cell(7, 1), cell(8, 1)}},
    {kPlayerExplosion, 3, 50, 25, &spriteImage, false, {cell(1, 1), cell(2, 1), cell(3, 1)}},
    {kPlayerRespawn, 1, 50, 25, &spriteImage, false, {cell(3, 1)}},
    {kEnemy,
     6,
     50,
     25,
     &spriteImage,
     true,
     {cell(6, 0), cell(7, 0), cell(8, 0), cell(9, 0), cell(10, 0), cell(11, 0)}},
    {kEnemyWreck, 1, 50, 25, &spriteImage, false, {cell(6, 1)}},
    {kEnemyExplosion, 3, 50, 25, &spriteImage, false, {cell(4, 1), cell(5, 1), cell(6, 1)}},
    {kLaser, 1, 16, 3, &spriteImage, false, {cell(0, 1)}},
    {kNoKind, 1, 128, 51, &spriteImage, false, {cell(12, 0)}},
    {kForegroundLeft, 1, 640, 480, &foregroundImage, true, {FrameSource{0, 0}}},
    {kForegroundRight, 1, 640, 480, &foregroundImage, true, {FrameSource{640, 0}}},
}};

std::unique_ptr<ClippedSpriteSet>& catalogueSet(const CatalogueRow& row) {
  return row.kind == kNoKind ? pauseBanner : kindSprites[static_cast<std::size_t>(row.kind)];
}

bool loadRowFrames(const CatalogueRow& row) {
  ClippedSpriteSet* set = catalogueSet(row).get();
  if (set == nullptr) {
    return false;
  }
  for (std::int32_t frame = 0; frame < row.frameCount; ++frame) {
    const FrameSource& source = row.sources[static_cast<std::size_t>(frame)];
    if (!set->loadFrame(*row.picture, frame, source.x, source.y)) {
      return false;
    }
  }
  return true;
}
