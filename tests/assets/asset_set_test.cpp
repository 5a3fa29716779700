/*
 * Holds the generated files to the properties the game needs of them, reading raw bytes and not
 * using the game's loaders. One test runs the generator twice and compares both results with the
 * build's folder; the others examine the build's files alone. Pictures come in through picture(),
 * which gives palette indexes and the colour table, and are tested for size, transparency,
 * distinct glyphs and joins without seams. The join tests share a measure of brightness steps
 * between columns, and the foreground ones also share a search for the top of the ground.
 */
#include "tools/assets/asset_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data_files.h"
#include "screens/ending_window.h"
#include "sound/game_sounds.h"
#include "tests/assets/picture_probe.h"
#include "tests/assets/wave_probe.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::Area;
using testsupport::countOpaque;
using testsupport::cut;
using testsupport::PictureProbe;
using testsupport::ringTransparent;

// The palette index that counts as see-through in these pictures.
constexpr std::uint8_t kTransparent = 215;
const std::filesystem::path kData = ZANDOR_DATA_DIR;

// Taken from the generator's own list, so a file added there is covered by the tests that loop
// over this one.
const std::vector<std::string> kFiles(assets::kDataFiles.begin(), assets::kDataFiles.end());

// The pictures shown whole, which have no transparent pixel at all.
const std::vector<std::string> kOpaquePictures = {
    "BackGround.bmp", "TolvaneLogo.bmp", "ZandorLogo.bmp", "Credits.bmp", "Start.bmp",
    "Help000.bmp",    "Help001.bmp",     "Help002.bmp",    "Help003.bmp", "Help004.bmp",
    "Setup.bmp",      "LevelCom.bmp",    "Ending.bmp"};

// A fatal assertion cannot be used in a function that returns a value, so a file that cannot be
// read is recorded as a failure and an empty probe is returned. Callers that index pixels by fixed
// positions rely on the picture having been read.
PictureProbe picture(const std::string& name) {
  std::optional<PictureProbe> probe = PictureProbe::read(kData / name);
  EXPECT_TRUE(probe.has_value()) << name << " is not an 8-bit bottom-up BMP";
  return probe.value_or(PictureProbe{});
}

// The sets are compared whole, so a missing file and an extra one both fail. Equal bytes in both
// runs and in the build's folder rule out output that depends on the time, chance or the target
// folder.
TEST(AssetSet, TwoRunsWriteTheSameBytesAsTheBuild) {
  testsupport::TempDir temp;
  temp.makeDirectory("first");
  temp.makeDirectory("second");
  ASSERT_TRUE(assets::writeAssetSet(temp.path() / "first"));
  ASSERT_TRUE(assets::writeAssetSet(temp.path() / "second"));
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "first")) {
    written.insert(entry.path().filename().string());
  }
  EXPECT_EQ(written, std::set<std::string>(kFiles.begin(), kFiles.end()));
  for (const std::string& name : kFiles) {
    const auto first = testsupport::readBytes(temp.path() / "first" / name);
    // Two empty results would compare equal below, so emptiness is tested on its own.
    EXPECT_FALSE(first.empty()) << name;
    EXPECT_EQ(first, testsupport::readBytes(temp.path() / "second" / name)) << name;
    EXPECT_EQ(first, testsupport::readBytes(kData / name)) << name;
  }
}

// Every sound the game loads is one the generator makes.
TEST(AssetSet, TheListHoldsEverySoundOfTheGame) {
  for (const GameSound& sound : kGameSounds) {
    EXPECT_NE(std::find(kFiles.begin(), kFiles.end(), sound.file), kFiles.end()) << sound.file;
  }
}

// The parent folders are missing too; the writer has to report this through its result.
TEST(AssetSet, WritingIntoAMissingFolderFails) {
  testsupport::TempDir temp;
  EXPECT_FALSE(assets::writeAssetSet(temp.path() / "no" / "such" / "folder"));
}

TEST(AssetSet, EveryPictureSharesOneFullPalette) {
  const PictureProbe background = picture("BackGround.bmp");
  // 256 entries of 4 bytes each. The size is asserted because the loop below reads the table up to
  // its last entry.
  ASSERT_EQ(background.colourTable.size(), 1024u);
  for (const std::string& name : kFiles) {
    if (name.ends_with(".bmp")) {
      EXPECT_EQ(picture(name).colourTable, background.colourTable) << name;
    }
  }
  // The transparent colour looks like no other entry, so it can never stand in for one.
  const auto& table = background.colourTable;
  // Only the three colour bytes of an entry are compared, not the fourth. Entry 215 begins at byte
  // 860, so bytes 860 to 862 are held against those of each other entry.
  for (std::size_t i = 0; i < 256; ++i) {
    if (i != kTransparent) {
      EXPECT_FALSE(std::equal(table.begin() + 4 * i, table.begin() + 4 * i + 3,
                              table.begin() + 4 * kTransparent))
          << "entry " << i;
    }
  }
}

