#include "screens/start_menu_picture.h"

#include <algorithm>
#include <cstring>

#include "graphics/display_device.h"
#include "screens/picture_note.h"
#include "state/game_state.h"

namespace {
constexpr const char* kStartPicture = "Start.bmp";

// The QUIT line's band in "Start.bmp", between the SETUP line and the panel's bottom edge, and
// the panel's inside across.
constexpr platform::Rect kQuitBand{124, 266, 516, 300};
// The panel's ground is an ordered dither repeating every four rows; these four rows below the
// band are bare ground, one of each phase.
constexpr std::int32_t kGroundRow = 300;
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
  if (quitOffered != 0) {
    return;
  }
  for (int i = 0; i < kChainBuffers; ++i) {
    wipeQuitLine(backBuffer);
    flipScreen();
  }
}
