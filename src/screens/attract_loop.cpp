/*
 * Keeps the state of the attract loop and decides when it starts, which screen follows and when it
 * ends. The start menu's idle time leads to startAttract, and attractStepAfter then names each
 * next screen. Input only sets a flag, which attractLeaving reports later, so no screen changes
 * while a message is being handled. All times are the game clock's milliseconds.
 */
#include "screens/attract_loop.h"

#include <string>
#include <utility>

#include "platform/files.h"
#include "screens/application_shell.h"
#include "screens/game_recorder.h"
#include "screens/screen_flow.h"
#include "world/game_clock.h"

namespace {
bool showing = false;
bool leaving = false;
bool demoPlaying = false;
std::int32_t lastInputAt = 0;
std::optional<ScreenState> scoresScreen;
std::function<std::vector<std::uint8_t>()> demoSource;

// A file no larger than any recording; nothing when it is missing or larger.
std::vector<std::uint8_t> builtDemo() {
  platform::File file;
  if (!file.open(builtDemoName(playRules)) || file.size() > settings::kLargestRecordingFile) {
    return {};
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
  if (!file.read(bytes.data(), bytes.size())) {
    return {};
  }
  return bytes;
}
}  // namespace

const char* builtDemoName(RulesId rules) {
  switch (rules) {
    case RulesId::Classic:
      return "DemoClassic.zvr";
    case RulesId::Extended:
      return "DemoExtended.zvr";
    case RulesId::ExtendedEasy:
      return "DemoExtendedEasy.zvr";
    case RulesId::ExtendedHard:
      return "DemoExtendedHard.zvr";
  }
  return "DemoClassic.zvr";
}

void setAttractEnabled(bool on) {
  attractLoop = on ? 1 : 0;
}

bool attractEnabled() {
  return attractLoop != 0;
}

bool attractShowing() {
  return showing;
}

void noteMenuInput() {
  if (currentScreen == StartMenu) {
    lastInputAt = gameClock.elapsed();
  }
}

bool attractDue() {
  // The later of the two counts: menu entered at 10000, last input at 25000, so the loop is due at
  // 55000.
  const std::int32_t since = screenEnteredAt > lastInputAt ? screenEnteredAt : lastInputAt;
  return attractEnabled() && !showing && timeBetween(gameClock.elapsed(), since) >= kAttractIdleMs;
}

void startAttract() {
  // Set before enterScreen, so that code run on entry already finds attractShowing true.
  showing = true;
  leaving = false;
  // The loop's pictures are shown as the logos are, without the pointer.
  if (mainWindow != nullptr) {
    mainWindow->showCursor(false);
  }
  enterScreen(TitleLogo);
}

ScreenState attractStepAfter(ScreenState screen) {
  if (screen == TitleLogo) {
    return scoresScreen.value_or(Demo);
  }
  if (scoresScreen && screen == *scoresScreen) {
    return Demo;
  }
  // The demo's replay shows the play screens themselves, so they count as the demo's place in the
  // round.
  if (screen == Demo || screen == Playing || screen == LevelComplete) {
    return Credits;
  }
  return TitleLogo;
}

bool attractTakesInput() {
  if (!showing) {
    return false;
  }
  leaving = true;
  return true;
}

bool attractLeaving() {
  // The request stays set while a replay runs and is reported once the replay has stopped.
  return showing && leaving && !replayRunning();
}

void endAttract() {
  showing = false;
  leaving = false;
  demoPlaying = false;
  lastInputAt = gameClock.elapsed();
}

void setAttractScoresScreen(std::optional<ScreenState> screen) {
  scoresScreen = screen;
}

void setDemoSource(std::function<std::vector<std::uint8_t>()> source) {
  demoSource = std::move(source);
}

bool startDemo() {
  std::vector<std::uint8_t> bytes = demoSource ? demoSource() : std::vector<std::uint8_t>{};
  std::string refusal;
  // The built demo is read from its file only when the source's recording is not taken.
  demoPlaying = replayGameUntil(bytes, Credits, StartMenu, true, refusal) ||
                replayGameUntil(builtDemo(), Credits, StartMenu, true, refusal);
  return demoPlaying;
}

// Both are needed: demoPlaying outlasts the replay, and a replay may also be started from the best
// scores.
bool demoMarked() {
  return demoPlaying && replayRunning();
}

void resetAttract() {
  showing = false;
  leaving = false;
  demoPlaying = false;
  lastInputAt = 0;
  scoresScreen.reset();
  demoSource = nullptr;
}