TEST(AssetSet, PicturesHaveTheSizesTheGameCutsFrom) {
  struct Size {
    std::string name;
    int minWidth;
    int minHeight;
    int maxHeight;
  };
  // The minimums follow from the cells cut out: 26 letters at 20 columns each after a first column
  // of 1 need 521, and two buttons of 41 rows need 82. Where the least and greatest height are
  // both 480, the height is exact.
  const Size sizes[] = {{"BackGround.bmp", 640, 480, 480},
                        {"ForeGround.bmp", 1280, 480, 480},
                        {"Sprites.bmp", 753, 53, 4096},
                        {"Text.bmp", 521, 62, 4096},
                        {"buttons.bmp", 29, 82, 4096}};
  for (const Size& size : sizes) {
    const PictureProbe p = picture(size.name);
    EXPECT_GE(p.width, size.minWidth) << size.name;
    EXPECT_GE(p.height, size.minHeight) << size.name;
    EXPECT_LE(p.height, size.maxHeight) << size.name;
  }
  for (const std::string& name : kOpaquePictures) {
    const PictureProbe p = picture(name);
    EXPECT_EQ(p.width, 640) << name;
    EXPECT_EQ(p.height, 480) << name;
  }
}

// The game writes the score into the ending's window at run time over black, as the picture
// leaves it: wholly black inside, framed outside so that it reads as a window, and the widest
// score line fits it.
TEST(AssetSet, TheEndingLeavesItsScoreWindowDarkAndFramed) {
  using namespace ending_window;
  const PictureProbe ending = picture("Ending.bmp");
  ASSERT_EQ(ending.width, 640);
  // Only the total is used here, the number of pixels in the window, for comparison with the count
  // of index 0.
  const Area inside = countOpaque(ending, kLeft, kTop, kRight - kLeft, kBottom - kTop);
  int black = 0;
  for (int y = kTop; y < kBottom; ++y) {
    for (int x = kLeft; x < kRight; ++x) {
      black += ending.at(x, y) == 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(black, inside.total);
  // The rows just above and just below the window must differ from black in every column; kBottom
  // itself is already outside the window.
  for (int x = kLeft; x < kRight; ++x) {
    EXPECT_NE(ending.at(x, kTop - 1), 0) << x;
    EXPECT_NE(ending.at(x, kBottom), 0) << x;
  }
  constexpr int kGlyphCell = 20;
  // Room for 18 glyph cells of 20 columns, which is 360 pixels.
  EXPECT_GE(kRight - kLeft, kGlyphCell * 18);
  EXPECT_LT(kBaseline, kBottom);
  EXPECT_GE(kBaseline - 30, kTop);  // the glyphs are 30 rows tall
}

TEST(AssetSet, PicturesShownWholeUseNoTransparentIndex) {
  for (const std::string& name : kOpaquePictures) {
    const PictureProbe p = picture(name);
    EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), kTransparent), 0) << name;
  }
}

// Digits fill the first row of cells and letters the second: glyph 3 is cut at x 61, y 1 and glyph
// 12 at x 41, y 32. Of a cell's 570 pixels at least 60 and at most 484 may be opaque, which
// excludes both a faint mark and a filled block. The transparent ring keeps a neighbour's ink out
// of the cut.
TEST(AssetSet, EveryGlyphIsInkedDistinctAndSeparate) {
  const PictureProbe text = picture("Text.bmp");
  std::set<std::vector<std::uint8_t>> seen;
  for (int k = 0; k < 36; ++k) {
    const bool digit = k < 10;
    const int x = 1 + 20 * (digit ? k : k - 10);
    const int y = digit ? 1 : 32;
    const Area area = countOpaque(text, x, y, 19, 30);
    EXPECT_GE(area.opaque, 60) << "glyph " << k;
    EXPECT_LE(area.opaque * 100, area.total * 85) << "glyph " << k;
    EXPECT_TRUE(ringTransparent(text, x, y, 19, 30)) << "glyph " << k;
    // Inserting into the set reports false when the same pixels are already there, so this finds
    // two glyphs that look alike.
    EXPECT_TRUE(seen.insert(cut(text, x, y, 19, 30)).second) << "glyph " << k << " repeats";
  }
}

// The two pictures lie one above the other, from rows 0 and 41. More than 80 percent of each must
// be opaque, that is at least 952 of 1189 pixels.
TEST(AssetSet, ButtonPicturesAreFramedAndDiffer) {
  const PictureProbe buttons = picture("buttons.bmp");
  for (int y : {0, 41}) {
    const Area area = countOpaque(buttons, 0, y, 29, 41);
    EXPECT_GT(area.opaque * 10, area.total * 8) << "button at row " << y;
    // Rounded corners: the very corners are see-through.
    EXPECT_EQ(buttons.at(0, y), kTransparent);
    EXPECT_EQ(buttons.at(28, y + 40), kTransparent);
  }
  EXPECT_NE(cut(buttons, 0, 0, 29, 41), cut(buttons, 0, 41, 29, 41));
}

