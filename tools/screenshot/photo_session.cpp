#include "photo_session.h"

#include <iterator>

#include "platform/virtual_key.h"
#include "screens/screen_flow.h"
#include "world/random_source.h"

namespace screenshot {

namespace {

using platform::kKeyDown;
using platform::kKeyRight;
using platform::kKeySpace;
using platform::kKeyUp;

// The level the photo shows; any fixed value gives the same level on every run.
constexpr std::uint32_t kLevelSeed = 20240611u;
// Game time that passes between two ticks of play, about 50 frames a second.
constexpr std::uint32_t kTickMs = 20;
// When the play screen is photographed, counted from the start of play.
constexpr std::uint32_t kPhotoAtMs = 2440;
// Far more passes than the round needs: a game that never reaches play counts as stuck.
constexpr std::int64_t kPassLimit = 100000;

// One key of the player, at a time counted from the start of play.
struct PlayInput {
  std::uint32_t atMs;
  platform::VirtualKey key;
};

// Into the swarm and a few shots; the photo catches a fireball with a laser beyond it.
constexpr PlayInput kPlayInputs[] = {
    {300, kKeyRight},  {500, kKeySpace},  {800, kKeyRight},  {1000, kKeySpace}, {1300, kKeyUp},
    {1500, kKeySpace}, {1800, kKeySpace}, {2050, kKeySpace}, {2100, kKeyDown},  {2300, kKeySpace},
};
constexpr std::size_t kPlayInputCount = std::size(kPlayInputs);

// A point on the start menu's PLAY button.
constexpr std::int32_t kPlayButtonX = 155;
constexpr std::int32_t kPlayButtonY = 160;

}  // namespace

PhotoSession::PhotoSession(platform::HeadlessWindow& window,
                           const platform::HeadlessDisplay& display, platform::FakeClock& clock)
    : window_(window), display_(display), clock_(clock) {}

void PhotoSession::onIdle() {
  if (finished_) {
    return;
  }
  if (++passes_ > kPassLimit) {
    finish();
    return;
  }
  switch (currentScreen) {
    case MakerLogo:
    case TitleLogo:
    case Credits:
      passPictureScreen();
      break;
    case StartMenu:
      leaveStartMenu();
      break;
    case Playing:
      play();
      break;
    default:
      // Nothing in the round leads anywhere else.
      finish();
      break;
  }
}

// One key per picture screen moves it on; the ticks in between sleep on the fake clock.
void PhotoSession::passPictureScreen() {
  if (keyGivenOn_ != currentScreen) {
    keyGivenOn_ = currentScreen;
    window_.scriptKeyDown(kKeySpace);
  }
}

void PhotoSession::leaveStartMenu() {
  if (playStarted_) {
    // Back on the menu: play ended before the photo.
    finish();
    return;
  }
  if (!playButtonPressed_) {
    // The panel draws its buttons at the first press; the photo shows PLAY held down.
    playButtonPressed_ = true;
    window_.scriptLeftButtonDown(kPlayButtonX, kPlayButtonY);
    return;
  }
  if (startMenuPhoto_) {
    // The release was given; the menu leaves at its next tick.
    return;
  }
  startMenuPhoto_ = lastFrame();
  // The level is laid out when play starts; a fixed seed makes it the same every run.
  randomSource.seed(kLevelSeed);
  playStartedAt_ = clock_.now();
  window_.scriptLeftButtonUp(kPlayButtonX, kPlayButtonY);
}

void PhotoSession::play() {
  playStarted_ = true;
  const std::uint32_t playedMs = clock_.now() - playStartedAt_;
  if (playedMs >= kPhotoAtMs) {
    playPhoto_ = lastFrame();
    finish();
    return;
  }
  while (nextInput_ < kPlayInputCount && kPlayInputs[nextInput_].atMs <= playedMs) {
    window_.scriptKeyDown(kPlayInputs[nextInput_].key);
    ++nextInput_;
  }
  clock_.advance(kTickMs);
}

std::optional<platform::ShownFrame> PhotoSession::lastFrame() const {
  if (display_.flipCount() == 0) {
    return std::nullopt;
  }
  return display_.lastFrame();
}

void PhotoSession::finish() {
  finished_ = true;
  window_.scriptCloseRequest();
}

}  // namespace screenshot
