// Keyed copies go through a pre-computed form of each source's opaque runs; whatever that form
// holds, every copy must equal the plain per-pixel rule, and must follow the pixels and the key
// whenever they change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/surface.h"

namespace {

using platform::BlitMode;
using platform::Rect;
using platform::Surface;
using platform::SurfaceLock;
using platform::SurfaceResult;
using Picture = std::vector<std::uint8_t>;
using Pattern = std::function<std::uint8_t(std::int32_t, std::int32_t)>;

constexpr std::uint8_t kKey = platform::kColourKey;
constexpr std::int32_t kTargetWidth = 40;
constexpr std::int32_t kTargetHeight = 30;

// Writes the pattern through a lock. Rows are stepped by the pitch the lock reports and not by the
// width, since the two may differ.
void fill(Surface& surface, const Pattern& pattern) {
  SurfaceLock access;
  ASSERT_EQ(surface.lock(access), SurfaceResult::Ok);
  for (std::int32_t y = 0; y < surface.height(); ++y) {
    for (std::int32_t x = 0; x < surface.width(); ++x) {
      access.topRow[y * access.pitch + x] = pattern(x, y);
    }
  }
  surface.unlock();
}

// Returns the pixels packed, with the width as the row length and no pitch, which is the layout
// perPixelRule indexes.
Picture read(Surface& surface) {
  Picture pixels;
  SurfaceLock access;
  // The check is not a fatal one because gtest allows ASSERT_ macros only in functions that return
  // void.
  EXPECT_EQ(surface.lock(access), SurfaceResult::Ok);
  for (std::int32_t y = 0; y < surface.height(); ++y) {
    for (std::int32_t x = 0; x < surface.width(); ++x) {
      pixels.push_back(access.topRow[y * access.pitch + x]);
    }
  }
  surface.unlock();
  return pixels;
}

// What a keyed copy of the source's whole picture with its top-left corner at (left, top) must
// leave: pixel by pixel, the source's unless it is the key or lies off the target.
Picture perPixelRule(Picture target, const Pattern& pattern, std::int32_t width,
                     std::int32_t height, std::int32_t left, std::int32_t top, std::uint8_t key) {
  // The target comes in by value as it was before the copy, so each pixel that the rule does not
  // write keeps its old value and is compared too.
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::int32_t tx = left + x;
      const std::int32_t ty = top + y;
      const std::uint8_t value = pattern(x, y);
      if (tx >= 0 && tx < kTargetWidth && ty >= 0 && ty < kTargetHeight && value != key) {
        target[static_cast<std::size_t>(ty * kTargetWidth + tx)] = value;
      }
    }
  }
  return target;
}

// Gives values from 1 to 50, for example 21 at (10, 20). The opaque pixels of trickyFrames run
// from 60 to 120, so one that is wrongly copied or left out shows against it.
std::uint8_t background(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint8_t>(1 + (x + 3 * y) % 50);
}

// The pattern is a function of source coordinates, so the same one fills the surface and later
// supplies the expected pixels.
struct Frame {
  std::string name;
  std::int32_t width;
  std::int32_t height;
  Pattern pattern;
};

// The tests below pick frames by index (0, 1, 2, 3 and 5), so a new frame belongs at the end; one
// put in between would change what they test.
std::vector<Frame> trickyFrames() {
  return {
      {"AllTransparent", 17, 5, [](std::int32_t, std::int32_t) { return kKey; }},
      {"AllOpaque", 17, 5,
       [](std::int32_t x, std::int32_t y) { return static_cast<std::uint8_t>(100 + x + y); }},
      {"AlternatingColumns", 17, 5,
       [](std::int32_t x, std::int32_t) { return x % 2 == 0 ? kKey : std::uint8_t{60}; }},
      {"Checkerboard", 16, 6,
       [](std::int32_t x, std::int32_t y) { return (x + y) % 2 == 0 ? std::uint8_t{61} : kKey; }},
      {"OpaqueOnlyAtTheRowEnds", 12, 4,
       [](std::int32_t x, std::int32_t) { return x == 0 || x == 11 ? std::uint8_t{62} : kKey; }},
      {"RowsOfEveryKind", 9, 7,
       [](std::int32_t x, std::int32_t y) -> std::uint8_t {
         // Over the seven rows, 0 and 4 are wholly transparent, 1 and 5 wholly opaque, 2 and 6
         // have two runs around a gap at columns 3 to 5, and row 3 has a single run in those
         // columns.
         switch (y % 4) {
           case 0:
             return kKey;
           case 1:
             return static_cast<std::uint8_t>(70 + x);
           case 2:
             return x >= 3 && x < 6 ? kKey : std::uint8_t{80};
           default:
             return x >= 3 && x < 6 ? std::uint8_t{90} : kKey;
         }
       }},
      {"OnePixel", 1, 1, [](std::int32_t, std::int32_t) { return std::uint8_t{63}; }},
  };
}

