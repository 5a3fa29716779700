/*
 * Checks the life of the display's surfaces: createDisplay() makes them, loadPictures() fills them
 * from the picture files, flipScreen() and restoreSurfaces() bring them back after their memory is
 * lost, and showPicture() puts a single picture on the screen. The tests work on shared globals
 * such as kindSprites, font and the two palettes, and compare pixels with the values the test
 * pictures were made from. Pictures can be loaded only once the display exists, so the fixture
 * creates it and each test then calls loadPictures() if it needs the catalogue.
 */
#include "graphics/display_device.h"

#include <gtest/gtest.h>

#include "graphics/bitmap_font.h"
#include "graphics/sprite_catalogue.h"
#include "platform/headless/headless_display.h"
#include "tests/support/game_globals.h"
#include "tests/support/game_pictures.h"

namespace {

using testsupport::pixelOf;
using testsupport::spriteCell;

// Stops short of loadPictures(), so that a test can look at the bare display or take a picture
// file away before the loading.
struct DeviceFixture : testsupport::GlobalsTest {
  testsupport::TempDir dir;
  platform::HeadlessDisplay screen;

  void SetUp() override {
    testsupport::writeGamePictures(dir);
    ASSERT_TRUE(createDisplay());
  }
};

// Pixel (5, 5) of a 50 x 25 frame lies inside its cell, away from the transparent corner.
std::uint8_t framePixel(std::size_t kind, std::int32_t frame) {
  return pixelOf(*kindSprites[kind]->frameSurface(frame), 5, 5);
}

TEST_F(DeviceFixture, CreateDisplayMakesTheChainPalettesBackdropAndClipper) {
  ASSERT_NE(primarySurface, nullptr);
  ASSERT_NE(backBuffer, nullptr);
  EXPECT_EQ(primarySurface->attachedBackBuffer(), backBuffer);
  EXPECT_EQ(primarySurface->palette(), primaryPalette);
  EXPECT_EQ(backBuffer->palette(), backPalette);
  // The two buffers need separate palette objects, since showPicture() later changes the colours
  // of the primary one while the back one keeps the background's.
  EXPECT_NE(primaryPalette, backPalette);
  // The palettes start out blank; their colours come with the pictures.
  EXPECT_EQ(primaryPalette->entries()[200].red, 0);
  EXPECT_EQ(backdropSurface->width(), 640);
  EXPECT_EQ(backdropSurface->height(), 480);
  ASSERT_NE(backBuffer->clipper(), nullptr);
  EXPECT_EQ(backBuffer->clipper()->clipRect().right, 640);
  EXPECT_EQ(backBuffer->clipper()->clipRect().bottom, 480);
}

TEST_F(DeviceFixture, LoadPicturesFillsTheWholeCatalogue) {
  ASSERT_TRUE(loadPictures());
  // The classic kinds; extended play's follow the sprite grid, which its own test checks.
  constexpr std::size_t kClassicKinds = 10;
  // Indexed by kind, not by place on the sheet: 0 enemy, 1 player, 2 shield glow, 3 player
  // explosion, 4 respawn, 5 and 6 the foreground halves, 7 laser, 8 enemy explosion, 9 wreck.
  const std::int32_t counts[kClassicKinds] = {6, 6, 2, 3, 1, 1, 1, 1, 3, 1};
  for (std::size_t kind = 0; kind < kClassicKinds; ++kind) {
    ASSERT_NE(kindSprites[kind], nullptr) << kind;
    EXPECT_EQ(kindSprites[kind]->getFrameCount(), counts[kind]) << kind;
    const bool foreground = kind == 5 || kind == 6;
    const bool laser = kind == 7;
    EXPECT_EQ(kindSprites[kind]->getFrameWidth(), foreground ? 640 : laser ? 16 : 50) << kind;
    EXPECT_EQ(kindSprites[kind]->getFrameHeight(), foreground ? 480 : laser ? 3 : 25) << kind;
  }
  for (std::size_t kind = kClassicKinds; kind < kKindSpriteCount; ++kind) {
    ASSERT_NE(kindSprites[kind], nullptr) << kind;
    EXPECT_GT(kindSprites[kind]->getFrameCount(), 0) << kind;
  }
  ASSERT_NE(pauseBanner, nullptr);
  EXPECT_EQ(pauseBanner->getFrameCount(), 1);
  EXPECT_EQ(pauseBanner->getFrameWidth(), 128);
  EXPECT_EQ(pauseBanner->getFrameHeight(), 51);
  // The banner's last pixel, at width - 1 and height - 1, shows that the copy reaches the far
  // corner.
  EXPECT_EQ(pixelOf(*pauseBanner->frameSurface(0), 127, 50), testsupport::kBannerIndex);

  // spriteCell() takes a column and a row of the sheet's grid. Cells are 52 pixels apart across
  // and 27 down, starting at (1, 1), so cell (5, 0) lies at x = 1 + 5 * 52 = 261, y = 1.
  EXPECT_EQ(framePixel(1, 5), spriteCell(5, 0));  // player
  EXPECT_EQ(framePixel(2, 1), spriteCell(8, 1));  // shield glow
  EXPECT_EQ(framePixel(3, 0), spriteCell(1, 1));  // player explosion
  EXPECT_EQ(framePixel(4, 0), spriteCell(3, 1));  // respawn: the last explosion frame
  EXPECT_EQ(framePixel(0, 0), spriteCell(6, 0));  // enemy
  EXPECT_EQ(framePixel(0, 5), spriteCell(11, 0));
  EXPECT_EQ(framePixel(9, 0), spriteCell(6, 1));  // wreck: the last enemy explosion frame
  EXPECT_EQ(framePixel(8, 2), spriteCell(6, 1));
  EXPECT_EQ(pixelOf(*kindSprites[7]->frameSurface(0), 15, 2), spriteCell(0, 1));
  // These two pixels lie on either side of the seam, columns 639 and 640 of the foreground
  // picture, so a cut one column off would show the wrong half's index.
  EXPECT_EQ(pixelOf(*kindSprites[5]->frameSurface(0), 639, 479), testsupport::kForegroundLeftIndex);
  EXPECT_EQ(pixelOf(*kindSprites[6]->frameSurface(0), 0, 479), testsupport::kForegroundRightIndex);

  EXPECT_EQ(pixelOf(*backdropSurface, 300, 200), testsupport::backdropIndex(300));
  // Loading the pictures gives both palettes the background's colours.
  EXPECT_EQ(primaryPalette->entries()[40].green, testsupport::backgroundColour(40).green);
  EXPECT_EQ(backPalette->entries()[40].blue, testsupport::backgroundColour(40).blue);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->getGlyphWidth(), 19);
  EXPECT_EQ(font->getGlyphHeight(), 30);
  EXPECT_EQ(pixelOf(*font->glyph(0)->frameSurface(0), 5, 5), testsupport::glyphIndexValue(0));
}

