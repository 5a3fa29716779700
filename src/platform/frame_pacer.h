#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The world's motion was tuned for about 60 frames a second.
inline constexpr std::int32_t kGameFrameRate = 60;
// With the display's vertical sync holding presentation to 60 Hz or less, the pacer is only a
// safety net for a vertical sync that does not hold (a hidden window, a driver set to ignore
// it): a little above the refresh, so that it never delays a frame the display would show.
inline constexpr std::int32_t kVsyncSafetyFrameRate = 61;

// The most frames a second to allow: the safety net when the display's vertical sync holds the
// game to about 60 already (a refresh of 0 is unknown and counts as such), the game's rate when
// there is no vertical sync or the display refreshes faster.
std::int32_t frameRateCap(bool vsync, std::int32_t refreshRate);

// Keeps presentation at no more than a given rate: each frame gets its turn on a fixed grid of
// 1000 / rate ms, and a frame that comes early waits until its turn. A frame late by a whole
// period or more starts the grid afresh rather than hurrying the following ones, and so does a
// turn further ahead than a period: the clock stepped back, or forward by more than half the
// counter's range, and no wait is ever longer than a frame. Reads the platform's millisecond
// clock and sleeps with it, so a fake clock drives it in tests.
class FramePacer {
 public:
  // Waits about ms milliseconds; it may end sooner (input arrived, the game is ending) and the
  // frame then goes at once.
  using Wait = std::function<void(std::uint32_t ms)>;

  explicit FramePacer(std::int32_t framesPerSecond = kGameFrameRate);

  void setFrameRate(std::int32_t framesPerSecond);
  std::int32_t frameRate() const { return framesPerSecond_; }
  // How the pacer waits; the platform's sleep unless set (null sets it back).
  void setWait(Wait wait);
  // Waits until the next frame's turn; the first frame goes at once.
  void waitForTurn();

 private:
  void advanceTurn();
  void startGridAt(std::uint32_t now);
  // The farthest a turn can lie ahead: a period, rounded up.
  std::int32_t longestWait() const;

  Wait wait_;

  std::int32_t framesPerSecond_;
  bool started_ = false;
  std::uint32_t turn_ = 0;
  // The grid's fraction of a millisecond, in 1/rate ms, carried toward the next whole one.
  std::int32_t carry_ = 0;
};

}  // namespace platform
