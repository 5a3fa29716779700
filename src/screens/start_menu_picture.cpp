#include "screens/start_menu_picture.h"

#include <algorithm>
#include <cstring>

#include "graphics/display_device.h"
#include "screens/key_hints.h"
#include "screens/picture_note.h"
#include "state/game_state.h"

namespace {
constexpr const char* kStartPicture = "Start.bmp";

// The QUIT part of the line below the buttons in "Start.bmp", from the panel's middle to its
// inside right edge, between the OPTIONS button and the panel's bottom edge.
constexpr platform::Rect kQuitBand{296, 276, 516, 308};
// The panel's ground is an ordered dither repeating every four rows; these four rows below the
// band are bare ground, one of each phase.
constexpr std::int32_t kGroundRow = 308;
constexpr std::int32_t kDitherRows = 4;

void wipeQuitLine(platform::Surface* target) {
  platform::SurfaceLock access;
  if (target == nullptr || target->lock(access) != platform::SurfaceResult::Ok) {
    return;
  }
  const std::int32_t right = std::min(kQuitBand.right, target->width());
  const std::int32_t bottom = std::min(kQuitBand.bottom, target->height() - kDitherRows);
  const auto rowAt = [&access](std::int32_t y) {
    return access.topRow + static_cast<std::ptrdiff_t>(y) * access.pitch;
  };
  for (std::int32_t y = kQuitBand.top; y < bottom; ++y) {
    const std::uint8_t* ground = rowAt(kGroundRow + y % kDitherRows);
    std::memcpy(rowAt(y) + kQuitBand.left, ground + kQuitBand.left,
                static_cast<std::size_t>(right - kQuitBand.left));
  }
  target->unlock();
}
}  // namespace

void showStartMenuPicture() {
  showPicture(kStartPicture);
  if (quitOffered == 0) {
    intoBothBuffers(wipeQuitLine);
  }
  showStartHints();
}
