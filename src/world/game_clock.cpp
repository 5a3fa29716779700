/*
 * Turns the platform's millisecond counter into timers that keep working across its wrap. The
 * periodic test reads time through the virtual elapsed(), so on a GameClock it follows game time
 * and cannot advance during a pause.
 */
#include "world/game_clock.h"

#include "platform/clock.h"

namespace {

constexpr std::int32_t kLongAgo = 1 << 30;

std::int32_t now() {
  return static_cast<std::int32_t>(platform::timeGetTime());
}

std::int32_t wrappedSum(std::int32_t a, std::int32_t b) {
  // Added as unsigned because signed overflow is undefined.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

std::int32_t timeBetween(std::int32_t later, std::int32_t earlier) {
  return platform::wrappedDifference(static_cast<std::uint32_t>(later),
                                     static_cast<std::uint32_t>(earlier));
}

std::int32_t unpassedMark(std::int32_t now) {
  if (now >= 0 && now < kLongAgo) {
    return 0;
  }
  return timeBetween(now, kLongAgo);
}

void Stopwatch::start() {
  startMark = now();
}

std::int32_t Stopwatch::elapsed() const {
  return timeBetween(now(), startMark);
}

bool Stopwatch::intervalPassed(std::int32_t& mark, std::int32_t interval) const {
  const std::int32_t t = elapsed();
  // A mark later than t gives a negative difference, which fails for an interval of 0 or more and
  // leaves mark as it was.
  if (timeBetween(t, mark) < interval) {
    return false;
  }
  mark = t;
  return true;
}

void GameClock::start() {
  paused = false;
  startMark = now();
}

std::int32_t GameClock::elapsed() const {
  const std::int32_t reading = paused ? pauseMark : now();
  return timeBetween(timeBetween(reading, pausedTotal), startMark);
}

void GameClock::pause() {
  paused = true;
  pauseMark = now();
}

void GameClock::resume() {
  paused = false;
  // A pause from 5000 to 8000 adds 3000, so a reading of 8000 counts as 5000 and elapsed()
  // continues from its paused value.
  pausedTotal = wrappedSum(pausedTotal, timeBetween(now(), pauseMark));
}

void GameClock::setMarks(const Marks& marks) {
  startMark = marks.startMark;
  pausedTotal = marks.pausedTotal;
  pauseMark = marks.pauseMark;
  paused = marks.paused;
}
