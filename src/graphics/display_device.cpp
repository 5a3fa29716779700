/*
 * Owns the display, its surfaces and the loaded pictures, and brings them back after a loss.
 * createDisplay has to come before loadPictures, which copies into the backdrop surface and
 * colours both palettes. Sprite sets are found through the rows of the catalogue, and
 * loadSetFrames fills a set from its row both at the first load and after a loss. flipScreen is
 * where a loss is noticed, and it hands over to restoreSurfaces.
 */
#include "graphics/display_device.h"

#include "graphics/bitmap_font.h"
#include "graphics/sprite_catalogue.h"
#include "world/kind_sprites.h"

PaletteBitmap backgroundImage;
PaletteBitmap spriteImage;
PaletteBitmap foregroundImage;
PaletteBitmap fontImage;
std::unique_ptr<platform::Display> directDraw;
std::unique_ptr<platform::Surface> primarySurface;
platform::Surface* backBuffer = nullptr;
std::unique_ptr<platform::Surface> backdropSurface;
platform::DisplayPalette* primaryPalette = nullptr;
platform::DisplayPalette* backPalette = nullptr;
std::array<std::unique_ptr<ClippedSpriteSet>, kKindSpriteCount> kindSprites;
std::unique_ptr<ClippedSpriteSet> pauseBanner;
// Set when a flip finds the surfaces lost, whether or not the restoring then succeeds.
bool restoredByFlip = false;
// The world finds its kinds' pictures in the table above.
[[maybe_unused]] const bool kindSpritesHanded = [] {
  setKindSpritesLookup([](ObjectKind kind) -> KindSprites* {
    // A negative kind becomes a huge index in this cast, so the one comparison below turns away
    // both ends; a kind whose set is not made yet gives null as well.
    const auto entry = static_cast<std::size_t>(kind);
    return entry < kindSprites.size() ? kindSprites[entry].get() : nullptr;
  });
  return true;
}();

namespace {

// A plain pointer, constant-initialised, so that a registration during the start of the program
// cannot come before it.
PanelRestoreHook panelRestoreHook = nullptr;

constexpr std::int32_t kBitsPerPixel = 8;
constexpr std::int32_t kGlyphWidth = 19;
constexpr std::int32_t kGlyphHeight = 30;

bool restored(platform::Surface* surface) {
  return surface != nullptr && surface->restore() == platform::SurfaceResult::Ok;
}

// Makes the set of a catalogue row, stores it in its global and fills it.
bool makeAndLoad(const CatalogueRow& row) {
  // The set must be in its global before the loading, because loadSetFrames finds the row by
  // comparing pointers with the catalogue's globals.
  catalogueSet(row) =
      std::make_unique<ClippedSpriteSet>(row.frameCount, row.frameWidth, row.frameHeight);
  return loadSetFrames(catalogueSet(row).get());
}

}  // namespace

bool createDisplay() {
  directDraw = std::make_unique<platform::Display>();
  if (!directDraw->setDisplayMode(platform::kScreenWidth, platform::kScreenHeight, kBitsPerPixel)) {
    return false;
  }
  primarySurface = directDraw->createFlipChain();
  if (!primarySurface) {
    return false;
  }
  primaryPalette = createBlankPalette(primarySurface.get());
  if (primaryPalette == nullptr) {
    return false;
  }
  // The back buffer belongs to the flip chain of primarySurface, so this plain pointer is good
  // only as long as that surface lives.
  backBuffer = primarySurface->attachedBackBuffer();
  if (backBuffer == nullptr) {
    return false;
  }
  backPalette = createBlankPalette(backBuffer);
  if (backPalette == nullptr) {
    return false;
  }
  backdropSurface = directDraw->createSurface(platform::kScreenWidth, platform::kScreenHeight);
  if (!backdropSurface) {
    return false;
  }
  // The clipper stands for the window: blits into the back buffer stay on the screen.
  platform::Clipper* clipper = directDraw->createClipper();
  clipper->setClipRect(platform::Rect{0, 0, platform::kScreenWidth, platform::kScreenHeight});
  backBuffer->setClipper(clipper);
  return true;
}

platform::DisplayPalette* createBlankPalette(platform::Surface* surface) {
  if (!directDraw || surface == nullptr) {
    return nullptr;
  }
  platform::DisplayPalette* palette = directDraw->createPalette(platform::Palette{});
  surface->setPalette(palette);
  return palette;
}

