#include "desktop/comforts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/display_backend.h"
#include "screens/screen_flow.h"
#include "tests/support/game_globals.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_dir.h"
#include "world/object_table.h"

namespace {

using platform::ShellKey;

// Records the notes it is asked to show and hands out a black frame.
class NoteRecord : public platform::ShellDisplay {
 public:
  void showNote(platform::NotePicture note, std::uint32_t durationMs) override {
    durations.push_back(durationMs);
    tops.push_back(note.top);
  }
  const std::vector<std::uint32_t>& lastFrame() const override { return frame; }

  std::vector<std::uint32_t> durations;
  std::vector<std::optional<std::int32_t>> tops;
  std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(
      static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight, 0xFF000000u);
};

class SilentOutput : public platform::AudioOutput {
 public:
  bool start(platform::MixFunction) override { return false; }
  void stop() override {}
};

// The screen and the player record are game globals; each case starts and ends with them fresh.
class ComfortsTest : public testsupport::GlobalsTest {
 protected:
  void SetUp() override { appActive = 1; }

  // A game of ten points from the start menu back to it.
  static void playAGame(Comforts& comforts) {
    currentScreen = Playing;
    playerRecord.reset();
    playerRecord.addScore(10);
    comforts.onLookForInput();
    currentScreen = StartMenu;
    comforts.onLookForInput();
  }

  settings::Settings settings;
  SilentOutput device;
  platform::VolumeOutput volume{device};
  NoteRecord display;
};

TEST_F(ComfortsTest, TheVolumeKeysStepByTensWithinTheRangeAndAreKept) {
  settings.volume = 73;
  Comforts comforts(settings, volume, display, {});
  EXPECT_EQ(volume.volume(), 73);
  struct Step {
    ShellKey key;
    std::int32_t volume;
  };
  const Step steps[] = {{ShellKey::VolumeDown, 70}, {ShellKey::VolumeDown, 60},
                        {ShellKey::VolumeUp, 70},   {ShellKey::VolumeUp, 80},
                        {ShellKey::VolumeUp, 90},   {ShellKey::VolumeUp, 100},
                        {ShellKey::VolumeUp, 100}};
  for (const Step& step : steps) {
    comforts.shellKey(step.key);
    EXPECT_EQ(settings.volume, step.volume);
    EXPECT_EQ(volume.volume(), step.volume);
  }
  for (int i = 0; i < 12; ++i) {
    comforts.shellKey(ShellKey::VolumeDown);
  }
  EXPECT_EQ(settings.volume, 0);
  EXPECT_EQ(display.durations.size(), 7u + 12u);
  EXPECT_EQ(display.durations.back(), kVolumeNoteMs);
}

TEST_F(ComfortsTest, MuteSilencesAndComesBackAtTheVolumeItHad) {
  settings.volume = 60;
  settings.muted = true;
  Comforts comforts(settings, volume, display, {});
  EXPECT_EQ(volume.volume(), 0);
  comforts.shellKey(ShellKey::Mute);
  EXPECT_FALSE(settings.muted);
  EXPECT_EQ(volume.volume(), 60);
  comforts.shellKey(ShellKey::Mute);
  EXPECT_TRUE(settings.muted);
  EXPECT_EQ(volume.volume(), 0);
  // A volume key while muted brings the sound back first.
  comforts.shellKey(ShellKey::VolumeUp);
  EXPECT_FALSE(settings.muted);
  EXPECT_EQ(volume.volume(), 60);
}

TEST_F(ComfortsTest, AScreenshotThatCannotBeSavedSaysSoAndTheGameGoesOn) {
  testsupport::TempDir dir;
  dir.write("Pictures", "a file in the folder's place");
  Comforts comforts(settings, volume, display,
                    {(dir.path() / "Pictures" / "zv").string(), "", "", "", ""});
  testsupport::StderrCapture capture;
  comforts.shellKey(ShellKey::Screenshot);
  const std::string said = capture.take();
  EXPECT_NE(said.find("the screenshot is not saved"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_EQ(display.durations, std::vector<std::uint32_t>{kScreenshotNoteMs});
}

// A game that enters the table is the screens' to show; one that does not says how it ended
// in the band between the menu and the text below it, until the menu is left.
TEST_F(ComfortsTest, AGameOutOfTheTableSaysHowItEndedAboveTheMenuText) {
  {
    Comforts comforts(settings, volume, display, {});
    EXPECT_EQ(scoreBoard, &comforts.scoreKeeper());
    for (std::int32_t game = 1; game <= settings::kBestScoresKept; ++game) {
      playAGame(comforts);
      ASSERT_GT(comforts.scoreKeeper().placeFor(settings::Rules::Classic, 10), 0);
      comforts.scoreKeeper().enterGame("alice");
    }
    display.durations.clear();
    display.tops.clear();
    // The eleventh game of ten points does not beat the tenth; the start of its play took the
    // note of the game before away.
    ASSERT_EQ(comforts.scoreKeeper().placeFor(settings::Rules::Classic, 10), 0);
    playAGame(comforts);
    EXPECT_EQ(display.durations, (std::vector<std::uint32_t>{0, kScoreNoteMs}));
    EXPECT_EQ(display.tops.back(), kStartMenuNoteTop);
    currentScreen = Playing;
    comforts.onLookForInput();
    // Taken away with an empty note.
    EXPECT_EQ(display.durations, (std::vector<std::uint32_t>{0, kScoreNoteMs, 0}));
  }
  EXPECT_EQ(scoreBoard, nullptr);
}

TEST_F(ComfortsTest, PlayWithoutTheFocusShowsThePauseNoteUntilItComesBack) {
  Comforts comforts(settings, volume, display, {});
  appActive = 0;
  comforts.onLookForInput();  // a picture screen without the focus says nothing
  EXPECT_TRUE(display.durations.empty());
  appActive = 1;
  currentScreen = Playing;
  comforts.onLookForInput();
  EXPECT_TRUE(display.durations.empty());
  appActive = 0;
  comforts.onLookForInput();
  comforts.onLookForInput();
  EXPECT_EQ(display.durations, std::vector<std::uint32_t>{kPauseNoteMs});
  appActive = 1;
  comforts.onLookForInput();
  EXPECT_EQ(display.durations, (std::vector<std::uint32_t>{kPauseNoteMs, 0}));
}

}  // namespace
