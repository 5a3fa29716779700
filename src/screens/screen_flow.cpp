#include "screens/screen_flow.h"

#include <optional>
#include <string>
#include <string_view>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "graphics/play_screen.h"
#include "platform/clock.h"
#include "screens/application_shell.h"
#include "screens/attract_loop.h"
#include "screens/best_scores_screen.h"
#include "screens/ending_screen.h"
#include "screens/game_recorder.h"
#include "screens/key_hints.h"
#include "screens/level_complete_screen.h"
#include "screens/menu_controller.h"
#include "screens/name_entry_screen.h"
#include "screens/options_screen.h"
#include "screens/score_board.h"
#include "screens/setup_screen.h"
#include "screens/start_menu_picture.h"
#include "sound/game_sounds.h"
#include "sound/sound_bank.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/raider_waves.h"
#include "world/world_reset.h"

namespace {
constexpr const char* kMakerPicture = "TolvaneLogo.bmp";
constexpr const char* kTitlePicture = "ZandorLogo.bmp";
constexpr const char* kCreditsPicture = "Credits.bmp";
constexpr const char* kCreditsRepaintPicture = "credits.bmp";
constexpr const char* kSetupPicture = "Setup.bmp";
constexpr const char* kLevelCompletePicture = "LevelCom.bmp";
constexpr const char* kEndingPicture = "Ending.bmp";
constexpr const char* kFirstHelpPicture = "Help000.bmp";
constexpr std::size_t kHelpDigit = 6;
constexpr std::int32_t kHelpPages = 5;
// The page with the table of the keys of play.
constexpr std::int32_t kControlsHelpPage = 1;

constexpr std::int32_t kLogoTime = 3000;
constexpr std::int32_t kCreditsTime = 5000;
constexpr std::int32_t kLevelCompleteTime = 3500;
// Long enough to read the score; a key or a click goes on at once.
constexpr std::int32_t kEndingTime = 10000;
constexpr std::uint32_t kPollSleep = 100;
// The longest a help page waits for the next message before its tick returns.
constexpr std::uint32_t kHelpWait = 100;

constexpr std::int32_t kLevelBonusScore = 10;

// Where the cursor goes on entering play (the right edge, mid height) and when play ends.
constexpr std::int32_t kPlayCursorX = 639;
constexpr std::int32_t kPlayCursorY = 240;
constexpr std::int32_t kMenuCursorX = 320;
constexpr std::int32_t kMenuCursorY = 240;

// The screen whose entry actions run; a flip among them that finds the display lost shows this
// screen again, not the one being left.
std::optional<ScreenState> screenBeingEntered;

// The cursor belongs to the window; before the shell made one there is none to change.
void showCursor(bool show) {
  if (mainWindow != nullptr) {
    mainWindow->showCursor(show);
  }
}

void setCursorPos(std::int32_t x, std::int32_t y) {
  if (mainWindow != nullptr) {
    mainWindow->setCursorPos(x, y);
  }
}

bool timeoutPassed(std::int32_t interval) {
  return gameClock.intervalPassed(screenEnteredAt, interval);
}

// The attract loop's recorded game says what it is, over the status line's middle.
constexpr const char* kDemoMark = "DEMO";
constexpr std::int32_t kDemoMarkBaseline = 100;

void drawDemoMark() {
  if (!font || backBuffer == nullptr) {
    return;
  }
  const auto width =
      static_cast<std::int32_t>(std::string_view(kDemoMark).size()) * (font->getGlyphWidth() + 1);
  font->setPen((platform::kScreenWidth - width) / 2, kDemoMarkBaseline);
  font->drawText(kDemoMark, backBuffer);
}

void drawAndFlipPlayFrame() {
  drawPlayFrame();
  if (gamePaused && backBuffer != nullptr) {
    drawPauseHint(backBuffer);
  }
  if (demoMarked()) {
    drawDemoMark();
  }
  flipScreen();
  countPlayFrame();
}

void enterStartMenu(ScreenState previous) {
  endAttract();
  menuController.buildPanel(StartMenu);
  if (previous == Credits) {
    loadGameSounds(kLaserSet);
  }
  showStartMenuPicture();
  if (previous == TitleLogo || previous == Credits || previous == Playing || previous == Help ||
      previous == Demo) {
    showCursor(true);
  }
}

void startNewGame() {
  if (soundBank) {
    soundBank->stopAll();
  }
  // Extended play may have been chosen on the setup screen, after the laser was loaded.
  if (rules().extraSoundsHeard) {
    loadGameSounds(kBoomSet);
  }
  showCursor(false);
  startGameWorld();
}

void startNextLevel() {
  ++level;
  playerRecord.addShips(rules().shipsPerLevel);
  playerRecord.addScore(kLevelBonusScore);
  startLevelWorld();
}

// Play is entered for a new game (from the start menu, from the setup screen, or as a replay
// from wherever it was asked for), back from a paused game's visit to help, for the next level,
// or again from play itself.
void enterPlaying(ScreenState previous) {
  const bool newGame = previous == Setup || !withinGame(previous);
  if (newGame) {
    beginGameRecording();
  }
  setCursorPos(kPlayCursorX, kPlayCursorY);
  if (newGame) {
    startNewGame();
  } else if (previous == Help) {
    resumeGame();
  } else if (previous == LevelComplete || previous == Ending) {
    startNextLevel();
  }
  backgroundImage.applyPalette(primaryPalette);
  drawAndFlipPlayFrame();
}

void enterSetup() {
  showPicture(kSetupPicture);
  showSetupKeys();
  menuController.buildPanel(Setup);
  showExtendedPlayNote();
}

void enterHelp(ScreenState previous) {
  if (previous == StartMenu) {
    showCursor(false);
  }
  helpPage = 0;
  showHelpPage();
  helpAdvance = 0;
}

void tickPictureScreen(std::int32_t timeout, ScreenState next) {
  platform::sleep(kPollSleep);
  if (screenDone || timeoutPassed(timeout)) {
    enterScreen(attractShowing() ? attractStepAfter(currentScreen) : next);
  }
}

// The demo plays from the main loop's next pass; a loop with no demo to play goes on without.
void tickDemo() {
  if (!replayRunning()) {
    enterScreen(attractStepAfter(Demo));
  }
}

void tickStartMenu() {
  platform::sleep(kPollSleep);
  if (screenDone) {
    enterScreen(menuChoice);
  } else if (attractDue()) {
    startAttract();
  }
}

// Where a game goes at its end: the name entry when it enters its rules' table, else the start
// menu. A replayed game is watched, not played: it enters nothing.
ScreenState gameEndScreen() {
  const bool enters =
      scoreBoard != nullptr && !replayRunning() &&
      scoreBoard->placeFor(static_cast<settings::Rules>(playRules), playerRecord.getScore()) > 0;
  return enters ? NameEntry : StartMenu;
}

void tickPlaying() {
  if (gamePaused) {
    platform::sleep(kPollSleep);
  } else {
    if (rules().heldFire && menuController.fireHeld()) {
      objectTable.fireHeld();  // a shot every 200 ms while fire is held
    }
    // One bomb a frame however often it was asked for: a second press in the same frame would
    // only waste one.
    if (menuController.takeBombRequests() > 0) {
      objectTable.dropPanicBomb();
    }
  }
  drawAndFlipPlayFrame();
  if (objectTable.levelCleared()) {
    if (rules().afterClear == AfterClear::StartMenu) {
      enterScreen(gameEndScreen());
    } else {
      enterScreen(bossWaveInPlay() ? Ending : LevelComplete);
    }
  } else if (screenDone) {
    setCursorPos(kMenuCursorX, kMenuCursorY);
    enterScreen(gamePaused ? menuChoice : gameEndScreen());
  }
}

void tickHelp() {
  if (helpAdvance) {
    helpAdvance = 0;
    ++helpPage;
    if (helpPage < kHelpPages) {
      showHelpPage();
    } else {
      screenDone = 1;
    }
  }
  if (screenDone) {
    enterScreen(gamePaused ? Playing : StartMenu);
    return;
  }
  // Help has no timer: waiting for the next message leaves the processor idle, and a key
  // still turns the page at once.
  if (mainWindow != nullptr) {
    mainWindow->waitMessageFor(kHelpWait);
  }
}

// The player chooses at leisure; only done (D, Esc or the last button) moves on, or O to the
// options.
void tickSetup() {
  platform::sleep(kPollSleep);
  if (screenDone) {
    enterScreen(menuChoice == Options ? Options : Playing);
  }
}

// Back goes where the options were reached from, as the choice made there.
void tickOptions() {
  platform::sleep(kPollSleep);
  if (screenDone) {
    menuChoice = optionsReturn();
    enterScreen(optionsReturn());
  }
}

// The picture that each screen showing nothing but a picture shows, on entry and again after a
// loss; null for the others. The credits come back as "credits.bmp", the same file.
const char* lonePicture(ScreenState screen) {
  switch (screen) {
    case MakerLogo:
      return kMakerPicture;
    case TitleLogo:
      return kTitlePicture;
    case Credits:
      return kCreditsPicture;
    case LevelComplete:
      return kLevelCompletePicture;
    case Ending:
      return kEndingPicture;
    case StartMenu:
    case Playing:
    case Setup:
    case Help:
    case BestScoresScreen:
    case NameEntry:
    case Options:
    case Demo:
      break;
  }
  return nullptr;
}

void repaintScreenOf(ScreenState screen) {
  switch (screen) {
    case MakerLogo:
    case TitleLogo:
      showPicture(lonePicture(screen));
      break;
    case LevelComplete:
      showPicture(lonePicture(screen));
      showNextWaveNote();
      break;
    case Ending:
      showPicture(lonePicture(screen));
      showEndingScore();
      break;
    case Credits:
      showPicture(kCreditsRepaintPicture);
      break;
    case StartMenu:
      showStartMenuPicture();
      break;
    case Setup:
      // The offered screen comes back whole: a player must see which control is chosen.
      showPicture(kSetupPicture);
      showSetupKeys();
      showExtendedPlayNote();
      break;
    case Help:
      showHelpPage();
      break;
    case Options:
      showOptions();
      break;
    case Playing:
      // Every play tick draws the whole frame.
      break;
    case BestScoresScreen:
      repaintBestScores();
      break;
    case NameEntry:
      repaintNameEntry();
      break;
    case Demo:
      // The title stays until the demo's first frame.
      showPicture(kTitlePicture);
      break;
  }
}

bool primarySurfaceLost() {
  return primarySurface != nullptr && primarySurface->isLost();
}
}  // namespace

