#include "graphics/backdrop.h"

#include "world/game_clock.h"

namespace {

constexpr std::int32_t kBackdropWidth = 640;
constexpr std::int32_t kBackdropHeight = 480;
// The speed counts pixels per this many milliseconds.
constexpr std::int32_t kSpeedPeriod = 50;

}  // namespace

void drawBackdrop(ScrollView& view, platform::Surface* source, platform::Surface* target,
                  std::int32_t speed) {
  const std::int32_t o = view.backdropOffset;
  if (target != nullptr) {
    target->blit(platform::Rect{kBackdropWidth - o, 0, kBackdropWidth, kBackdropHeight}, source,
                 platform::Rect{0, 0, o, kBackdropHeight}, platform::BlitMode::Plain);
    target->blit(platform::Rect{0, 0, kBackdropWidth - o, kBackdropHeight}, source,
                 platform::Rect{o, 0, kBackdropWidth, kBackdropHeight}, platform::BlitMode::Plain);
  }
  // Widened so that a very long time between two frames cannot overflow; the wrap rules below
  // bring any step back into range.
  const std::int64_t step =
      std::int64_t{speed} * timeBetween(gameClock.elapsed(), view.lastScrollAt) / kSpeedPeriod;
  if (step == 0) {
    return;
  }
  std::int64_t offset = view.backdropOffset - step;
  if (offset > kBackdropWidth) {
    offset = 0;
  }
  if (offset < 0) {
    offset = kBackdropWidth - 1;
  }
  view.backdropOffset = static_cast<std::int32_t>(offset);
  view.lastScrollAt = gameClock.elapsed();
}