// Every frame of the catalogue, cut from where it lies on the sheets: its four corners and an
// inner pixel match the sheet's pixels there. The test sheet has a transparent gap round every
// cell and a transparent top-left pixel in each, so a frame taken a pixel off in any direction,
// or from another cell, shows it.
TEST_F(DeviceFixture, EveryFrameComesFromItsPlaceOnTheSheet) {
  // One expected frame: set names a row of the table of sets below, and x and y are the frame's
  // top-left pixel on its sheet.
  struct FrameCase {
    const char* set;
    std::int32_t frame;
    std::int32_t x, y;
  };
  // What the frames of one set share. The set is reached through a function because the table is
  // built before loadPictures(), when there is no sprite set to point at yet; sheet gives the
  // pixel expected at a place on the source picture.
  struct SetCase {
    const char* name;
    ClippedSpriteSet* (*set)();
    std::int32_t width, height;
    std::uint8_t (*sheet)(std::int32_t, std::int32_t);
  };
  const SetCase sets[] = {
      {"player", [] { return kindSprites[1].get(); }, 50, 25, testsupport::spritesPixel},
      {"shield", [] { return kindSprites[2].get(); }, 50, 25, testsupport::spritesPixel},
      {"playerExplosion", [] { return kindSprites[3].get(); }, 50, 25, testsupport::spritesPixel},
      {"respawn", [] { return kindSprites[4].get(); }, 50, 25, testsupport::spritesPixel},
      {"enemy", [] { return kindSprites[0].get(); }, 50, 25, testsupport::spritesPixel},
      {"wreck", [] { return kindSprites[9].get(); }, 50, 25, testsupport::spritesPixel},
      {"enemyExplosion", [] { return kindSprites[8].get(); }, 50, 25, testsupport::spritesPixel},
      {"laser", [] { return kindSprites[7].get(); }, 16, 3, testsupport::spritesPixel},
      {"banner", [] { return pauseBanner.get(); }, 128, 51, testsupport::spritesPixel},
      {"foregroundLeft", [] { return kindSprites[5].get(); }, 640, 480,
       testsupport::foregroundPixel},
      {"foregroundRight", [] { return kindSprites[6].get(); }, 640, 480,
       testsupport::foregroundPixel},
  };
  // Some places appear twice on purpose: respawn shares (157, 28) with the last player explosion
  // frame, and wreck shares (313, 28) with the last enemy explosion frame.
  const FrameCase frames[] = {
      {"player", 0, 1, 1},
      {"player", 1, 53, 1},
      {"player", 2, 105, 1},
      {"player", 3, 157, 1},
      {"player", 4, 209, 1},
      {"player", 5, 261, 1},
      {"shield", 0, 365, 28},
      {"shield", 1, 417, 28},
      {"playerExplosion", 0, 53, 28},
      {"playerExplosion", 1, 105, 28},
      {"playerExplosion", 2, 157, 28},
      {"respawn", 0, 157, 28},
      {"enemy", 0, 313, 1},
      {"enemy", 1, 365, 1},
      {"enemy", 2, 417, 1},
      {"enemy", 3, 469, 1},
      {"enemy", 4, 521, 1},
      {"enemy", 5, 573, 1},
      {"wreck", 0, 313, 28},
      {"enemyExplosion", 0, 209, 28},
      {"enemyExplosion", 1, 261, 28},
      {"enemyExplosion", 2, 313, 28},
      {"laser", 0, 1, 28},
      {"banner", 0, 625, 1},
      {"foregroundLeft", 0, 0, 0},
      {"foregroundRight", 0, 640, 0},
  };
  ASSERT_TRUE(loadPictures());
  for (const FrameCase& f : frames) {
    const SetCase* set = nullptr;
    for (const SetCase& s : sets) {
      // Compares the text, as two equal literals need not share an address. The names in the table
      // are unique, so going on after a match does no harm.
      set = std::string_view(s.name) == f.set ? &s : set;
    }
    ASSERT_NE(set, nullptr) << f.set;
    ClippedSpriteSet* sprites = set->set();
    ASSERT_NE(sprites, nullptr) << f.set;
    ASSERT_EQ(sprites->getFrameWidth(), set->width) << f.set;
    ASSERT_EQ(sprites->getFrameHeight(), set->height) << f.set;
    platform::Surface& surface = *sprites->frameSurface(f.frame);
    const std::int32_t right = set->width - 1;
    const std::int32_t bottom = set->height - 1;
    // For a 50 x 25 frame these are (0, 0), (49, 0), (0, 24), (49, 24) and (25, 12).
    const std::pair<std::int32_t, std::int32_t> probes[] = {
        {0, 0}, {right, 0}, {0, bottom}, {right, bottom}, {set->width / 2, set->height / 2}};
    for (const auto& [px, py] : probes) {
      // A frame pixel must equal the sheet pixel at the frame's origin plus the same offset:
      // player frame 1 at (49, 24) is compared with the sheet at (102, 25).
      EXPECT_EQ(pixelOf(surface, px, py), set->sheet(f.x + px, f.y + py))
          << f.set << " frame " << f.frame << " at " << px << "," << py;
    }
  }
}