void enterScreen(ScreenState next) {
  if (withinGame(currentScreen) && !withinGame(next)) {
    next = screenAfterGame(next);
  }
  const ScreenState previous = currentScreen;
  screenBeingEntered = next;
  switch (next) {
    case MakerLogo:
    case TitleLogo:
    case Credits:
      showPicture(lonePicture(next));
      break;
    case LevelComplete:
      showPicture(lonePicture(next));
      showNextWaveNote();
      break;
    case Ending:
      showPicture(lonePicture(next));
      showEndingScore();
      break;
    case StartMenu:
      enterStartMenu(previous);
      break;
    case Playing:
      enterPlaying(previous);
      break;
    case Setup:
      enterSetup();
      break;
    case Help:
      enterHelp(previous);
      break;
    case BestScoresScreen:
      enterBestScores(previous);
      break;
    case NameEntry:
      // The pointer picks letters.
      showCursor(true);
      enterNameEntry();
      break;
    case Options:
      menuController.dropPanel();
      enterOptions(previous);
      break;
    case Demo:
      startDemo();
      break;
  }
  screenBeingEntered.reset();
  currentScreen = next;
  screenEnteredAt = gameClock.elapsed();
  screenDone = 0;
}

void tickScreen() {
  if (primarySurfaceLost()) {
    restoreSurfaces();
    restoredByFlip = false;
    repaintScreen();
  }
  repaintIfRestoredByFlip();
  if (attractLeaving()) {
    enterScreen(StartMenu);
    return;
  }
  switch (currentScreen) {
    case MakerLogo:
      tickPictureScreen(kLogoTime, TitleLogo);
      break;
    case TitleLogo:
      tickPictureScreen(kLogoTime, Credits);
      break;
    case Credits:
      tickPictureScreen(kCreditsTime, StartMenu);
      break;
    case StartMenu:
      tickStartMenu();
      break;
    case Playing:
      tickPlaying();
      break;
    case Setup:
      tickSetup();
      break;
    case LevelComplete:
      tickPictureScreen(kLevelCompleteTime, Playing);
      break;
    case Ending:
      tickPictureScreen(kEndingTime, Playing);
      break;
    case Help:
      tickHelp();
      break;
    case BestScoresScreen:
      tickBestScores();
      break;
    case NameEntry:
      tickNameEntry();
      break;
    case Options:
      tickOptions();
      break;
    case Demo:
      tickDemo();
      break;
  }
}

void repaintIfRestoredByFlip() {
  // A loss that a flip found (a button redraw on the start menu) was restored there, but the
  // picture is gone from both buffers, so it is shown again as after any other loss.
  if (restoredByFlip) {
    restoredByFlip = false;
    repaintScreenOf(screenBeingEntered.value_or(currentScreen));
  }
}

void repaintScreen() {
  repaintScreenOf(currentScreen);
}

void showHelpPage() {
  std::string name = kFirstHelpPicture;
  name[kHelpDigit] = static_cast<char>('0' + helpPage);
  showPicture(name.c_str());
  if (helpPage == kControlsHelpPage) {
    showHelpKeys();
  }
}

void pauseGame() {
  gamePaused = 1;
  gameClock.pause();
  if (soundBank) {
    soundBank->pauseAll();
  }
}

void resumeGame() {
  gamePaused = 0;
  gameClock.resume();
  if (soundBank) {
    soundBank->resumeAll();
  }
}