// Members are built in the order they are declared and destroyed in reverse, so the display must
// stand before the target that is created from it.
struct KeyedBlitFixture : ::testing::Test {
  platform::Display display;
  platform::HeadlessDisplay screen;
  std::unique_ptr<Surface> target = display.createSurface(kTargetWidth, kTargetHeight);

  void SetUp() override {
    ASSERT_TRUE(target);
    fill(*target, background);
  }

  std::unique_ptr<Surface> makeSource(const Frame& frame) {
    std::unique_ptr<Surface> source = display.createSurface(frame.width, frame.height);
    source->setSourceColourKey(kKey);
    fill(*source, frame.pattern);
    return source;
  }

  // Both rectangles have the same size, so nothing is scaled. The destination may lie partly or
  // wholly off the target, and the copy must still report Ok.
  void blitAt(Surface& source, std::int32_t left, std::int32_t top) {
    const Rect whole{0, 0, source.width(), source.height()};
    const Rect at{left, top, left + source.width(), top + source.height()};
    ASSERT_EQ(target->blit(at, &source, whole, BlitMode::SourceKey), SurfaceResult::Ok);
  }
};

TEST_F(KeyedBlitFixture, KeyedCopiesEqualThePerPixelRuleInsideAndAcrossEveryEdge) {
  for (const Frame& frame : trickyFrames()) {
    std::unique_ptr<Surface> source = makeSource(frame);
    // With a width of 17, -w / 2 is -8, so columns 8 to 16 land on the target's first nine; at 40
    // - 8 = 32 only columns 0 to 7 fit. At -w + 1 just the last column is left, and at -w none.
    const std::int32_t w = frame.width;
    const std::int32_t h = frame.height;
    // Inside, across each edge and corner, and wholly off each side.
    const std::pair<std::int32_t, std::int32_t> places[] = {
        {5, 5},
        {-w / 2, 5},
        {kTargetWidth - w / 2, 5},
        {5, -h / 2},
        {5, kTargetHeight - h / 2},
        {-w + 1, -h + 1},
        {kTargetWidth - 1, kTargetHeight - 1},
        {-w, 5},
        {kTargetWidth, 5},
        {5, kTargetHeight},
    };
    for (const auto& [left, top] : places) {
      // The target is not reset between places, so the picture before each copy is read afresh and
      // holds what the earlier ones left.
      const Picture before = read(*target);
      blitAt(*source, left, top);
      EXPECT_EQ(read(*target), perPixelRule(before, frame.pattern, w, h, left, top, kKey))
          << frame.name << " at " << left << ", " << top;
    }
  }
}

TEST_F(KeyedBlitFixture, APartOfTheSourceCopiesOnlyThatPart) {
  const Frame frame = trickyFrames()[5];
  std::unique_ptr<Surface> source = makeSource(frame);
  const Picture before = read(*target);
  // Right and bottom edges are exclusive: source columns 2 to 5 of rows 1 to 3. The part cuts
  // through the runs, as row 2 keeps only its column 2 and row 3 only columns 3 to 5.
  ASSERT_EQ(target->blit(Rect{10, 10, 14, 13}, source.get(), Rect{2, 1, 6, 4}, BlitMode::SourceKey),
            SurfaceResult::Ok);
  const Pattern part = [&frame](std::int32_t x, std::int32_t y) {
    return frame.pattern(x + 2, y + 1);
  };
  EXPECT_EQ(read(*target), perPixelRule(before, part, 4, 3, 10, 10, kKey));
}

TEST_F(KeyedBlitFixture, RefilledPixelsAreCopiedAsTheyNowAre) {
  const Frame opaque = trickyFrames()[1];
  const Frame alternating = trickyFrames()[2];
  std::unique_ptr<Surface> source = makeSource(opaque);
  // This copy uses the source while it is opaque, so a form kept from it would be out of date once
  // the pixels are refilled.
  blitAt(*source, 0, 0);
  fill(*target, background);
  fill(*source, alternating.pattern);
  const Picture before = read(*target);
  blitAt(*source, 0, 0);
  EXPECT_EQ(read(*target), perPixelRule(before, alternating.pattern, 17, 5, 0, 0, kKey));
}

