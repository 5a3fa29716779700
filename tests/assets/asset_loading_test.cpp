// The generated set read through the game's own readers: the pictures, the sprite catalogue, the
// font, the buttons and the laser sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "graphics/key_hint_places.h"
#include "graphics/palette_bitmap.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_display.h"
#include "screens/start_menu_picture.h"
#include "sound/game_sounds.h"
#include "sound/sound_bank.h"
#include "sound/wave_file.h"
#include "tests/assets/picture_probe.h"
#include "tests/support/game_globals.h"
#include "tests/support/game_pictures.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::PictureProbe;

const std::filesystem::path kData = ZANDOR_DATA_DIR;

const std::vector<std::string> kPictures = {
    "BackGround.bmp",  "Sprites.bmp",    "ForeGround.bmp", "Text.bmp",    "buttons.bmp",
    "TolvaneLogo.bmp", "ZandorLogo.bmp", "Credits.bmp",    "Start.bmp",   "Help000.bmp",
    "Help001.bmp",     "Help002.bmp",    "Help003.bmp",    "Help004.bmp", "Setup.bmp",
    "LevelCom.bmp",    "Ending.bmp"};

// A working directory holding the set the build made, as the game is started in one.
struct GameFolder : testsupport::GlobalsTest {
  // The tests pass bare file names to the readers, so the names resolve against this folder and
  // not the build's own.
  testsupport::TempDir dir;

  // Copies the build's files one by one, so a test works on its own set and leaves the original as
  // it was.
  void SetUp() override {
    for (const auto& entry : std::filesystem::directory_iterator(kData)) {
      std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    }
  }
};

// Counts the pixels of the top left w by h area that differ from the colour key. An empty area
// gives 0; the area must lie within the surface.
std::int32_t opaquePixels(platform::Surface& surface, std::int32_t w, std::int32_t h) {
  std::int32_t count = 0;
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      count += testsupport::pixelOf(surface, x, y) != platform::kColourKey ? 1 : 0;
    }
  }
  return count;
}

// Reads each picture twice, by the game's loader and by the independent probe, and compares every
// pixel index. The sizes are asserted first because the loops run to the loader's size and index
// the probe with it.
TEST_F(GameFolder, EveryPictureLoadsAsTheGeneratorDrewIt) {
  for (const std::string& name : kPictures) {
    PaletteBitmap bitmap;
    ASSERT_TRUE(bitmap.load(name)) << name;
    const std::optional<PictureProbe> probe = PictureProbe::read(name);
    ASSERT_TRUE(probe.has_value()) << name;
    ASSERT_EQ(bitmap.width(), probe->width) << name;
    ASSERT_EQ(bitmap.height(), probe->height) << name;
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
      for (std::int32_t x = 0; x < bitmap.width(); ++x) {
        ASSERT_EQ(bitmap.pixelAt(x, y), probe->at(x, y)) << name << " at " << x << "," << y;
      }
    }
    // One entry stands for the palette here. The probe keeps the file's four bytes an entry in the
    // order blue, green, red, reserved, so the red of entry 40 is byte 40 * 4 + 2 = 162.
    EXPECT_EQ(bitmap.getColourTable()[40].red, probe->colourTable[40 * 4 + 2]) << name;
  }
}

// Creates the display, loads the pictures and walks every frame of every kind. Both calls are
// asserted because the lines below dereference the sprite sets, banner and font that loading
// fills.
TEST_F(GameFolder, TheDisplayLoadsTheWholeCatalogueWithArtInEveryFrame) {
  platform::HeadlessDisplay screen;
  ASSERT_TRUE(createDisplay());
  ASSERT_TRUE(loadPictures());
  for (std::size_t kind = 0; kind < kKindSpriteCount; ++kind) {
    ClippedSpriteSet& set = *kindSprites[kind];
    for (std::int32_t frame = 0; frame < set.getFrameCount(); ++frame) {
      const std::int32_t opaque =
          opaquePixels(*set.frameSurface(frame), set.getFrameWidth(), set.getFrameHeight());
      // A frame with no opaque pixel would mean a cut that misses its art. A frame with no
      // transparent one, tested next, would be drawn as a solid rectangle.
      EXPECT_GT(opaque, 0) << "kind " << kind << " frame " << frame;
      EXPECT_LT(opaque, set.getFrameWidth() * set.getFrameHeight())
          << "kind " << kind << " frame " << frame << " has no transparent pixel";
    }
  }
  EXPECT_GT(opaquePixels(*pauseBanner->frameSurface(0), 128, 51), 0);
  // All 36 glyphs are looked at in their full cell of 19 by 30 pixels; one blank cell fails under
  // its own number.
  for (std::int32_t glyph = 0; glyph < 36; ++glyph) {
    EXPECT_GT(opaquePixels(*font->glyph(glyph)->frameSurface(0), 19, 30), 0) << glyph;
  }
}