// Mean brightness step between neighbouring columns, over the whole picture.
double meanColumnStep(const PictureProbe& p, int from, int to, int rows) {
  long long sum = 0;
  // Takes only the lowest rows: with a height of 480 and rows 60, rows 420 to 479. The count must
  // be above 0, as the sum is divided by it, and no more than the height.
  for (int y = p.height - rows; y < p.height; ++y) {
    sum += std::abs(p.luminance(from, y) - p.luminance(to, y));
  }
  return static_cast<double>(sum) / rows;
}

// The step from the last column back to the first is measured against the mean step inside the
// picture. A mean of 2 allows 4 at the join; the added 1 keeps a nearly flat sky from failing over
// a tiny difference.
TEST(AssetSet, BackdropWrapsWithoutASeam) {
  const PictureProbe sky = picture("BackGround.bmp");
  double inside = 0;
  for (int x = 0; x + 1 < sky.width; ++x) {
    inside += meanColumnStep(sky, x, x + 1, sky.height);
  }
  inside /= sky.width - 1;
  EXPECT_LE(meanColumnStep(sky, sky.width - 1, 0, sky.height), inside * 1.5 + 1.0);
}

// Rows of sky above the ground in a column of the foreground.
int groundTop(const PictureProbe& ground, int x) {
  // The height is tested before the pixel is read, so a column with no ground ends the loop at the
  // picture's height.
  int y = 0;
  while (y < ground.height && ground.at(x, y) == kTransparent) {
    ++y;
  }
  return y;
}

TEST(AssetSet, ForegroundIsGroundBelowAndTransparentAbove) {
  const PictureProbe ground = picture("ForeGround.bmp");
  for (int x = 0; x < ground.width; ++x) {
    // At a height of 480 the ground must begin between rows 240 and 460. A column without ground
    // gives 480 and fails the upper bound.
    const int top = groundTop(ground, x);
    EXPECT_GE(top, ground.height / 2) << "column " << x;
    EXPECT_LE(top, ground.height - 20) << "column " << x;
    for (int y = top; y < ground.height; ++y) {
      ASSERT_NE(ground.at(x, y), kTransparent) << "hole at " << x << "," << y;
    }
  }
}

// Tests two joins for a jump in the ground's outline of more than 3 rows: the last column to the
// first, and column 639 to 640 between the halves. Brightness is compared for the first of them
// only, over the lowest 60 rows.
TEST(AssetSet, ForegroundHalvesMeetAndWrapWithoutASeam) {
  const PictureProbe ground = picture("ForeGround.bmp");
  const int last = ground.width - 1;
  EXPECT_LE(std::abs(groundTop(ground, last) - groundTop(ground, 0)), 3);
  EXPECT_LE(std::abs(groundTop(ground, 639) - groundTop(ground, 640)), 3);
  double inside = 0;
  for (int x = 0; x < last; ++x) {
    inside += meanColumnStep(ground, x, x + 1, 60);
  }
  inside /= last;
  EXPECT_LE(meanColumnStep(ground, last, 0, 60), inside * 2.0 + 1.0);
}

TEST(AssetSet, LaserSoundIsAQuarterSecondZapThatDoesNotClip) {
  const std::vector<std::uint8_t> wave = testsupport::readBytes(kData / "Laser.wav");
  // Stops the test on a bad header, before the length at byte 40 is read and trusted.
  ASSERT_NO_FATAL_FAILURE(testsupport::expectGameWaveHeader(wave));
  const std::uint32_t size = littleendian::read32(wave.data() + 40);
  ASSERT_LE(44u + size, wave.size());
  // At 22050 one-byte samples a second, 4410 to 6615 bytes last from 0.2 to 0.3 seconds.
  EXPECT_GE(size, 22050u / 5);
  EXPECT_LE(size, 22050u * 3 / 10);
  const auto begin = wave.begin() + 44;
  const auto end = begin + size;
  // A sample at 0 or 255 would touch the end of the 8-bit range, where a louder wave is cut flat.
  EXPECT_GT(*std::min_element(begin, end), 0);
  EXPECT_LT(*std::max_element(begin, end), 255);
  // Loud enough to hear, and dying away to silence at the end.
  EXPECT_GT(*std::max_element(begin, end) - *std::min_element(begin, end), 120);
  // The last sample lies within 4 of the silent midpoint, 128, so the sound does not end in a
  // click.
  EXPECT_LE(std::abs(static_cast<int>(*(end - 1)) - 128), 4);
}

}  // namespace
