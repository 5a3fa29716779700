/*
 * These tests check which piece of music plays for the state the game is in, and from which sample
 * it goes on. They set the globals for screen, level, pause and focus, call follow so the player
 * takes up the change, then pump samples from a headless output and compare them with the loop
 * expected. The order matters: a changed global is heard only once follow has been called, and
 * each pump moves the playing piece on, so later checks count from where the earlier ones stopped.
 */
#include "desktop/music_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_audio.h"
#include "sound/sound_bank.h"
#include "tests/support/game_globals.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wave_builder.h"
#include "world/raider_waves.h"

namespace {

using Piece = MusicPlayer::Piece;
using Samples = std::vector<std::uint8_t>;

// Two short loops unlike each other: the theme climbs, the play loop falls.
Samples ramp(std::uint8_t from, int step) {
  // Forty samples are short enough for a test to pump past the end of the loop and see it begin
  // again.
  Samples samples(40);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::uint8_t>(from + step * static_cast<int>(i));
  }
  return samples;
}
// The theme runs from 100 up to 139, the play loop from 180 down to 141, and the boss piece from
// 60 to 138 in twos. Neighbouring samples always differ, so no stretch of them can pass for
// silence.
const Samples kTheme = ramp(100, 1);
const Samples kPlay = ramp(180, -1);
const Samples kBoss = ramp(60, 2);

// Gives each test the three music files, an output that is read by hand, and a game that has the
// focus and stands on the start menu.
class MusicPlayerTest : public testsupport::GlobalsTest {
 protected:
  void SetUp() override {
    dir.write(kThemeMusicFile, wavebuilder::waveFile(std::string(kTheme.begin(), kTheme.end())));
    dir.write(kPlayMusicFile, wavebuilder::waveFile(std::string(kPlay.begin(), kPlay.end())));
    dir.write(kBossMusicFile, wavebuilder::waveFile(std::string(kBoss.begin(), kBoss.end())));
    platform::setAudioOutput(&audio);
    soundBank = std::make_unique<PausableSoundBank>();
    appActive = 1;
    currentScreen = StartMenu;
  }

  // What the next count samples are when the piece plays them from where it stands.
  static Samples piece(const Samples& loop, std::size_t from, std::size_t count) {
    Samples out;
    for (std::size_t i = 0; i < count; ++i) {
      // The remainder carries the position round the loop: from 50 in a loop of 40 it starts at
      // sample 10, so ten samples of the play loop run from 170 down to 161.
      out.push_back(loop[(from + i) % loop.size()]);
    }
    return out;
  }

  testsupport::TempDir dir;
  platform::HeadlessAudio audio;
  // The player is given this object once and must notice later changes to it, which the test of
  // the setting relies on.
  settings::Settings settings;
};

TEST_F(MusicPlayerTest, TheThemeLoopsOnTheMenusAndTheGameHasItsOwnLoop) {
  settings.music = true;
  MusicPlayer music(settings);
  music.follow();
  EXPECT_EQ(music.playing(), Piece::Theme);
  // A hundred samples are two and a half rounds, ending on the value 119.
  EXPECT_EQ(audio.pump(100), piece(kTheme, 0, 100));  // round its end without a break
  currentScreen = Playing;
  music.follow();
  EXPECT_EQ(music.playing(), Piece::Play);
  EXPECT_EQ(audio.pump(50), piece(kPlay, 0, 50));
  // Through the picture between levels the game's loop plays on.
  currentScreen = LevelComplete;
  music.follow();
  EXPECT_EQ(audio.pump(10), piece(kPlay, 50, 10));
  currentScreen = StartMenu;
  music.follow();
  // Coming back to the theme starts it afresh. Had it kept its place after 100 samples, it would
  // go on from sample 20.
  EXPECT_EQ(audio.pump(10), piece(kTheme, 0, 10));
}