bool loadPictures() {
  if (!backgroundImage.load("BackGround.bmp")) {
    return false;
  }
  // The background goes to its own surface, and its colours are given to the palettes of both the
  // front and the back buffer.
  backgroundImage.copyToSurface(backdropSurface.get());
  backgroundImage.applyPalette(primaryPalette);
  backgroundImage.applyPalette(backPalette);
  if (!fontImage.load("Text.bmp")) {
    return false;
  }
  font = std::make_unique<BitmapFont>(kGlyphWidth, kGlyphHeight);
  loadFontGlyphs();
  if (!spriteImage.load("Sprites.bmp")) {
    return false;
  }
  for (std::size_t row = 0; row < kForegroundLeftRow; ++row) {
    // A row that fails to load ends the start only when it is marked mustLoad; otherwise its set
    // stays in place and the loop goes on.
    if (!makeAndLoad(kSpriteCatalogue[row]) && kSpriteCatalogue[row].mustLoad) {
      return false;
    }
  }
  if (!foregroundImage.load("ForeGround.bmp")) {
    return false;
  }
  const CatalogueRow& left = kSpriteCatalogue[kForegroundLeftRow];
  const CatalogueRow& right = kSpriteCatalogue[kForegroundRightRow];
  // Both foreground sets are made before either is loaded, since loadSetFrames treats the two rows
  // as one and fills both. That is why makeAndLoad is not used here and a single call at the end
  // is enough.
  catalogueSet(left) =
      std::make_unique<ClippedSpriteSet>(left.frameCount, left.frameWidth, left.frameHeight);
  catalogueSet(right) =
      std::make_unique<ClippedSpriteSet>(right.frameCount, right.frameWidth, right.frameHeight);
  return loadSetFrames(catalogueSet(left).get());
}

bool loadSetFrames(const ClippedSpriteSet* set) {
  // A row whose set is not made holds null too, so without this test a null set would match such a
  // row.
  if (set == nullptr) {
    return false;
  }
  for (std::size_t row = 0; row < kCatalogueRows; ++row) {
    if (catalogueSet(kSpriteCatalogue[row]).get() != set) {
      continue;
    }
    // Either foreground set leads to both rows being loaded, the left one first; a failure there
    // skips the right one.
    if (row == kForegroundLeftRow || row == kForegroundRightRow) {
      return loadRowFrames(kSpriteCatalogue[kForegroundLeftRow]) &&
             loadRowFrames(kSpriteCatalogue[kForegroundRightRow]);
    }
    return loadRowFrames(kSpriteCatalogue[row]);
  }
  return false;
}

void setPanelRestoreHook(PanelRestoreHook hook) {
  panelRestoreHook = hook;
}

bool restoreSurfaces() {
  // The surfaces must be back before anything is copied into them, and a missing surface counts as
  // a failure.
  if (!restored(primarySurface.get()) || !restored(backBuffer) ||
      !restored(backdropSurface.get())) {
    return false;
  }
  // A failed refill does not stop the restoring, but the refills after it are skipped.
  bool result = backgroundImage.copyToSurface(backdropSurface.get());
  for (std::size_t row = 0; row < kForegroundLeftRow; ++row) {
    ClippedSpriteSet* set = catalogueSet(kSpriteCatalogue[row]).get();
    if (set == nullptr) {
      continue;
    }
    // Two kinds of failure are kept apart: frames that cannot be restored end the function at
    // once, while a failed refill is only remembered in result.
    if (!set->restoreFrames()) {
      return false;
    }
    result = result && loadSetFrames(set);
  }
  ClippedSpriteSet* left = catalogueSet(kSpriteCatalogue[kForegroundLeftRow]).get();
  ClippedSpriteSet* right = catalogueSet(kSpriteCatalogue[kForegroundRightRow]).get();
  // Both sets are restored before the refill below, because that one call writes into the frames
  // of both.
  if ((left != nullptr && !left->restoreFrames()) ||
      (right != nullptr && !right->restoreFrames())) {
    return false;
  }
  if (left != nullptr || right != nullptr) {
    result = result && loadSetFrames(left != nullptr ? left : right);
  }
  // Without a hook this step is passed over; a hook that fails ends the restoring before the
  // font's turn.
  if (panelRestoreHook != nullptr && !panelRestoreHook()) {
    return false;
  }
  if (font) {
    // Restoring brings back the glyphs' surfaces, and loadFontGlyphs then copies the picture into
    // them again, unless an earlier refill failed.
    if (!font->restoreGlyphs()) {
      return false;
    }
    result = result && loadFontGlyphs();
  }
  return result;
}

bool flipScreen() {
  if (!primarySurface) {
    return false;
  }
  // After a loss the flip is not repeated: the result then tells whether the restoring worked. An
  // outcome other than Lost counts as success.
  if (primarySurface->flip() == platform::SurfaceResult::Lost) {
    restoredByFlip = true;
    return restoreSurfaces();
  }
  return true;
}

void showPicture(std::string_view fileName) {
  PaletteBitmap picture;
  const bool loaded = picture.load(fileName);
  // An unreadable picture copies nothing and keeps the colours, so the last picture stays.
  picture.copyToSurface(backBuffer);
  if (loaded) {
    picture.applyPalette(primaryPalette);
  }
  flipScreen();
  // The flip exchanges the buffers, so the picture is copied once more into the new back buffer;
  // both then hold it, and a further flip does not bring up an older image.
  picture.copyToSurface(backBuffer);
}