TEST_F(DeviceFixture, WithoutSpritesLoadingFailsAndTheCatalogueStaysEmpty) {
  // The file goes after SetUp() wrote it and before loading, so only the sprite sheet is lacking.
  std::filesystem::remove(dir.path() / "Sprites.bmp");
  EXPECT_FALSE(loadPictures());
  for (const std::unique_ptr<ClippedSpriteSet>& set : kindSprites) {
    EXPECT_EQ(set, nullptr);
  }
  EXPECT_EQ(pauseBanner, nullptr);
  EXPECT_NE(font, nullptr);  // made before the sprites were read
}

TEST_F(DeviceFixture, LoadSetFramesKnowsOnlyTheCatalogue) {
  ASSERT_TRUE(loadPictures());
  // It has the same shape as the respawn set, one frame of 50 x 25, so a set is known by being the
  // catalogue's own object and not by its size.
  ClippedSpriteSet stranger(1, 50, 25);
  EXPECT_FALSE(loadSetFrames(&stranger));
  EXPECT_FALSE(loadSetFrames(nullptr));
  platform::reportSurfaceLoss();
  // A lost surface must be restored before it can be filled, and loadSetFrames() is given only the
  // two halves that have been.
  kindSprites[5]->restoreFrames();
  kindSprites[6]->restoreFrames();
  EXPECT_TRUE(loadSetFrames(kindSprites[6].get()));  // either half fills both
  EXPECT_EQ(pixelOf(*kindSprites[5]->frameSurface(0), 0, 479), testsupport::kForegroundLeftIndex);
}

