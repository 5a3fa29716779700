#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"

namespace soak {

struct SoakSettings {
  std::uint32_t seed = 1;
  // Game time, on the fake clock, after which the player heads for the start menu and quits.
  std::uint32_t gameTimeMs = 3600 * 1000;
  // What the fake clock moves on per play or help tick, standing for the display's pacing.
  std::uint32_t frameMs = 16;
  bool soundDevice = true;
};

// What a run survived, for the log and the test's checks.
struct SoakFigures {
  std::int64_t ticks = 0;
  std::int64_t playFrames = 0;
  std::int64_t gamesStarted = 0;
  std::int64_t gamesOver = 0;
  std::int64_t levelsCleared = 0;
  // Games played in extended play, games of the hunter, the highest level reached, setup visits.
  std::int64_t extendedGames = 0;
  std::int64_t hunterGames = 0;
  std::int32_t highestLevel = 0;
  std::int64_t setupVisits = 0;
  // Faults that met a game past its first level.
  std::int64_t lossesBeyondLevelOne = 0;
  std::int64_t focusChangesBeyondLevelOne = 0;
  std::int64_t gamesLeftByEsc = 0;
  std::int64_t keys = 0;
  std::int64_t mouseEvents = 0;
  std::int64_t focusChanges = 0;
  std::int64_t pauses = 0;
  std::int64_t losses = 0;
  std::int64_t restoresCompared = 0;
  std::int64_t helpVisits = 0;
  // Losses by the screen they hit, indexed by ScreenState.
  std::int64_t lossesOn[8] = {};
  std::uint32_t gameTimeMs = 0;
  std::int32_t exitCode = 0;
  std::vector<std::string> problems;

  std::string summary() const;
};

// The display backend of the soak: keeps the last frames like the headless display and hands
// every frame to the run as it is shown.
class WatchedDisplay : public platform::HeadlessDisplay {
 public:
  void present(const std::uint8_t* pixels, std::int32_t pitch,
               const platform::Palette& palette) override;
  std::function<void()> onFrame;
};

// The whole game, start-up to quitting, under a seeded random player and faults.
class SoakRun {
 public:
  explicit SoakRun(const SoakSettings& settings);
  SoakFigures run();

 private:
  struct PendingRestore {
    platform::ShownFrame before;
    std::int32_t screen = 0;
    std::int32_t helpPage = 0;
    bool paused = false;
    bool pausedSettled = false;
    std::int64_t flipsAtLoss = 0;
    std::int32_t passes = 0;
  };

  void onIdle();
  void onFrame();
  void observeScreen();
  void checkPlayFrame();
  void checkPictures();
  void checkRestore();
  bool injectFault();
  PendingRestore pendingRestore() const;
  void startLoss(bool afterNextFlip);
  void pumpAudio();
  void advanceFrame();
  void problem(const std::string& what);

  // The player, by screen.
  void playPictureScreen();
  void playStartMenu();
  void playHelp();
  void playSetup();
  void playGame();
  // The hunter: flies at the nearest enemy ahead, matches its height and fires.
  void huntEnemies();
  void headForQuit();

  bool chance(double probability);
  std::int32_t between(std::int32_t low, std::int32_t high);
  void key(std::uint32_t code, std::int32_t repeats = 1);
  void click(std::int32_t x, std::int32_t y, std::int32_t upX, std::int32_t upY);
  std::uint32_t anyKey();
  std::uint32_t elapsedMs() const { return clock_.now() - startedAt_; }

  SoakSettings settings_;
  SoakFigures figures_;
  std::mt19937 random_;
  platform::FakeClock clock_;
  std::uint32_t startedAt_;
  std::uint32_t lastPumpAt_;
  platform::HeadlessAudio audio_;
  WatchedDisplay display_;
  platform::HeadlessWindow window_;

  std::int32_t seenScreen_ = -1;
  std::int32_t passesOnScreen_ = 0;
  bool wasPaused_ = false;
  std::int64_t pausedAtFlip_ = 0;
  bool pausedByFocus_ = false;
  // The first frame shown on each picture screen (and help page), to hold later ones against.
  std::vector<std::optional<platform::ShownFrame>> references_;
  std::int64_t checkedFlips_ = 0;
  std::uint32_t gameStartedAt_ = 0;
  bool passiveGame_ = false;
  bool hunter_ = false;
  // What the player means to choose on the setup screen.
  bool wantsExtended_ = false;
  bool inputGiven_ = false;
  bool awayFromFocus_ = false;
  bool waitedUnfocused_ = false;
  std::optional<std::int64_t> lossAfterFlip_;
  std::optional<PendingRestore> pending_;
};

}  // namespace soak
