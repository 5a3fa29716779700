/*
 * Fires the player's laser in a live world and listens to what the sound bank sends to a headless
 * output. The fixture sets the output first, writes Laser.wav, then makes the bank and loads the
 * laser set into it. Each test pumps the output and compares the samples, where 128 is silence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_audio.h"
#include "sound/game_sounds.h"
#include "sound/sound_bank.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wave_builder.h"
#include "tests/world/world_fixture.h"

namespace {

using Samples = std::vector<std::uint8_t>;

// A short falling zap, every sample distinct from silence.
Samples zap() {
  // Even samples fall from 250 to 151 and odd ones rise from 20 to 69, so none equals 128.
  Samples samples(200);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::uint8_t>(i % 2 == 0 ? 250 - i / 2 : 20 + i / 4);
  }
  return samples;
}

class LaserShotTest : public worldtest::WorldTest {
 protected:
  LaserShotTest() {
    platform::setAudioOutput(&output);
    const Samples sound = zap();
    dir.write("Laser.wav", wavebuilder::waveFile(std::string(sound.begin(), sound.end())));
    soundBank = std::make_unique<PausableSoundBank>();
    loadGameSounds(kLaserSet);
    placePlayer();
  }
  // The bank goes while its output is still there.
  ~LaserShotTest() override { soundBank.reset(); }

  // ASSERT_EQ returns from its function, which a constructor does not allow, hence this separate
  // void method.
  void placePlayer() {
    ASSERT_EQ(objectTable.spawn(KindPlayer, 300, 200, 0, 0), 0);
    objectTable.setPlayerSlot(0);
  }

  testsupport::TempDir dir;
  platform::HeadlessAudio output;
};

TEST_F(LaserShotTest, AShotFiredInTheWorldIsHeard) {
  const Samples sound = zap();
  // Time must pass before the fire rate lets a shot go; the next test fires without it.
  advance(200);
  objectTable.fire();
  ASSERT_EQ(objectTable.objectAt(1)->kind, KindLaser);
  EXPECT_EQ(output.pump(sound.size()), sound);
  EXPECT_EQ(output.pump(10), Samples(10, 128));
}

TEST_F(LaserShotTest, AShotTheFireRateHoldsBackMakesNoSound) {
  objectTable.fire();
  ASSERT_EQ(objectTable.getOccupied(), 1);
  EXPECT_EQ(output.pump(zap().size()), Samples(zap().size(), 128));
}

}  // namespace