TEST_F(DeviceFixture, AFlipThatFindsTheMemoryGoneRestoresAndRefillsEverything) {
  ASSERT_TRUE(loadPictures());
  // The loss comes after the pictures are loaded, so the next flip is the first call to meet it.
  screen.loseSurfacesNow();
  // The flip reports success because the recovery worked, although nothing was shown. The caller
  // has to draw a new frame and flip again.
  EXPECT_TRUE(flipScreen());
  EXPECT_EQ(screen.flipCount(), 0);  // the lost frame is not shown again
  EXPECT_FALSE(primarySurface->isLost());
  EXPECT_FALSE(backBuffer->isLost());
  // Restored memory holds only the fill value, so finding the backdrop's own pixels shows that it
  // was copied in again.
  EXPECT_EQ(pixelOf(*backdropSurface, 100, 0), testsupport::backdropIndex(100));
  for (std::size_t row = 0; row < kCatalogueRows; ++row) {
    const CatalogueRow& entry = kSpriteCatalogue[row];
    if (entry.kind >= KindHunter) {
      continue;  // the test's sheet holds the classic cells only
    }
    // The set is looked up from the row, since row order differs from kind order: the player, kind
    // 1, comes before the enemy, kind 0.
    ClippedSpriteSet& set = *catalogueSet(entry);
    for (std::int32_t frame = 0; frame < entry.frameCount; ++frame) {
      const FrameSource& source = entry.sources[static_cast<std::size_t>(frame)];
      // Pixel (2, 2) is clear of the transparent top-left corner and still inside the laser's
      // frame, which is only 3 rows high.
      EXPECT_EQ(pixelOf(*set.frameSurface(frame), 2, 2),
                entry.picture->pixelAt(source.x + 2, source.y + 2))
          << row << " " << frame;
    }
  }
  EXPECT_EQ(pixelOf(*font->glyph(35)->frameSurface(0), 5, 5), testsupport::glyphIndexValue(35));
  // With the surfaces whole again, the second flip goes through and is the first one counted.
  EXPECT_TRUE(flipScreen());
  EXPECT_EQ(screen.flipCount(), 1);
}

