#include "platform/clock.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include "platform/input_recording.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace platform {
namespace {
FakeClock* installedFake = nullptr;
// While held, the counter stands at heldAt; the time it stood still is taken off afterwards.
bool held = false;
std::uint32_t heldAt = 0;
std::uint32_t standstill = 0;
// Lock-free, so that a signal handler may set it.
std::atomic<bool> sleepsOver{false};
static_assert(std::atomic<bool>::is_always_lock_free);

std::uint32_t counterNow() {
  if (installedFake != nullptr) {
    return installedFake->now();
  }
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                  static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);
}
}  // namespace

std::uint32_t timeGetTime() {
  if (pumpingEvents()) {
    return replayingInput() ? lastReplayedReading() : deviceTime();
  }
  if (replayingInput()) {
    return replayedReading();
  }
  const std::uint32_t reading = deviceTime();
  recordReading(reading);
  return reading;
}

std::uint32_t deviceTime() {
  return held ? heldAt : counterNow() - standstill;
}

void holdClock() {
  if (!held) {
    heldAt = deviceTime();
    held = true;
  }
}

void releaseClock() {
  if (held) {
    held = false;
    standstill = counterNow() - heldAt;
  }
}

void endSleeps() {
  sleepsOver.store(true, std::memory_order_relaxed);
}

bool sleepsEnded() {
  return sleepsOver.load(std::memory_order_relaxed);
}

bool clockIsFake() {
  return installedFake != nullptr;
}

void sleep(std::uint32_t ms) {
  if (installedFake != nullptr) {
    installedFake->sleepFor(ms);
    return;
  }
  if (!replayPaced()) {
    return;
  }
#ifdef __EMSCRIPTEN__
  // In a browser the game's loop runs on the page's own thread: the wait gives the browser its
  // turn (through Asyncify) instead of holding it up.
  emscripten_sleep(ms);
#else
  timespec wait{};
  wait.tv_sec = static_cast<time_t>(ms / 1000u);
  wait.tv_nsec = static_cast<long>(ms % 1000u) * 1000000L;
  // A signal cuts the wait short and leaves the rest in wait; any other failure ends it, and so
  // does a signal that ended sleeps.
  while (!sleepsEnded() && nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
#endif
}

FakeClock::FakeClock(std::uint32_t start) : now_(start) {
  installedFake = this;
  // A fake counter reads as set, whatever an earlier clock was held for or an earlier test ended.
  held = false;
  standstill = 0;
  sleepsOver = false;
}

FakeClock::~FakeClock() {
  if (installedFake == this) {
    installedFake = nullptr;
    held = false;
    standstill = 0;
    sleepsOver = false;
  }
}

void FakeClock::during(std::uint32_t afterMs, std::function<void()> event) {
  eventAt_ = now_ + afterMs;
  event_ = std::move(event);
}

void FakeClock::sleepFor(std::uint32_t ms) {
  if (sleepsEnded()) {
    return;
  }
  const std::uint32_t end = now_ + ms;
  if (event_ && wrappedDifference(eventAt_, now_) >= 0 && wrappedDifference(end, eventAt_) >= 0) {
    now_ = eventAt_;
    std::function<void()> event = std::move(event_);
    event_ = nullptr;
    event();
    if (sleepsEnded()) {
      return;
    }
  }
  now_ = end;
}

}  // namespace platform
