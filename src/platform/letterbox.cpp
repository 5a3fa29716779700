/*
 * Places the 640 x 480 game picture inside an output of any size and converts points between the
 * window and the game. pictureRect chooses a centred rectangle, and PictureMapping keeps it with
 * the window and output sizes, which may differ from each other. Both conversions work from the
 * middle of a point or pixel, in 64-bit whole numbers, and round down just once at the end.
 */
#include "platform/letterbox.h"

#include <algorithm>

#include "platform/display_backend.h"

namespace platform {
namespace {

constexpr std::int32_t kPreferredWindowScale = 2;

// The largest 4:3 size inside the given one.
PixelSize fitFourByThree(PixelSize size) {
  // Compares the two ratios by cross-multiplying, so nothing is rounded: 1280 x 1024 is limited by
  // its width and gives 1280 x 960.
  if (static_cast<std::int64_t>(size.width) * kScreenHeight <=
      static_cast<std::int64_t>(size.height) * kScreenWidth) {
    return {size.width, size.width * kScreenHeight / kScreenWidth};
  }
  return {size.height * kScreenWidth / kScreenHeight, size.height};
}

std::int32_t wholeScaleThatFits(PixelSize size) {
  // The tighter axis decides: 1920 x 1080 gives min(3, 2) = 2. The result is 0 when not even one
  // whole screen fits.
  return std::min(size.width / kScreenWidth, size.height / kScreenHeight);
}

// Floor of a / b for b > 0, also for negative a.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
  // C++ division rounds toward zero, so -1 / 2 gives 0; the correction makes it -1.
  const std::int64_t quotient = a / b;
  return (a % b != 0 && a < 0) ? quotient - 1 : quotient;
}

std::int32_t clampTo(std::int64_t value, std::int32_t size) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, size - 1));
}

}  // namespace

PixelRect pictureRect(PixelSize output, ScaleMode mode) {
  if (output.width <= 0 || output.height <= 0) {
    return {};
  }
  const std::int32_t scale = wholeScaleThatFits(output);
  // Integer mode falls back to the 4:3 fit when the output is smaller than one screen. At 1920 x
  // 1080 it gives 1280 x 960 at (320, 60), the other way 1440 x 1080 at (240, 0).
  const PixelSize shown = scale >= 1 && mode == ScaleMode::Integer
                              ? PixelSize{kScreenWidth * scale, kScreenHeight * scale}
                              : fitFourByThree(output);
  return {(output.width - shown.width) / 2, (output.height - shown.height) / 2, shown.width,
          shown.height};
}

PixelSize windowedSize(PixelSize usable) {
  // Large desktops stop at twice the screen size; a usable area too small for one whole screen
  // gets the 4:3 fit.
  const std::int32_t scale = std::min(kPreferredWindowScale, wholeScaleThatFits(usable));
  if (scale < 1) {
    return fitFourByThree(usable);
  }
  return {kScreenWidth * scale, kScreenHeight * scale};
}

PictureMapping::PictureMapping(PixelSize window, PixelSize output, ScaleMode mode)
    : window_(window), output_(output), picture_(pictureRect(output, mode)) {}

PixelPoint PictureMapping::toGame(std::int32_t windowX, std::int32_t windowY) const {
  // These sizes are divisors below, so an empty window or picture has to be answered here.
  if (window_.width <= 0 || window_.height <= 0 || picture_.width <= 0 || picture_.height <= 0) {
    return {};
  }
  // The middle of the window point in output pixels is (2 w + 1) * output / (2 * window).
  const auto toAxis = [](std::int32_t point, std::int32_t windowSize, std::int32_t outputSize,
                         std::int32_t offset, std::int32_t shown, std::int32_t gameSize) {
    // The picture's offset is put over the same denominator, 2 * window, before subtracting. With
    // a 1280-wide window, output and picture, points 4 and 5 come to 2.25 and 2.75, both game
    // pixel 2.
    const std::int64_t numerator =
        (2 * static_cast<std::int64_t>(point) + 1) * outputSize - 2LL * windowSize * offset;
    // A point on the bars falls outside the game's range and is clamped to the nearest edge pixel.
    return clampTo(floorDivide(numerator * gameSize, 2LL * windowSize * shown), gameSize);
  };
  return {
      toAxis(windowX, window_.width, output_.width, picture_.x, picture_.width, kScreenWidth),
      toAxis(windowY, window_.height, output_.height, picture_.y, picture_.height, kScreenHeight)};
}

PixelPoint PictureMapping::toWindow(std::int32_t gameX, std::int32_t gameY) const {
  // Only the output size is a divisor in this direction, so it alone is tested.
  if (output_.width <= 0 || output_.height <= 0) {
    return {};
  }
  // The middle of the game pixel in output pixels is offset + (2 g + 1) * shown / (2 * game).
  const auto toAxis = [](std::int32_t game, std::int32_t windowSize, std::int32_t outputSize,
                         std::int32_t offset, std::int32_t shown, std::int32_t gameSize) {
    // The game point is clamped first, so the result lies on the picture. In the same 1280-wide
    // case, pixel 2 gives window point 5, which toGame turns back into 2.
    const std::int64_t middle =
        2LL * gameSize * offset +
        (2 * static_cast<std::int64_t>(clampTo(game, gameSize)) + 1) * shown;
    return static_cast<std::int32_t>(floorDivide(middle * windowSize, 2LL * gameSize * outputSize));
  };
  return {
      toAxis(gameX, window_.width, output_.width, picture_.x, picture_.width, kScreenWidth),
      toAxis(gameY, window_.height, output_.height, picture_.y, picture_.height, kScreenHeight)};
}

}  // namespace platform