// Restoring memory and refilling pictures are separate steps: a failed refill ends the refilling,
// but must not leave a later surface lost.
TEST_F(DeviceFixture, AReloadFailureOfTheThirdSetStillRestoresTheLaterSurfaces) {
  ASSERT_TRUE(loadPictures());
  // Without its frames the set cannot be loaded, which makes the refill fail at the third row of
  // the catalogue, after the player and the shield glow.
  kindSprites[3]->releaseFrames();  // the player explosion: nothing left to fill
  platform::reportSurfaceLoss();
  EXPECT_FALSE(restoreSurfaces());
  // Rows 1 and 2 come before the failure and are refilled.
  EXPECT_EQ(framePixel(1, 0), spriteCell(0, 0));
  EXPECT_EQ(framePixel(2, 0), spriteCell(7, 1));
  // Every later surface is restored, but none is refilled.
  for (std::size_t kind : {4u, 0u, 9u, 8u, 7u, 5u, 6u}) {
    platform::Surface& frame = *kindSprites[kind]->frameSurface(0);
    EXPECT_FALSE(frame.isLost()) << kind;
    // A refilled surface would hold its picture's pixels here, so the fill value shows that the
    // refilling stopped before this set.
    EXPECT_EQ(pixelOf(frame, 0, 0), platform::kRestoredFill) << kind;
  }
  EXPECT_FALSE(pauseBanner->frameSurface(0)->isLost());
  EXPECT_FALSE(font->glyph(0)->frameSurface(0)->isLost());
  // The font comes after the sprites in the refill, so its glyphs have memory but no letters until
  // the next successful load.
  EXPECT_EQ(pixelOf(*font->glyph(0)->frameSurface(0), 5, 5), platform::kRestoredFill);
}

TEST_F(DeviceFixture, ShowPictureLeavesThePictureInBothBuffers) {
  ASSERT_TRUE(loadPictures());
  // The picture is made of rows with indices 1 to 64, repeating, in colours unlike the
  // background's, so both its pixels and its palette can be told from what was there before.
  dir.write("Start.bmp",
            encodeBmp(testsupport::makePicture(
                640, 480,
                [](std::int32_t, std::int32_t y) { return static_cast<std::uint8_t>(y % 64 + 1); },
                testsupport::otherColour)));
  // The file was written as Start.bmp, so this also checks that a difference in case does not keep
  // it from being found.
  showPicture("start.bmp");
  ASSERT_EQ(screen.flipCount(), 1);
  // Row 100 holds 100 % 64 + 1 = 37.
  EXPECT_EQ(screen.lastFrame().indexAt(10, 100), 100 % 64 + 1);
  EXPECT_EQ(screen.lastFrame().colourAt(0, 0).blue, testsupport::otherColour(1).blue);
  // The flip must not leave an older frame in the back buffer, or the next flip would bring that
  // one to the screen.
  EXPECT_EQ(pixelOf(*backBuffer, 10, 100), 100 % 64 + 1);
  EXPECT_EQ(primaryPalette->entries()[9].red, testsupport::otherColour(9).red);
  // Only the primary palette takes the picture's colours.
  EXPECT_EQ(backPalette->entries()[9].red, testsupport::backgroundColour(9).red);

  // A picture that cannot be read keeps the last one on the screen, and its colours.
  showPicture("Help000.bmp");
  // The flip happens even though the reading failed. The screen stays the same only because both
  // buffers already held the picture.
  ASSERT_EQ(screen.flipCount(), 2);
  EXPECT_EQ(screen.lastFrame().indexAt(10, 100), 100 % 64 + 1);
  EXPECT_EQ(primaryPalette->entries()[9].red, testsupport::otherColour(9).red);
  EXPECT_EQ(pixelOf(*backBuffer, 10, 100), 100 % 64 + 1);
}

// Has neither a HeadlessDisplay nor a call of createDisplay(), so the tests run with no display
// and no surfaces made.
class DisplayDeviceWithoutDisplay : public testsupport::GlobalsTest {};

// Each call has to report failure through its result, false or a null palette, when there is
// nothing to work on.
TEST_F(DisplayDeviceWithoutDisplay, FlipsAndRestoresFail) {
  EXPECT_FALSE(flipScreen());
  EXPECT_FALSE(restoreSurfaces());
  EXPECT_EQ(createBlankPalette(nullptr), nullptr);
}

}  // namespace
