#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "graphics/palette_bitmap.h"
#include "graphics/sprite_set.h"

// The top-left corner of a frame in its picture, rows counted from the top.
struct FrameSource {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The most frames of any set.
inline constexpr std::int32_t kMaxCatalogueFrames = 6;
// The catalogue row of the pause banner, which belongs to no object kind.
inline constexpr std::int32_t kNoKind = -1;

// One sprite set of the catalogue: where it is kept, its frame size and where its frames lie.
struct CatalogueRow {
  std::int32_t kind;
  std::int32_t frameCount;
  std::int32_t frameWidth;
  std::int32_t frameHeight;
  const PaletteBitmap* picture;
  bool mustLoad;
  std::array<FrameSource, kMaxCatalogueFrames> sources;
};

// The sets in the order they are made and filled; the last two are the foreground halves, which
// are filled as one pair.
inline constexpr std::size_t kCatalogueRows = 23;
inline constexpr std::size_t kForegroundLeftRow = 21;
inline constexpr std::size_t kForegroundRightRow = 22;
extern const std::array<CatalogueRow, kCatalogueRows> kSpriteCatalogue;

// The global that holds the set of a row: its entry of kindSprites, or pauseBanner.
std::unique_ptr<ClippedSpriteSet>& catalogueSet(const CatalogueRow& row);
// Fills every frame of one row's set in order; false at the first frame that fails.
bool loadRowFrames(const CatalogueRow& row);
