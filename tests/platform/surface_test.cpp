/*
 * Drives surfaces through locking, blitting, flipping, loss and restore, with a headless display
 * standing in for the screen. Tests write pixels through a SurfaceLock, run one operation and read
 * single pixels back, so each helper must find the surface unlocked. Flip tests need an accepted
 * display mode before createFlipChain, and then inspect the frames that the headless display kept.
 * Loss reports and the blit watcher are set through free functions rather than through one
 * surface, so they reach beyond the object under test.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_display.h"

namespace {

using platform::BlitMode;
using platform::Display;
using platform::Rect;
using platform::Surface;
using platform::SurfaceLock;
using platform::SurfaceResult;

// Rows start pitch bytes apart, not width bytes, hence y * pitch + x. The pattern is a plain
// function pointer, so a lambda passed here cannot capture anything. A failed lock ends this
// helper but not the calling test, because ASSERT returns from the function it stands in.
void fill(Surface& surface, std::uint8_t (*index)(std::int32_t, std::int32_t)) {
  SurfaceLock access;
  ASSERT_EQ(surface.lock(access), SurfaceResult::Ok);
  for (std::int32_t y = 0; y < surface.height(); ++y) {
    for (std::int32_t x = 0; x < surface.width(); ++x) {
      access.topRow[y * access.pitch + x] = index(x, y);
    }
  }
  surface.unlock();
}

void fillWith(Surface& surface, std::uint8_t value) {
  SurfaceLock access;
  ASSERT_EQ(surface.lock(access), SurfaceResult::Ok);
  for (std::int32_t y = 0; y < surface.height(); ++y) {
    for (std::int32_t x = 0; x < surface.width(); ++x) {
      access.topRow[y * access.pitch + x] = value;
    }
  }
  surface.unlock();
}

// Takes and releases the lock for a single read, so the surface must be neither locked nor lost at
// the call.
std::uint8_t pixel(Surface& surface, std::int32_t x, std::int32_t y) {
  SurfaceLock access;
  EXPECT_EQ(surface.lock(access), SurfaceResult::Ok);
  const std::uint8_t value = access.topRow[y * access.pitch + x];
  surface.unlock();
  return value;
}

// Source pixels encode their own position, so a copied pixel tells where it came from.
std::uint8_t position(std::int32_t x, std::int32_t y) {
  // Values are unique while x stays below 16 and y below 16. A 4 by 4 source holds 0 to 51, which
  // never collides with the 255 used as background in the blit cases.
  return static_cast<std::uint8_t>(16 * y + x);
}

// The screen is never handed to the display, yet flips arrive in it: having a HeadlessDisplay
// alive is enough. Members are destroyed in reverse order, so the screen goes before the display.
struct DisplayFixture : ::testing::Test {
  Display display;
  platform::HeadlessDisplay screen;
};

TEST_F(DisplayFixture, SurfacesHaveAPitchBeyondTheirWidth) {
  std::unique_ptr<Surface> surface = display.createSurface(50, 25);
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->width(), 50);
  EXPECT_EQ(surface->height(), 25);
  EXPECT_GT(surface->pitch(), 50);
  SurfaceLock access;
  ASSERT_EQ(surface->lock(access), SurfaceResult::Ok);
  EXPECT_EQ(access.pitch, surface->pitch());
  SurfaceLock second;
  // A surface admits one lock at a time, and the refused attempt leaves the first one usable.
  EXPECT_EQ(surface->lock(second), SurfaceResult::Busy);
  access.topRow[24 * access.pitch + 49] = 7;  // the last pixel of the last row is writable
  surface->unlock();
  EXPECT_EQ(pixel(*surface, 49, 24), 7);
}

TEST_F(DisplayFixture, SurfacesOfNoSizeOrBeyondTheBoundAreRefused) {
  EXPECT_FALSE(display.createSurface(0, 10));
  EXPECT_FALSE(display.createSurface(10, -1));
  // 65536 * 65536 is 2^32, which wraps to 0 in 32-bit arithmetic, so a bound tested on such a
  // product would let this size through.
  EXPECT_FALSE(display.createSurface(1 << 16, 1 << 16));
  EXPECT_TRUE(display.createSurface(1, 1));
}

// Right and bottom edges are exclusive: {2, 3, 6, 7} covers 4 by 4 pixels. The name also becomes
// part of the generated test name, so it must be unique and hold only letters, digits and
// underscores. When copiedPixels is 0, the first* fields are not looked at.
struct BlitCase {
  const char* name;
  Rect destination;
  Rect source;
  std::int32_t copiedPixels;
  std::int32_t firstX, firstY;  // the top-left target pixel that receives a copy
  std::uint8_t firstFrom;       // the source pixel it receives
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BlitCase& c, std::ostream* out) {
  *out << c.name;
}

class Blits : public DisplayFixture, public ::testing::WithParamInterface<BlitCase> {};

TEST_P(Blits, CopiesOnlyWhatLiesOnBothSurfaces) {
  const BlitCase& c = GetParam();
  std::unique_ptr<Surface> target = display.createSurface(10, 8);
  std::unique_ptr<Surface> source = display.createSurface(4, 4);
  fillWith(*target, 255);
  fill(*source, position);
  EXPECT_EQ(target->blit(c.destination, source.get(), c.source, BlitMode::Plain),
            SurfaceResult::Ok);
  // Counting the pixels that differ from the background catches stray writes as well as missing
  // ones, wherever they fall.
  std::int32_t changed = 0;
  for (std::int32_t y = 0; y < 8; ++y) {
    for (std::int32_t x = 0; x < 10; ++x) {
      changed += pixel(*target, x, y) != 255 ? 1 : 0;
    }
  }
  EXPECT_EQ(changed, c.copiedPixels);
  if (c.copiedPixels > 0) {
    EXPECT_EQ(pixel(*target, c.firstX, c.firstY), c.firstFrom);
  }
}

// Clipping one rectangle must shift the other. Over the left and top edges, {-1, -2, 3, 2} keeps
// columns 0 to 2 and rows 0 to 1, 6 pixels, and the first comes from source (1, 2). With source
// {2, -1, 6, 3}, columns 2 to 3 and rows 0 to 2 exist, again 6 pixels, and the missing top row
// moves the first copy down to y = 1. The far-outside case puts coordinates near the 32-bit limit
// through the same arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Surface, Blits,
    ::testing::Values(
        BlitCase{"inside", {2, 3, 6, 7}, {0, 0, 4, 4}, 16, 2, 3, position(0, 0)},
        BlitCase{"overTheLeftAndTopEdges", {-1, -2, 3, 2}, {0, 0, 4, 4}, 6, 0, 0, position(1, 2)},
        BlitCase{
            "overTheRightAndBottomEdges", {8, 6, 12, 10}, {0, 0, 4, 4}, 4, 8, 6, position(0, 0)},
        BlitCase{"whollyOffTheRight", {10, 0, 14, 4}, {0, 0, 4, 4}, 0, 0, 0, 0},
        BlitCase{"whollyAbove", {0, -4, 4, 0}, {0, 0, 4, 4}, 0, 0, 0, 0},
        BlitCase{"farOutside", {-2000000000, 0, -1999999996, 4}, {0, 0, 4, 4}, 0, 0, 0, 0},
        BlitCase{"empty", {3, 3, 3, 7}, {0, 0, 0, 4}, 0, 0, 0, 0},
        BlitCase{"sourceReachingOutsideItsSurface",
                 {0, 0, 4, 4},
                 {2, -1, 6, 3},
                 6,
                 0,
                 1,
                 position(2, 0)}),
    [](const ::testing::TestParamInfo<BlitCase>& param) { return param.param.name; });

// Even columns hold the key and odd ones hold 40, so a keyed blit leaves 9, 40, 9, 40. The plain
// blit afterwards shows that the key set on the source has no effect unless the mode asks for it.
TEST_F(DisplayFixture, KeyedBlitsLeaveTheTargetUnderKeyPixels) {
  std::unique_ptr<Surface> target = display.createSurface(4, 1);
  std::unique_ptr<Surface> source = display.createSurface(4, 1);
  source->setSourceColourKey(platform::kColourKey);
  fillWith(*target, 9);
  fill(*source, [](std::int32_t x, std::int32_t) -> std::uint8_t {
    return x % 2 == 0 ? platform::kColourKey : 40;
  });
  const Rect whole{0, 0, 4, 1};
  ASSERT_EQ(target->blit(whole, source.get(), whole, BlitMode::SourceKey), SurfaceResult::Ok);
  EXPECT_EQ(pixel(*target, 0, 0), 9);
  EXPECT_EQ(pixel(*target, 1, 0), 40);
  EXPECT_EQ(pixel(*target, 2, 0), 9);
  ASSERT_EQ(target->blit(whole, source.get(), whole, BlitMode::Plain), SurfaceResult::Ok);
  EXPECT_EQ(pixel(*target, 0, 0), platform::kColourKey);
}

// The clip rectangle is half open like the others: (5, 5) is the last pixel copied and (6, 5) is
// already outside.
TEST_F(DisplayFixture, AClipperKeepsBlitsInsideItsRectangle) {
  std::unique_ptr<Surface> target = display.createSurface(8, 8);
  std::unique_ptr<Surface> source = display.createSurface(8, 8);
  platform::Clipper* clipper = display.createClipper();
  clipper->setClipRect(Rect{2, 2, 6, 6});
  target->setClipper(clipper);
  fillWith(*target, 1);
  fillWith(*source, 5);
  const Rect whole{0, 0, 8, 8};
  ASSERT_EQ(target->blit(whole, source.get(), whole, BlitMode::Plain), SurfaceResult::Ok);
  EXPECT_EQ(pixel(*target, 1, 1), 1);
  EXPECT_EQ(pixel(*target, 2, 2), 5);
  EXPECT_EQ(pixel(*target, 5, 5), 5);
  EXPECT_EQ(pixel(*target, 6, 5), 1);
}

// Blits do not scale, so a 2 by 2 source for a 4 by 4 destination is Invalid, whereas a locked
// source is Busy and may be tried again after unlock. The final read proves that neither attempt
// touched the target.
TEST_F(DisplayFixture, BlitsOfUnequalSizesOrFromLockedSurfacesCopyNothing) {
  std::unique_ptr<Surface> target = display.createSurface(8, 8);
  std::unique_ptr<Surface> source = display.createSurface(8, 8);
  fillWith(*target, 1);
  fillWith(*source, 5);
  EXPECT_EQ(target->blit(Rect{0, 0, 4, 4}, source.get(), Rect{0, 0, 2, 2}, BlitMode::Plain),
            SurfaceResult::Invalid);
  SurfaceLock access;
  ASSERT_EQ(source->lock(access), SurfaceResult::Ok);
  EXPECT_EQ(target->blit(Rect{0, 0, 4, 4}, source.get(), Rect{0, 0, 4, 4}, BlitMode::Plain),
            SurfaceResult::Busy);
  source->unlock();
  EXPECT_EQ(pixel(*target, 0, 0), 1);
}

// Shifts the row right by one. A simple left-to-right copy would read pixels it had just
// overwritten and smear the 0 across the row, so pixel 7 would be 0 instead of 6.
TEST_F(DisplayFixture, ABlitWithinOneSurfaceMayOverlap) {
  std::unique_ptr<Surface> surface = display.createSurface(8, 1);
  fill(*surface, [](std::int32_t x, std::int32_t) { return static_cast<std::uint8_t>(x); });
  ASSERT_EQ(surface->blit(Rect{1, 0, 8, 1}, surface.get(), Rect{0, 0, 7, 1}, BlitMode::Plain),
            SurfaceResult::Ok);
  for (std::int32_t x = 1; x < 8; ++x) {
    EXPECT_EQ(pixel(*surface, x, 0), x - 1);
  }
}

TEST_F(DisplayFixture, AFlipShowsTheBackBufferThroughThePrimaryPalette) {
  ASSERT_TRUE(display.setDisplayMode(640, 480, 8));
  std::unique_ptr<Surface> primary = display.createFlipChain();
  ASSERT_TRUE(primary);
  Surface* back = primary->attachedBackBuffer();
  ASSERT_NE(back, nullptr);
  platform::Palette colours{};
  colours[3] = platform::PaletteEntry{10, 20, 30, 0};
  primary->setPalette(display.createPalette(colours));
  // Front and back get different values so that the exchange can be seen from both sides: 3
  // reaches the screen, and 2 turns up in the back buffer. The back pointer stays usable across
  // the flip; it is the pixels behind it that change.
  fillWith(*primary, 2);
  fillWith(*back, 3);
  ASSERT_EQ(primary->flip(), SurfaceResult::Ok);
  ASSERT_EQ(screen.flipCount(), 1);
  EXPECT_EQ(screen.lastFrame().indexAt(639, 479), 3);
  EXPECT_EQ(screen.lastFrame().colourAt(0, 0).blue, 30);
  EXPECT_EQ(pixel(*back, 0, 0), 2);  // the old front is the new back buffer
  // A flip has to be asked of the primary; the attached buffer refuses it.
  EXPECT_EQ(back->flip(), SurfaceResult::Invalid);
}

// A refused mode does not count as set, which is why createFlipChain still returns nothing after
// the first call.
TEST_F(DisplayFixture, OnlyTheGamesModeIsOffered) {
  EXPECT_FALSE(display.setDisplayMode(800, 600, 8));
  EXPECT_FALSE(display.createFlipChain());
  EXPECT_FALSE(display.setDisplayMode(640, 480, 16));
  EXPECT_TRUE(display.setDisplayMode(640, 480, 8));
}

// One report hits the primary, its back buffer and off-screen surfaces alike. Until restored,
// lock, flip and blit all answer Lost, and the failed flip adds no frame.
TEST_F(DisplayFixture, AReportedLossDropsEveryPixelUntilRestore) {
  ASSERT_TRUE(display.setDisplayMode(640, 480, 8));
  std::unique_ptr<Surface> primary = display.createFlipChain();
  std::unique_ptr<Surface> sprite = display.createSurface(4, 4);
  fillWith(*sprite, 5);
  platform::reportSurfaceLoss();
  EXPECT_TRUE(primary->isLost());
  EXPECT_TRUE(primary->attachedBackBuffer()->isLost());
  EXPECT_TRUE(sprite->isLost());
  SurfaceLock access;
  EXPECT_EQ(sprite->lock(access), SurfaceResult::Lost);
  EXPECT_EQ(primary->flip(), SurfaceResult::Lost);
  EXPECT_EQ(screen.flipCount(), 0);
  EXPECT_EQ(primary->attachedBackBuffer()->blit(Rect{0, 0, 4, 4}, sprite.get(), Rect{0, 0, 4, 4},
                                                BlitMode::Plain),
            SurfaceResult::Lost);

  EXPECT_EQ(sprite->restore(), SurfaceResult::Ok);
  EXPECT_FALSE(sprite->isLost());
  // Restoring gives back usable memory but not the old picture: the 5 is gone, and the caller has
  // to draw again.
  EXPECT_EQ(pixel(*sprite, 0, 0), platform::kRestoredFill);
  EXPECT_TRUE(primary->isLost());  // each surface is restored by itself
}

// The loss is held back while a lock is open, because the caller still writes through topRow. It
// takes effect at unlock, so the next lock fails.
TEST_F(DisplayFixture, ALossWhileLockedKeepsThePixelsUntilUnlock) {
  std::unique_ptr<Surface> sprite = display.createSurface(4, 4);
  SurfaceLock access;
  ASSERT_EQ(sprite->lock(access), SurfaceResult::Ok);
  platform::reportSurfaceLoss();
  access.topRow[3 * access.pitch + 3] = 1;  // still valid memory
  sprite->unlock();
  EXPECT_TRUE(sprite->isLost());
  EXPECT_EQ(sprite->lock(access), SurfaceResult::Lost);
}

// The chosen flip itself still succeeds and is shown; the loss comes right after it. Flip three
// therefore answers Lost and is not counted. Both buffers are restored before flipping again,
// which brings the count to 3.
TEST_F(DisplayFixture, TheHeadlessDisplayCanTakeTheMemoryAwayAfterAChosenFlip) {
  ASSERT_TRUE(display.setDisplayMode(640, 480, 8));
  std::unique_ptr<Surface> primary = display.createFlipChain();
  screen.loseSurfacesAfterFlip(2);
  EXPECT_EQ(primary->flip(), SurfaceResult::Ok);
  EXPECT_FALSE(primary->isLost());
  EXPECT_EQ(primary->flip(), SurfaceResult::Ok);
  EXPECT_TRUE(primary->isLost());
  EXPECT_EQ(primary->flip(), SurfaceResult::Lost);
  EXPECT_EQ(screen.flipCount(), 2);
  primary->restore();
  primary->attachedBackBuffer()->restore();
  EXPECT_EQ(primary->flip(), SurfaceResult::Ok);
  EXPECT_EQ(screen.flipCount(), 3);
  EXPECT_EQ(screen.lastFrame().indexAt(0, 0), platform::kRestoredFill);
}

// Flipping 1, 2 and 3 with a limit of 2 leaves 2 and 3, oldest first. The limit trims the stored
// frames, not flipCount, which still reads 3.
TEST_F(DisplayFixture, TheHeadlessDisplayKeepsTheLatestFrames) {
  ASSERT_TRUE(display.setDisplayMode(640, 480, 8));
  std::unique_ptr<Surface> primary = display.createFlipChain();
  screen.setHistoryLimit(2);
  for (std::uint8_t value = 1; value <= 3; ++value) {
    fillWith(*primary->attachedBackBuffer(), value);
    ASSERT_EQ(primary->flip(), SurfaceResult::Ok);
  }
  EXPECT_EQ(screen.flipCount(), 3);
  ASSERT_EQ(screen.frames().size(), 2u);
  EXPECT_EQ(screen.frames().front().indexAt(5, 5), 2);
  EXPECT_EQ(screen.lastFrame().indexAt(5, 5), 3);
}

// A surface keeps its own pixels, but its palette goes with the display, so palette() turns null
// instead of dangling. Loss reports also reach surfaces by way of the display, so this sprite no
// longer notices one.
TEST(SurfaceLifetime, SurfacesMayOutliveTheirDisplay) {
  auto display = std::make_unique<Display>();
  std::unique_ptr<Surface> sprite = display->createSurface(4, 4);
  sprite->setPalette(display->createPalette(platform::Palette{}));
  display.reset();
  EXPECT_EQ(sprite->palette(), nullptr);
  platform::reportSurfaceLoss();  // no display listens any more
  EXPECT_FALSE(sprite->isLost());
  fillWith(*sprite, 3);
  EXPECT_EQ(pixel(*sprite, 3, 3), 3);
}

}  // namespace

namespace {

// The request is recorded before clipping: left stays -2 and bottom stays 10 on an 8 by 8 target.
// Even an empty blit is reported.
TEST_F(DisplayFixture, AWatcherSeesEveryBlitAsItWasAskedFor) {
  std::unique_ptr<Surface> target = display.createSurface(8, 8);
  std::unique_ptr<Surface> source = display.createSurface(4, 4);
  std::vector<platform::BlitRequest> seen;
  platform::setBlitWatcher([&seen](const platform::BlitRequest& blit) { seen.push_back(blit); });
  target->blit(Rect{-2, 6, 2, 10}, source.get(), Rect{0, 0, 4, 4}, BlitMode::SourceKey);
  target->blit(Rect{0, 0, 0, 0}, source.get(), Rect{0, 0, 0, 0}, BlitMode::Plain);
  // The watcher holds a reference to the local vector and is not tied to any surface, so it must
  // be removed before the vector goes out of scope. The blit after this line shows that removal
  // works, since two requests remain.
  platform::setBlitWatcher(nullptr);
  target->blit(Rect{0, 0, 4, 4}, source.get(), Rect{0, 0, 4, 4}, BlitMode::Plain);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].target, target.get());
  EXPECT_EQ(seen[0].source, source.get());
  EXPECT_EQ(seen[0].destination.left, -2);
  EXPECT_EQ(seen[0].destination.bottom, 10);
  EXPECT_EQ(seen[0].mode, BlitMode::SourceKey);
  EXPECT_TRUE(seen[1].destination.empty());
}

}  // namespace
