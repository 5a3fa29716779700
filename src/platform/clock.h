#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The system's millisecond counter cut to 32 bits; it wraps about every 49.7 days, so callers
// take differences modulo 2^32. It counts from an arbitrary point (not from program start), so
// a generator seeded from it differs from run to run.
// The game's readings: while a game records they are written on its tape, and while one
// replays they come from the tape instead of the counter (input_recording.h).
std::uint32_t timeGetTime();
// The same counter for the devices' own timing (repeats, notes, pacing), never taped: what a
// backend reads must not change what the game reads.
std::uint32_t deviceTime();

// Stops the counter where it stands until releaseClock, after which it goes on from there, as
// if the time between had not passed: the browser page's game begins with the player's first
// click or key, not when the page has loaded.
void holdClock();
void releaseClock();

// Gives the processor away for about ms milliseconds (advances the fake counter instead while one
// is installed, so tests never sleep for real; returns at once during an unpaced replay). Signals
// do not shorten it, but once sleeps are ended it returns at once.
void sleep(std::uint32_t ms);

// The game is on its way out (the system asked it to end): the sleep going on, and every later
// one, returns at once. Safe to call from a signal handler.
void endSleeps();
bool sleepsEnded();

// Whether a fake counter stands in for the system's: then every wait, of whatever kind, passes
// through sleep, so that it advances the fake instead of waiting for real.
bool clockIsFake();

// The wrapped difference later - earlier read as a signed 32-bit number.
inline std::int32_t wrappedDifference(std::uint32_t later, std::uint32_t earlier) {
  return static_cast<std::int32_t>(later - earlier);
}

// A counter that tests set and advance. While an instance lives, timeGetTime reads it and sleep
// advances it; at most one instance exists at a time. Sleeps are not ended while it lives, until
// something ends them.
class FakeClock {
 public:
  explicit FakeClock(std::uint32_t start = 0);
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void set(std::uint32_t now) { now_ = now; }
  void advance(std::uint32_t ms) { now_ += ms; }
  std::uint32_t now() const { return now_; }
  // What happens afterMs from now, in the middle of a sleep that passes it (a signal arriving):
  // the sleep stops there for it, and goes on unless it ended sleeps. One at a time.
  void during(std::uint32_t afterMs, std::function<void()> event);
  // Sleeps through ms of fake time.
  void sleepFor(std::uint32_t ms);

 private:
  std::uint32_t now_;
  std::uint32_t eventAt_ = 0;
  std::function<void()> event_;
};

}  // namespace platform
