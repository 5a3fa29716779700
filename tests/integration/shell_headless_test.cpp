// The whole game through the headless backends: scripted input, the fake clock, frames and
// sound captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_window.h"
#include "tests/integration/whole_game.h"
#include "tests/support/game_globals.h"

namespace {

// Plays the whole game with no real screen, speaker or clock. The idle handler set on the headless
// window calls the scenario, whose steps call back into the rig to script input, move the fake
// clock and look at captured frames and sound. The display capture and the audio output reach the
// game through platform globals, set by the constructor and cleared by the destructor, so the rig
// has to live through the whole run.
class HeadlessRig : public integration::GameRig {
 public:
  HeadlessRig() {
    platform::setDisplayBackend(&capture);
    platform::setAudioOutput(&audio);
  }
  ~HeadlessRig() override {
    platform::setDisplayBackend(nullptr);
    platform::setAudioOutput(nullptr);
  }

  platform::Window& window() override { return headless; }
  void loseSurfaces() override { platform::reportSurfaceLoss(); }
  bool laserHeard() override {
    const std::string samples = testsupport::laserSamples();
    // The comparison is exact, so the shot must begin at the first byte pumped, with no other
    // sound mixed over it.
    const std::vector<std::uint8_t> mixed = audio.pump(samples.size());
    return std::string(mixed.begin(), mixed.end()) == samples;
  }
  void advanceTime(std::uint32_t ms) override { clock.advance(ms); }

  platform::FakeClock clock{40000};
  platform::HeadlessAudio audio;
  platform::HeadlessWindow headless;

 protected:
  void giveKey(platform::VirtualKey key) override { headless.scriptKeyDown(key); }
  void giveMouseDown(std::int32_t x, std::int32_t y) override {
    headless.scriptLeftButtonDown(x, y);
  }
  void giveMouseUp(std::int32_t x, std::int32_t y) override { headless.scriptLeftButtonUp(x, y); }
  void giveFocus(bool focused) override { headless.scriptFocus(focused); }
  void giveCloseRequest() override { headless.scriptCloseRequest(); }
};

// The game starts from its globals as a program does.
class WholeGameHeadless : public testsupport::GlobalsTest {};

TEST_F(WholeGameHeadless, FromTheLogosToQuittingOnTheStartMenu) {
  testsupport::TempDir dir;
  testsupport::writeGameFiles(dir);
  HeadlessRig rig;
  integration::Scenario scenario;
  // Set before the run because the steps, queued inside playWholeGame, get their turn only through
  // this handler.
  rig.headless.setIdleHandler([&](platform::HeadlessWindow&) { scenario.onIdle(rig); });

  const std::int32_t exitCode = integration::playWholeGame(rig, scenario);

  EXPECT_EQ(exitCode, 0);
  // A game that quits early with code 0 would still leave steps queued.
  EXPECT_TRUE(scenario.finished());
  integration::expectEverythingReleased(rig);
}

}  // namespace
