/*
 * Checks, against a scripted page that records what it is shown, how palette frames become RGBA
 * bytes on a canvas, how frames are paced, and how a note is laid over the picture. The tests that
 * depend on time use a fake clock and measure from its start at 500. A note goes onto the canvas
 * only; the frame the display keeps stays without it.
 */
#include "platform/web/web_display.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/clock.h"
#include "tests/support/scripted_page.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;

TEST(WebDisplay, AFrameReachesTheCanvasAsRgbaBytesThroughItsPalette) {
  platform::FakeClock clock(500);
  webtest::ScriptedPage page;
  platform::WebDisplay display(page);
  platform::Palette palette{};
  palette[3] = {10, 20, 30, 0};
  palette[200] = {250, 128, 1, 0};
  // Eight bytes wider than the screen, so a display that took the rows as 640 bytes apart would
  // put the single 200 in the wrong place.
  const std::int32_t pitch = kScreenWidth + 8;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * kScreenHeight, 3);
  pixels[static_cast<std::size_t>(pitch) * 479 + 639] = 200;

  display.present(pixels.data(), pitch, palette);

  ASSERT_EQ(page.framesShown, 1);
  const auto at = [&page](std::int32_t x, std::int32_t y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kScreenWidth + x) * 4;
    return std::vector<int>(page.lastFrame.begin() + static_cast<std::ptrdiff_t>(i),
                            page.lastFrame.begin() + static_cast<std::ptrdiff_t>(i) + 4);
  };
  // The palette's fourth value is 0, yet the canvas gets 255: the pixels have to come out opaque.
  EXPECT_EQ(at(0, 0), (std::vector<int>{10, 20, 30, 255}));
  EXPECT_EQ(at(638, 479), (std::vector<int>{10, 20, 30, 255}));
  EXPECT_EQ(at(639, 479), (std::vector<int>{250, 128, 1, 255}));
}

TEST(WebDisplay, EachFrameWaitsForTheBrowsersPaintAndNoMoreThanTheGamesRateIsShown) {
  platform::FakeClock clock(500);
  webtest::ScriptedPage page;
  platform::WebDisplay display(page);
  const platform::Palette palette{};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
  constexpr int kFrames = 61;
  for (int i = 0; i < kFrames; ++i) {
    display.present(pixels.data(), kScreenWidth, palette);
  }
  // A browser that paints at once (a fast display): the pacer's sleeps hold 61 frames to a
  // second at the least.
  EXPECT_GE(clock.now() - 500, 983u);
  // One show and one wait for each frame, 122 calls, with the show first.
  ASSERT_EQ(page.calls.size(), 2u * kFrames);
  EXPECT_EQ(page.calls[0], webtest::ScriptedPage::Call::ShowFrame);
  EXPECT_EQ(page.calls[1], webtest::ScriptedPage::Call::WaitForFrame);
}

TEST(WebDisplay, ANoteStandsOverTheCanvasUntilItsTimeIsUpAndNeverInTheFrameKept) {
  platform::FakeClock clock(500);
  webtest::ScriptedPage page;
  platform::WebDisplay display(page);
  platform::Palette palette{};
  palette[1] = {0, 0, 200, 0};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 1);
  display.present(pixels.data(), kScreenWidth, palette);
  // Opaque red to the left, half-clear green to the right.
  platform::NotePicture note{2, 1, {0xFFFF0000u, 0x8000FF00u}, std::nullopt};
  // The note's left pixel: it is centred, so column (640 - 2) / 2 = 319, on the row kNoteMargin
  // rows above the last one.
  const std::size_t at =
      static_cast<std::size_t>(kScreenHeight - platform::kNoteMargin - 1) * kScreenWidth +
      (kScreenWidth - 2) / 2;
  const auto canvasAt = [&page](std::size_t pixel) {
    return std::vector<int>(page.lastFrame.begin() + static_cast<std::ptrdiff_t>(pixel * 4),
                            page.lastFrame.begin() + static_cast<std::ptrdiff_t>(pixel * 4) + 4);
  };

  display.showNote(note, 1000);

  // Shown at once, over the last frame.
  ASSERT_EQ(page.framesShown, 2);
  EXPECT_EQ(canvasAt(at), (std::vector<int>{255, 0, 0, 255}));
  // Alpha 0x80 is 128 of 255: the note's green of 255 gives 128, and the blue of 200 beneath keeps
  // 127 / 255 of itself, about 100.
  EXPECT_EQ(canvasAt(at + 1), (std::vector<int>{0, 128, 100, 255}));
  // The kept frame still holds the palette's blue, 200 or 0xC8, under an opaque alpha byte.
  EXPECT_EQ(display.lastFrame()[at], 0xFF0000C8u);
  EXPECT_EQ(display.noteEndsIn(clock.now()), 1000u);

  display.present(pixels.data(), kScreenWidth, palette);
  EXPECT_EQ(canvasAt(at), (std::vector<int>{255, 0, 0, 255}));
  clock.advance(1000);
  // No present follows, so expiring the note has to redraw the last frame by itself.
  display.expireNote(clock.now());
  EXPECT_EQ(canvasAt(at), (std::vector<int>{0, 0, 200, 255}));
  EXPECT_EQ(display.noteEndsIn(clock.now()), std::nullopt);
}

TEST(WebDisplay, NoFrameIsKeptBeforeTheFirstOne) {
  webtest::ScriptedPage page;
  platform::WebDisplay display(page);
  // With no frame to lay it over, the note must not make the page show anything.
  display.showNote(platform::NotePicture{1, 1, {0xFFFFFFFFu}, std::nullopt}, 100);
  EXPECT_TRUE(display.lastFrame().empty());
  EXPECT_EQ(page.framesShown, 0);
}

}  // namespace