TEST_F(GameFolder, EveryScreenPictureIsShownWhole) {
  platform::HeadlessDisplay screen;
  ASSERT_TRUE(createDisplay());
  for (const char* name :
       {"TolvaneLogo.bmp", "ZandorLogo.bmp", "Credits.bmp", "Start.bmp", "Help000.bmp",
        "Help004.bmp", "Setup.bmp", "LevelCom.bmp", "Ending.bmp"}) {
    showPicture(name);
    const std::optional<PictureProbe> probe = PictureProbe::read(name);
    ASSERT_TRUE(probe.has_value());
    const platform::ShownFrame& shown = screen.lastFrame();
    // Two opposite corners, the centre and one point off the centre are sampled, so a shifted or
    // flipped picture can show up without comparing all 307200 pixels. The first element spells
    // out std::pair, which gives the braced ones after it their type.
    for (const auto& [x, y] : {std::pair{0, 0}, {320, 240}, {639, 479}, {200, 150}}) {
      EXPECT_EQ(shown.indexAt(x, y), probe->at(x, y)) << name << " at " << x << "," << y;
    }
  }
}

// Where no quit is offered the start menu's QUIT line is gone, down to the panel's two-shade
// ground, and every other pixel is the picture's own, in both buffers of the chain.
TEST_F(GameFolder, WithoutAQuitTheStartMenuShowsNoQuitLineAndAllElse) {
  platform::HeadlessDisplay screen;
  ASSERT_TRUE(createDisplay());
  const std::optional<PictureProbe> probe = PictureProbe::read("Start.bmp");
  ASSERT_TRUE(probe.has_value());
  // The QUIT part of the line below the buttons, to the panel's inside right edge.
  constexpr std::int32_t kTop = 276, kBottom = 308, kLeft = 296, kRight = 516;
  // The keys of play, which the game writes below the menu, are not the picture's.
  const auto inHints = [](std::int32_t x, std::int32_t y) {
    // The box is half open, as the QUIT band is: left and top belong to it, right and bottom do
    // not.
    const key_hints::Box& hints = key_hints::kStartHints;
    return x >= hints.left && x < hints.right && y >= hints.top && y < hints.bottom;
  };
  // Counts the distinct palette indexes in the band of 32 rows by 220 columns. It asks the display
  // for its last frame on each call, so the same lambda serves before and after a flip.
  const auto bandShades = [&screen] {
    std::set<std::uint8_t> shades;
    for (std::int32_t y = kTop; y < kBottom; ++y) {
      for (std::int32_t x = kLeft; x < kRight; ++x) {
        shades.insert(screen.lastFrame().indexAt(x, y));
      }
    }
    return shades.size();
  };
  showStartMenuPicture();
  // With the line still shown the band must hold more than two shades. Without this check the test
  // below would also pass on a picture that never had a QUIT line.
  ASSERT_GT(bandShades(), 2u) << "the picture has no QUIT line to hide";
  quitOffered = 0;
  // The first pass draws the menu again with no quit offered. The second only flips, which brings
  // up the other buffer undrawn, so a QUIT line left there by the earlier showing would be caught.
  for (int shown = 0; shown < 2; ++shown) {
    if (shown == 0) {
      showStartMenuPicture();
    } else {
      flipScreen();
    }
    EXPECT_LE(bandShades(), 2u);
    for (std::int32_t y = 0; y < 480; ++y) {
      for (std::int32_t x = 0; x < 640; ++x) {
        // Outside the band and the key hints each pixel must equal the picture's. Inside the band
        // only the number of shades is tested, and the hints are left out.
        if ((y < kTop || y >= kBottom || x < kLeft || x >= kRight) && !inHints(x, y)) {
          ASSERT_EQ(screen.lastFrame().indexAt(x, y), probe->at(x, y)) << x << "," << y;
        }
      }
    }
  }
}

// Compares the game's reader with the raw bytes of the file, then plays the sound through a bank
// whose output the test pumps by hand.
TEST_F(GameFolder, TheLaserReadsWholeAndPlaysThroughTheSoundBank) {
  std::unique_ptr<std::uint8_t[]> data;
  const std::int32_t size = readWaveFile("Laser.wav", data);
  const std::vector<std::uint8_t> wave = testsupport::readBytes("Laser.wav");
  // In this 44-byte header the length of the samples stands at byte 40 and the samples begin at
  // byte 44. The assertion guards the ranges below, which are built from size.
  ASSERT_EQ(size, static_cast<std::int32_t>(littleendian::read32(wave.data() + 40)));
  const std::vector<std::uint8_t> samples(data.get(), data.get() + size);
  EXPECT_EQ(samples, std::vector<std::uint8_t>(wave.begin() + 44, wave.begin() + 44 + size));

  platform::HeadlessAudio output;
  platform::setAudioOutput(&output);
  soundBank = std::make_unique<PausableSoundBank>();
  loadGameSounds(kLaserSet);
  EXPECT_EQ(soundBank->getRowCount(), 1);
  soundBank->play(0, false);
  // One shot alone is mixed unchanged, and then the line falls silent.
  EXPECT_EQ(output.pump(static_cast<std::size_t>(size)), samples);
  // 128 is the midpoint of unsigned 8-bit samples, so 64 bytes of it are silence.
  EXPECT_EQ(output.pump(64), std::vector<std::uint8_t>(64, 128));
  // The bank goes first, while the output it played through still exists. The global pointer is
  // then cleared, because output is a local that ends with this test.
  soundBank.reset();
  platform::setAudioOutput(nullptr);
}

}  // namespace
