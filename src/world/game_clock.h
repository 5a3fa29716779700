#pragma once

#include <cstdint>

// Every time of the game is a signed 32-bit count of milliseconds. Differences between two
// readings are taken modulo 2^32, so neither a wrap of the platform counter nor a long game ever
// overflows a sum or a difference.
std::int32_t timeBetween(std::int32_t later, std::int32_t earlier);

// The mark of a timer that has not passed yet, made at game time now. Its first test passes once
// the interval has gone by since game time 0, as with a mark of 0; from 2^30 ms (12.4 days) of
// game time on it stands 2^30 ms before now instead, so that it never reads as a time to come
// once game time has run past its largest value (24.9 days; the clock also runs on the menus).
std::int32_t unpassedMark(std::int32_t now);

// The base timer: platform time since the last start.
class Stopwatch {
 public:
  Stopwatch() = default;
  virtual ~Stopwatch() = default;

  virtual void start();
  virtual std::int32_t elapsed() const;

  // The periodic test of every timer in the game: passes once interval milliseconds have gone by
  // since mark, and then moves mark to the time of this test (no catch-up passes).
  bool intervalPassed(std::int32_t& mark, std::int32_t interval) const;

 protected:
  std::int32_t startMark = 0;
};

// Game time: stands still while paused and runs on from the same value after resume.
class GameClock : public Stopwatch {
 public:
  void start() override;
  std::int32_t elapsed() const override;

  // Called only while running and only while paused, respectively.
  void pause();
  void resume();

  bool isPaused() const { return paused; }

  // Everything the clock holds, for a recorded game to start from the same readings.
  struct Marks {
    std::int32_t startMark = 0;
    std::int32_t pausedTotal = 0;
    std::int32_t pauseMark = 0;
    bool paused = true;
  };
  Marks marks() const { return {startMark, pausedTotal, pauseMark, paused}; }
  void setMarks(const Marks& marks);

 private:
  std::int32_t pausedTotal = 0;
  std::int32_t pauseMark = 0;
  bool paused = true;
};

extern GameClock gameClock;