TEST_F(KeyedBlitFixture, ASourceThatWasItselfATargetIsCopiedAsItNowIs) {
  std::unique_ptr<Surface> source = makeSource(trickyFrames()[0]);
  blitAt(*source, 0, 0);  // all transparent: nothing to copy yet
  std::unique_ptr<Surface> paint = display.createSurface(17, 5);
  fill(*paint, [](std::int32_t x, std::int32_t) { return x < 8 ? std::uint8_t{44} : kKey; });
  // A plain copy writes the key values too, so the source ends up with 44 in columns 0 to 7 and
  // the key in the rest. Here its pixels change through a blit and not through a lock.
  ASSERT_EQ(source->blit(Rect{0, 0, 17, 5}, paint.get(), Rect{0, 0, 17, 5}, BlitMode::Plain),
            SurfaceResult::Ok);
  const Picture before = read(*target);
  blitAt(*source, 0, 0);
  const Pattern painted = [](std::int32_t x, std::int32_t) {
    return x < 8 ? std::uint8_t{44} : kKey;
  };
  EXPECT_EQ(read(*target), perPixelRule(before, painted, 17, 5, 0, 0, kKey));
}

// A keyed copy from one part of a surface onto another, overlapping part of the same surface
// copies the pixels as they were before the copy, and still passes over the key; a second copy
// then sees what the first wrote.
TEST_F(KeyedBlitFixture, AKeyedCopyWithinOneSurfaceTakesThePixelsAsTheyWere) {
  const Frame rows = trickyFrames()[5];  // 9 x 7, rows of every kind
  target->setSourceColourKey(kKey);
  // Puts the frame into the target's top-left corner with the background around it, so source and
  // destination are the same surface.
  fill(*target, [&rows](std::int32_t x, std::int32_t y) {
    return x < rows.width && y < rows.height ? rows.pattern(x, y) : background(x, y);
  });
  // The copy to (4, 2) overlaps its own source. Source pixel (0, 1), a 70, lands on (4, 3), which
  // held 90; the copy to (20, 10) then reads that 70 and puts it at (24, 13).
  for (const auto& [left, top] : {std::pair{4, 2}, std::pair{20, 10}}) {
    const Picture before = read(*target);
    // The picture before the copy serves both as the old target and as the source, which is what
    // makes the expected result free of any copying order.
    const Pattern asBefore = [&before](std::int32_t x, std::int32_t y) {
      return before[static_cast<std::size_t>(y * kTargetWidth + x)];
    };
    ASSERT_EQ(target->blit(Rect{left, top, left + rows.width, top + rows.height}, target.get(),
                           Rect{0, 0, rows.width, rows.height}, BlitMode::SourceKey),
              SurfaceResult::Ok);
    EXPECT_EQ(read(*target),
              perPixelRule(before, asBefore, rows.width, rows.height, left, top, kKey))
        << left << ", " << top;
  }
}

TEST_F(KeyedBlitFixture, ANewKeyChangesWhatIsTransparent) {
  const Frame alternating = trickyFrames()[2];
  std::unique_ptr<Surface> source = makeSource(alternating);
  // Copies once under the old key, so that the change of key below comes after the source has been
  // in use.
  blitAt(*source, 0, 0);
  fill(*target, background);
  // The odd columns hold 60 and now become transparent, while the even ones hold the former key
  // and are copied like any other pixel.
  source->setSourceColourKey(60);
  const Picture before = read(*target);
  blitAt(*source, 0, 0);
  EXPECT_EQ(read(*target), perPixelRule(before, alternating.pattern, 17, 5, 0, 0, 60));
}

TEST_F(KeyedBlitFixture, AfterALossTheRestoredAndRefilledPixelsAreCopied) {
  const Frame opaque = trickyFrames()[1];
  const Frame checkerboard = trickyFrames()[3];
  std::unique_ptr<Surface> source = makeSource(opaque);
  blitAt(*source, 0, 0);
  screen.loseSurfacesNow();
  EXPECT_EQ(target->blit(Rect{0, 0, 17, 5}, source.get(), Rect{0, 0, 17, 5}, BlitMode::SourceKey),
            SurfaceResult::Lost);
  // Both surfaces were lost, and both are restored before they are filled, because fill expects
  // its lock to succeed.
  ASSERT_EQ(target->restore(), SurfaceResult::Ok);
  ASSERT_EQ(source->restore(), SurfaceResult::Ok);
  fill(*target, background);
  // Restored but not yet refilled: the memory's fill, which is not the key, is copied whole.
  blitAt(*source, 0, 0);
  // Pixel (0, 0) held the background's 1 and lies under the copy, so it shows whether the restored
  // memory was copied or the old opaque runs.
  EXPECT_EQ(read(*target)[0], platform::kRestoredFill);
  fill(*target, background);
  // The key is not set again after the restore, yet the copy below must still pass over it: a
  // source keeps its key through a loss.
  fill(*source, checkerboard.pattern);
  const Picture before = read(*target);
  blitAt(*source, 0, 0);
  EXPECT_EQ(read(*target), perPixelRule(before, checkerboard.pattern, 17, 5, 0, 0, kKey));
}

}  // namespace
