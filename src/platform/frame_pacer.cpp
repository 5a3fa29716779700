#include "platform/frame_pacer.h"

#include <algorithm>

#include "platform/clock.h"

namespace platform {
namespace {
constexpr std::int32_t kMillisecondsPerSecond = 1000;
constexpr std::int32_t kHighestVsyncRateHeldToGameRate = 61;
}  // namespace

std::int32_t frameRateCap(bool vsync, std::int32_t refreshRate) {
  if (vsync && refreshRate <= kHighestVsyncRateHeldToGameRate) {
    return kVsyncSafetyFrameRate;
  }
  return kGameFrameRate;
}

FramePacer::FramePacer(std::int32_t framesPerSecond) {
  setFrameRate(framesPerSecond);
}

void FramePacer::setFrameRate(std::int32_t framesPerSecond) {
  framesPerSecond_ = std::clamp(framesPerSecond, 1, kMillisecondsPerSecond);
  carry_ = 0;
}

void FramePacer::waitForTurn() {
  const std::uint32_t now = deviceTime();
  if (!started_) {
    started_ = true;
    turn_ = now;
  } else {
    const std::int32_t early = wrappedDifference(turn_, now);
    if (early > 0) {
      sleep(static_cast<std::uint32_t>(early));
    } else if (-early >= kMillisecondsPerSecond / framesPerSecond_) {
      turn_ = now;
      carry_ = 0;
    }
  }
  advanceTurn();
}

void FramePacer::advanceTurn() {
  turn_ += static_cast<std::uint32_t>(kMillisecondsPerSecond / framesPerSecond_);
  carry_ += kMillisecondsPerSecond % framesPerSecond_;
  if (carry_ >= framesPerSecond_) {
    carry_ -= framesPerSecond_;
    ++turn_;
  }
}

}  // namespace platform
