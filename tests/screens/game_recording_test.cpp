// A game played through the whole shell on the headless backends is recorded, replayed inside
// the running game and shows the same frames and score; a replay gives way to the player's first
// key, which does nothing else; refused bytes change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"
#include "platform/input_recording.h"
#include "screens/application_shell.h"
#include "screens/game_recorder.h"
#include "settings/recording_file.h"
#include "tests/support/game_files.h"
#include "tests/support/game_globals.h"
#include "world/object_table.h"

namespace {

using platform::HeadlessWindow;

// Which part of the run a frame belongs to.
enum Phase { BeforeGame, Recorded, Replayed, After, PhaseCount };

class GameRecording : public testsupport::GlobalsTest {
 protected:
  GameRecording() {
    testsupport::writeGameFiles(dir);
    platform::setAudioOutput(&audio);
    platform::setDisplayBackend(&hashing);
    hashing.setFrameListener(
        [](std::uint64_t hash, void* self) {
          auto& test = *static_cast<GameRecording*>(self);
          test.hashes[test.phase].push_back(hash);
        },
        this);
  }
  ~GameRecording() override {
    platform::stopReplayingInput();
    clearRecorderHooks();
  }

  // The recorded game's input, by the main loop's pass within the game: steering held and let
  // go, fire, the mouse, a pause, the focus lost and found, and Esc to end it.
  void playPass(HeadlessWindow& w) {
    using namespace platform;
    const int pass = passInGame++;
    switch (pass % 40) {
      case 3:
        w.scriptKeyDown(kKeyRight);
        break;
      case 4:
      case 5:
        w.scriptKeyDown(kKeyRight, true);
        break;
      case 9:
        w.scriptKeyUp(kKeyRight);
        w.scriptKeyDown(kKeySpace);
        break;
      case 12:
        w.scriptKeyUp(kKeySpace);
        w.scriptKeyPress(pass % 80 < 40 ? kKeyUp : kKeyDown);
        break;
      case 20:
        w.scriptMouseMove(100 + pass % 300, 200);
        w.scriptKeyPress(kKeySpace);
        break;
      case 30:
        w.scriptKeyPress(kKeyLeft);
        break;
      default:
        break;
    }
    if (pass == 150) {
      w.scriptKeyPress(kKeyF1);
    } else if (pass == 160) {
      w.scriptKeyPress(kKeyF1);
    } else if (pass == 200) {
      w.scriptFocus(false);
    } else if (pass == 201) {
      w.scriptFocus(true);
      w.scriptKeyPress(kKeyF1);
    } else if (pass == kGamePasses) {
      w.scriptKeyPress(kKeyEscape);
    }
  }

  static constexpr int kGamePasses = 600;
  static constexpr std::uint32_t kFrameMs = 16;

  testsupport::TempDir dir;
  platform::FakeClock clock{40000};
  platform::HeadlessDisplay capture;
  platform::HashingDisplay hashing{&capture};
  platform::HeadlessAudio audio;
  HeadlessWindow window;
  Phase phase = BeforeGame;
  std::vector<std::uint64_t> hashes[PhaseCount];
  int passInGame = 0;
  // Passes on the logos; a key now and then moves them on, and the ticks between let them.
  int idle = 0;
};

TEST_F(GameRecording, AReplayShowsTheRecordedGameFrameForFrame) {
  std::int32_t recordedScore = -1;
  std::int32_t replayedScore = -1;
  std::string refusal;
  window.setIdleHandler([&](HeadlessWindow& w) {
    clock.advance(kFrameMs);
    if (phase == BeforeGame && currentScreen == StartMenu) {
      phase = Recorded;
      w.scriptKeyPress('N');
    } else if (phase == Recorded && currentScreen == Playing) {
      playPass(w);
    } else if (phase == Recorded && currentScreen == StartMenu && passInGame > 0) {
      recordedScore = playerRecord.getScore();
      phase = Replayed;
      ASSERT_TRUE(replayGame(lastGameRecording(), StartMenu, true, refusal)) << refusal;
    } else if (phase == Replayed && currentScreen == StartMenu && !replayRunning()) {
      replayedScore = playerRecord.getScore();
      phase = After;
      w.scriptKeyPress(platform::kKeyEscape);
    } else if (currentScreen != Playing && currentScreen != StartMenu && ++idle % 10 == 0) {
      w.scriptKeyPress('A');
    }
  });

  EXPECT_EQ(WinMain(window), 0);

  ASSERT_EQ(phase, After);
  EXPECT_TRUE(lastReplayExact());
  EXPECT_GT(recordedScore, 0);
  EXPECT_EQ(replayedScore, recordedScore);
  ASSERT_GT(hashes[Recorded].size(), 400u);
  EXPECT_EQ(hashes[Replayed], hashes[Recorded]);
  std::vector<settings::GameRecording> games;
  ASSERT_EQ(settings::readRecordings(lastGameRecording(), games), settings::RecordingRead::Ok);
  EXPECT_EQ(games.front().finalScore, static_cast<std::uint32_t>(recordedScore));
}

TEST_F(GameRecording, TheFirstKeyOfThePlayerEndsAReplayAndDoesNothingElse) {
  std::string refusal;
  int passesReplayed = 0;
  int passesAfter = 0;
  window.setIdleHandler([&](HeadlessWindow& w) {
    clock.advance(kFrameMs);
    if (phase == BeforeGame && currentScreen == StartMenu) {
      phase = Recorded;
      w.scriptKeyPress('N');
    } else if (phase == Recorded && currentScreen == Playing) {
      playPass(w);
    } else if (phase == Recorded && currentScreen == StartMenu && passInGame > 0) {
      phase = Replayed;
      ASSERT_TRUE(replayGame(lastGameRecording(), StartMenu, true, refusal)) << refusal;
    } else if (phase == Replayed && currentScreen == Playing && ++passesReplayed == 50) {
      // N on the start menu would start a game: here it only ends the replay.
      w.scriptKeyPress('N');
    } else if (phase == Replayed && currentScreen == StartMenu && !replayRunning()) {
      EXPECT_EQ(passesReplayed, 50);
      phase = After;
    } else if (phase == After && ++passesAfter == 20) {
      EXPECT_EQ(currentScreen, StartMenu);
      w.scriptKeyPress(platform::kKeyEscape);
    } else if (currentScreen != Playing && currentScreen != StartMenu && ++idle % 10 == 0) {
      w.scriptKeyPress('A');
    }
  });

  EXPECT_EQ(WinMain(window), 0);

  EXPECT_EQ(phase, After);
  EXPECT_FALSE(lastReplayExact());
  EXPECT_EQ(passesAfter, 20);
}

}  // namespace