// Extended play's boss wave has its own piece; the ending picture after it takes the theme back,
// and the endless waves after that the game's loop.
TEST_F(MusicPlayerTest, TheBossWavePlaysItsOwnPieceAndTheEndingTheTheme) {
  settings.music = true;
  MusicPlayer music(settings);
  chooseExtended(true);
  currentScreen = Playing;
  const struct {
    ScreenState screen;
    std::int32_t level;
    Piece piece;
    const Samples* samples;
  } steps[] = {{Playing, kBossLevel - 1, Piece::Play, &kPlay},
               {Playing, kBossLevel, Piece::Boss, &kBoss},
               {Ending, kBossLevel, Piece::Theme, &kTheme},
               {Playing, kBossLevel + 1, Piece::Play, &kPlay}};
  for (const auto& step : steps) {
    currentScreen = step.screen;
    level = step.level;
    music.follow();
    EXPECT_EQ(music.playing(), step.piece) << step.level;
    // Each step changes the piece, so each starts at sample 0, even the play loop that was already
    // heard for 20 samples in the first step.
    EXPECT_EQ(audio.pump(20), piece(*step.samples, 0, 20)) << step.level;
  }
  chooseExtended(false);
  level = kBossLevel;
  currentScreen = Playing;
  music.follow();
  EXPECT_EQ(music.playing(), Piece::Play) << "the classic game has no boss";
}

TEST_F(MusicPlayerTest, TheMusicStandsStillWithThePausedGameAndWithoutTheFocus) {
  settings.music = true;
  MusicPlayer music(settings);
  currentScreen = Playing;
  music.follow();
  EXPECT_EQ(audio.pump(15), piece(kPlay, 0, 15));
  gamePaused = 1;
  music.follow();
  EXPECT_EQ(music.playing(), Piece::None);
  // 128 is the middle of unsigned 8-bit sound, which is silence.
  EXPECT_EQ(audio.pump(10), Samples(10, 128));
  gamePaused = 0;
  music.follow();
  // The ten silent samples did not move the piece: it goes on at 15, where the pause caught it,
  // and after the lost focus at 25.
  EXPECT_EQ(audio.pump(10), piece(kPlay, 15, 10));
  appActive = 0;
  music.follow();
  EXPECT_EQ(audio.pump(10), Samples(10, 128));
  appActive = 1;
  music.follow();
  EXPECT_EQ(audio.pump(10), piece(kPlay, 25, 10));
}

TEST_F(MusicPlayerTest, TheSettingOrElseTheRulesSayWhetherItPlays) {
  struct Case {
    std::optional<bool> chosen;
    std::int32_t extended;
    bool plays;
  };
  // Without a choice the rules decide, and extended play has music while the classic game has
  // none. A choice made either way overrides them.
  const Case cases[] = {
      {std::nullopt, 0, false}, {std::nullopt, 1, true}, {true, 0, true}, {false, 1, false}};
  MusicPlayer music(settings);
  for (const Case& c : cases) {
    settings.music = c.chosen;
    chooseExtended(c.extended);
    music.follow();
    EXPECT_EQ(music.playing(), c.plays ? Piece::Theme : Piece::None)
        << c.extended << " " << c.chosen.value_or(false);
    const Samples heard = audio.pump(5);
    EXPECT_EQ(heard == Samples(5, 128), !c.plays);
  }
}

TEST_F(MusicPlayerTest, MissingFilesLeaveTheGameSilentAndGoingOn) {
  std::filesystem::remove(dir.path() / kThemeMusicFile);
  settings.music = true;
  // The capture starts before the player is made, so a message is caught whether it comes from
  // making the player or from follow.
  testing::internal::CaptureStderr();
  MusicPlayer music(settings);
  music.follow();
  music.follow();
  const std::string said = testing::internal::GetCapturedStderr();
  // The first and the last find agree when the name occurs once, but also when it is absent, which
  // the next check rules out.
  EXPECT_EQ(said.find(kThemeMusicFile), said.rfind(kThemeMusicFile)) << "said once: " << said;
  EXPECT_NE(said.find(kThemeMusicFile), std::string::npos) << said;
  EXPECT_EQ(music.playing(), Piece::None);
  EXPECT_EQ(audio.pump(5), Samples(5, 128));
  currentScreen = Playing;
  music.follow();
  EXPECT_EQ(audio.pump(5), piece(kPlay, 0, 5));
}

}  // namespace
