/*
 * Holds frames to a grid of due times on a millisecond clock. Called once per frame, waitForTurn
 * compares the due time with the clock, waits or restarts the grid, then moves the due time one
 * period on. A new rate applies from the next such move.
 */
#include "platform/frame_pacer.h"

#include <algorithm>
#include <utility>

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
  setWait(nullptr);
}

void FramePacer::setWait(Wait wait) {
  wait_ = wait ? std::move(wait) : Wait([](std::uint32_t ms) { sleep(ms); });
}

void FramePacer::setFrameRate(std::int32_t framesPerSecond) {
  // A floor of 1 keeps the divisions by the rate valid; a ceiling of 1000 keeps the period at 1 ms
  // or more.
  framesPerSecond_ = std::clamp(framesPerSecond, 1, kMillisecondsPerSecond);
  carry_ = 0;
}

void FramePacer::waitForTurn() {
  const std::uint32_t now = deviceTime();
  const std::int32_t early = wrappedDifference(turn_, now);
  // At 60 a second, a turn up to 17 ms ahead is waited for, and one 16 ms late restarts the grid.
  if (!started_ || early > longestWait() || -early >= kMillisecondsPerSecond / framesPerSecond_) {
    startGridAt(now);
  } else if (early > 0) {
    wait_(static_cast<std::uint32_t>(early));
    // A wait cut short lets this frame go now, and the next waits a whole period after it.
    const std::uint32_t woken = deviceTime();
    if (wrappedDifference(turn_, woken) > 0) {
      startGridAt(woken);
    }
  }
  advanceTurn();
}

void FramePacer::startGridAt(std::uint32_t now) {
  started_ = true;
  turn_ = now;
  carry_ = 0;
}

std::int32_t FramePacer::longestWait() const {
  return (kMillisecondsPerSecond + framesPerSecond_ - 1) / framesPerSecond_;
}

void FramePacer::advanceTurn() {
  // At 60 a second the step is 16 ms with 40/60 over, so the carry runs 40, 20, 0 and the steps
  // 16, 17, 17: 50 ms for three frames.
  turn_ += static_cast<std::uint32_t>(kMillisecondsPerSecond / framesPerSecond_);
  carry_ += kMillisecondsPerSecond % framesPerSecond_;
  if (carry_ >= framesPerSecond_) {
    carry_ -= framesPerSecond_;
    ++turn_;
  }
}

}  // namespace platform
