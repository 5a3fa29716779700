#include "graphics/sprite_catalogue.h"

#include "graphics/display_device.h"
#include "world/game_object.h"

namespace {

// Cell column c, row r of the 50 x 25 grid of "Sprites.bmp" has its top-left corner here.
constexpr FrameSource cell(std::int32_t column, std::int32_t row) {
  return FrameSource{1 + 52 * column, 1 + 27 * row};
}

}  // namespace

const std::array<CatalogueRow, kCatalogueRows> kSpriteCatalogue = {{
    {KindPlayer,
     6,
     50,
     25,
     &spriteImage,
     true,
     {cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0), cell(4, 0), cell(5, 0)}},
    {KindShieldGlow, 2, 50, 25, &spriteImage, false, {cell(7, 1), cell(8, 1)}},
    {KindPlayerExplosion, 3, 50, 25, &spriteImage, false, {cell(1, 1), cell(2, 1), cell(3, 1)}},
    {KindPlayerRespawn, 1, 50, 25, &spriteImage, false, {cell(3, 1)}},
    {KindEnemy,
     6,
     50,
     25,
     &spriteImage,
     true,
     {cell(6, 0), cell(7, 0), cell(8, 0), cell(9, 0), cell(10, 0), cell(11, 0)}},
    {KindEnemyWreck, 1, 50, 25, &spriteImage, false, {cell(6, 1)}},
    {KindEnemyExplosion, 3, 50, 25, &spriteImage, false, {cell(4, 1), cell(5, 1), cell(6, 1)}},
    {KindLaser, 1, 16, 3, &spriteImage, false, {cell(0, 1)}},
    {kNoKind, 1, 128, 51, &spriteImage, false, {cell(12, 0)}},
    {KindForegroundLeft, 1, 640, 480, &foregroundImage, true, {FrameSource{0, 0}}},
    {KindForegroundRight, 1, 640, 480, &foregroundImage, true, {FrameSource{640, 0}}},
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
