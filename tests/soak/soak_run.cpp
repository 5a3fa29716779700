#include "tests/soak/soak_run.h"

#include <algorithm>
#include <cstdio>

#include "graphics/display_device.h"
#include "platform/audio_output.h"
#include "platform/virtual_key.h"
#include "platform/window.h"
#include "screens/application_shell.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "sound/sound_bank.h"
#include "tests/soak/autopilot.h"
#include "tests/support/world_checks.h"
#include "world/object_table.h"
#include "world/random_source.h"

namespace soak {
namespace {

using platform::ShownFrame;

constexpr std::int32_t kScreenCount = 8;
constexpr const char* kScreenNames[kScreenCount] = {
    "maker's logo", "title", "credits", "start menu", "play", "setup", "level complete", "help"};
// A game that neither ends nor is lost by now is left with Esc; the hunter's games, which go on
// from level to level, sooner, so that the hour holds games of every kind.
constexpr std::uint32_t kLongestGameMs = 15 * 60 * 1000;
constexpr std::uint32_t kLongestHuntMs = 8 * 60 * 1000;
// A run that has not quit by its game time and this much more has hung.
constexpr std::uint32_t kOverrunMs = 60 * 60 * 1000;
// The start menu's buttons, which a restore does not draw again.
constexpr platform::Rect kStartButtons{141, 140, 170, 230};
// The setup screen's buttons and its note, which change with the player's choices.
constexpr platform::Rect kSetupChoices{209, 130, 620, 414};
// The level-complete picture's note, which names the next wave.
constexpr platform::Rect kNextWaveNote{140, 286, 500, 322};
// Where a click presses each setup button, and the cell of the mouse steering per velocity.
constexpr std::int32_t kSetupButtonX = 222;
constexpr std::int32_t kSetupButtonY[4] = {150, 230, 311, 392};
constexpr std::int32_t kMouseCellWidth = 160;  // 640 over the 4 speeds 0 to 3
constexpr std::int32_t kMouseCellHeight = 96;  // 480 over the 5 climbs -2 to 2
// Idle passes a loss may take to be shown again before it counts as never restored.
constexpr std::int32_t kRestorePassLimit = 100;
// Share of pixels a running play frame keeps when no game time passes across a restore. The
// backdrop still moves on by the step of the frame before (it scrolls after drawing), which
// changes about a third of the screen; a backdrop left as restore's fill keeps almost nothing.
constexpr double kRunningPlayAlike = 0.5;
constexpr std::size_t kProblemsKept = 20;

bool isPictureScreen(std::int32_t screen) {
  return screen == MakerLogo || screen == TitleLogo || screen == Credits || screen == StartMenu ||
         screen == Setup || screen == LevelComplete || screen == Help;
}

// What of a picture screen its own input redraws, left out when frames are held against it.
platform::Rect changingPart(std::int32_t screen) {
  if (screen == StartMenu) {
    return kStartButtons;
  }
  if (screen == Setup) {
    return kSetupChoices;
  }
  if (screen == LevelComplete) {
    return kNextWaveNote;
  }
  return platform::Rect{};
}

bool samePalette(const platform::Palette& a, const platform::Palette& b) {
  return std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
    return x.red == y.red && x.green == y.green && x.blue == y.blue;
  });
}

// The share of pixels that agree, outside the rectangle left out; 0 when the palettes differ.
double alike(const ShownFrame& a, const ShownFrame& b, const platform::Rect& leftOut) {
  if (a.pixels.size() != b.pixels.size() || !samePalette(a.palette, b.palette)) {
    return 0.0;
  }
  std::int64_t same = 0;
  std::int64_t counted = 0;
  for (std::int32_t y = 0; y < platform::kScreenHeight; ++y) {
    for (std::int32_t x = 0; x < platform::kScreenWidth; ++x) {
      if (x >= leftOut.left && x < leftOut.right && y >= leftOut.top && y < leftOut.bottom) {
        continue;
      }
      ++counted;
      same += a.indexAt(x, y) == b.indexAt(x, y) ? 1 : 0;
    }
  }
  return counted == 0 ? 1.0 : static_cast<double>(same) / static_cast<double>(counted);
}

platform::Palette paletteOf(const PaletteBitmap& picture) {
  platform::Palette palette{};
  const auto& table = picture.getColourTable();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = platform::PaletteEntry{table[i].red, table[i].green, table[i].blue, 0};
  }
  return palette;
}

// The colours of play, from the backdrop's picture, which stays the same for the whole program.
const platform::Palette& playPalette() {
  static platform::Palette palette = paletteOf(backgroundImage);
  return palette;
}

}  // namespace

std::string SoakFigures::summary() const {
  char text[1024];
  std::snprintf(text, sizeof text,
                "soak: %.1f min of game time, %lld play frames, %lld games started "
                "(%lld game over, %lld level cleared, %lld left by Esc), %lld surface losses "
                "(%lld restores compared), %lld focus changes, %lld pauses, %lld help visits, "
                "%lld keys, %lld mouse events, exit code %d",
                gameTimeMs / 60000.0, static_cast<long long>(playFrames),
                static_cast<long long>(gamesStarted), static_cast<long long>(gamesOver),
                static_cast<long long>(levelsCleared), static_cast<long long>(gamesLeftByEsc),
                static_cast<long long>(losses), static_cast<long long>(restoresCompared),
                static_cast<long long>(focusChanges), static_cast<long long>(pauses),
                static_cast<long long>(helpVisits), static_cast<long long>(keys),
                static_cast<long long>(mouseEvents), exitCode);
  std::string result = text;
  std::snprintf(text, sizeof text,
                "\nsoak: %lld setup visits, %lld extended games, %lld hunter games, highest level "
                "%d, %lld losses and %lld focus changes past level 1",
                static_cast<long long>(setupVisits), static_cast<long long>(extendedGames),
                static_cast<long long>(hunterGames), highestLevel,
                static_cast<long long>(lossesBeyondLevelOne),
                static_cast<long long>(focusChangesBeyondLevelOne));
  result += text;
  result += "\nsoak: losses by screen:";
  for (std::int32_t screen = 0; screen < kScreenCount; ++screen) {
    if (lossesOn[screen] > 0) {
      // Appended piece by piece rather than prepended to temporaries, which g++ -O3 misreads
      // as overlapping copies.
      result.append(" ").append(kScreenNames[screen]).append(" ");
      result += std::to_string(lossesOn[screen]);
    }
  }
  return result;
}

void WatchedDisplay::present(const std::uint8_t* pixels, std::int32_t pitch,
                             const platform::Palette& palette) {
  HeadlessDisplay::present(pixels, pitch, palette);
  if (onFrame) {
    onFrame();
  }
}

SoakRun::SoakRun(const SoakSettings& settings)
    : settings_(settings),
      random_(settings.seed),
      clock_(settings.seed * 7919u),
      startedAt_(clock_.now()),
      lastPumpAt_(clock_.now()),
      audio_(settings.soundDevice) {}

SoakFigures SoakRun::run() {
  platform::setAudioOutput(&audio_);
  display_.setHistoryLimit(2);
  display_.onFrame = [this] { onFrame(); };
  window_.setIdleHandler([this](platform::HeadlessWindow&) { onIdle(); });
  // The world's own chances too come from the seed, so that a failing run can be repeated.
  randomSource.seed(settings_.seed);
  figures_.exitCode = WinMain(window_);
  figures_.gameTimeMs = elapsedMs();
  display_.onFrame = nullptr;
  platform::setAudioOutput(nullptr);
  return figures_;
}

void SoakRun::problem(const std::string& what) {
  if (figures_.problems.size() < kProblemsKept) {
    figures_.problems.push_back("at " + std::to_string(elapsedMs()) + " ms on the " +
                                kScreenNames[currentScreen & 7] + ": " + what);
  }
}

bool SoakRun::chance(double probability) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability;
}

std::int32_t SoakRun::between(std::int32_t low, std::int32_t high) {
  return std::uniform_int_distribution<std::int32_t>(low, high)(random_);
}

// A press, or a key held for its auto-repeats, then let go.
void SoakRun::key(std::uint32_t code, std::int32_t repeats) {
  for (std::int32_t i = 0; i < repeats; ++i) {
    window_.scriptKeyDown(code, i > 0);
    ++figures_.keys;
  }
  window_.scriptKeyUp(code);
}

void SoakRun::click(std::int32_t x, std::int32_t y, std::int32_t upX, std::int32_t upY) {
  window_.scriptMouseMove(x, y);
  window_.scriptLeftButtonDown(x, y);
  window_.scriptLeftButtonUp(upX, upY);
  figures_.mouseEvents += 3;
}

// Any key but the two that leave a screen for good (Esc, and Q on the start menu).
std::uint32_t SoakRun::anyKey() {
  std::uint32_t code = 0;
  do {
    code = static_cast<std::uint32_t>(between(1, 254));
  } while (code == platform::kKeyEscape || code == 'Q');
  return code;
}

// A loss planned for right after a flip is compared with the frame of that flip.
void SoakRun::onFrame() {
  if (lossAfterFlip_ && display_.flipCount() == *lossAfterFlip_) {
    lossAfterFlip_.reset();
    pending_ = pendingRestore();
  }
}

// Every play frame once shown: the world keeps its rules and the frame carries the status line
// of the records, in the colours of the play palette. Checked at the pass after the tick, as a
// frame shown while play is being left belongs to the next screen.
void SoakRun::checkPlayFrame() {
  if (currentScreen != Playing || display_.flipCount() == checkedFlips_) {
    return;
  }
  checkedFlips_ = display_.flipCount();
  ++figures_.playFrames;
  if (std::string wrong = worldProblem(); !wrong.empty()) {
    problem("frame " + std::to_string(figures_.playFrames) + ": " + wrong);
  }
  const ShownFrame& frame = display_.lastFrame();
  if (!samePalette(frame.palette, playPalette())) {
    problem("a play frame not in the play palette");
  } else if (std::string wrong = statusLineProblem(frame); !wrong.empty()) {
    problem("frame " + std::to_string(figures_.playFrames) + ": status line " + wrong);
  }
}

void SoakRun::observeScreen() {
  if (gamePaused && !wasPaused_) {
    ++figures_.pauses;
    pausedAtFlip_ = display_.flipCount();
  }
  wasPaused_ = gamePaused != 0;
  ++passesOnScreen_;
  if (currentScreen == seenScreen_) {
    return;
  }
  passesOnScreen_ = 0;
  if ((seenScreen_ == StartMenu || seenScreen_ == Setup) && currentScreen == Playing) {
    ++figures_.gamesStarted;
    gameStartedAt_ = elapsedMs();
    // Extended games are mostly hunted, so that levels are cleared and the next ones played.
    hunter_ = chance(extendedChosen() ? 0.7 : 0.2);
    passiveGame_ = !hunter_ && chance(0.5);
    figures_.extendedGames += extendedChosen() ? 1 : 0;
    figures_.hunterGames += hunter_ ? 1 : 0;
  }
  if (currentScreen == Playing) {
    figures_.highestLevel = std::max(figures_.highestLevel, level);
  }
  if (currentScreen == Setup) {
    ++figures_.setupVisits;
    wantsExtended_ = chance(0.6);
  }
  if (seenScreen_ == Playing && currentScreen == LevelComplete) {
    ++figures_.levelsCleared;
  }
  if (seenScreen_ == Playing && currentScreen == StartMenu) {
    if (playerRecord.getShips() < 0) {
      ++figures_.gamesOver;
    } else if (objectTable.levelCleared()) {
      ++figures_.levelsCleared;
    } else {
      ++figures_.gamesLeftByEsc;
    }
  }
  if (currentScreen == Help && seenScreen_ != Help) {
    ++figures_.helpVisits;
  }
  seenScreen_ = currentScreen;
}

// A picture screen shows its picture again after every loss; the start menu's buttons aside,
// every frame on it is the one shown before.
void SoakRun::checkPictures() {
  if (!isPictureScreen(currentScreen) || display_.flipCount() == checkedFlips_ ||
      display_.flipCount() == 0) {
    return;
  }
  checkedFlips_ = display_.flipCount();
  const std::size_t key = static_cast<std::size_t>(currentScreen * 8 + (helpPage & 7));
  if (references_.size() <= key) {
    references_.resize(key + 1);
  }
  if (!references_[key]) {
    references_[key] = display_.lastFrame();
    return;
  }
  if (alike(*references_[key], display_.lastFrame(), changingPart(currentScreen)) < 1.0) {
    problem("the picture shown differs from the one shown before");
  }
}

void SoakRun::checkRestore() {
  PendingRestore& pending = *pending_;
  if (currentScreen != pending.screen || helpPage != pending.helpPage ||
      (gamePaused != 0) != pending.paused) {
    pending_.reset();  // the screen moved on by itself; nothing to compare
    return;
  }
  if (display_.flipCount() <= pending.flipsAtLoss || (primarySurface && primarySurface->isLost())) {
    if (++pending.passes > kRestorePassLimit) {
      problem("nothing was shown again after a loss of the display");
      pending_.reset();
    }
    return;
  }
  const bool exact = currentScreen != Playing || pending.pausedSettled;
  const platform::Rect leftOut = currentScreen == StartMenu ? kStartButtons : platform::Rect{};
  const double share = alike(pending.before, display_.lastFrame(), leftOut);
  if (share < (exact ? 1.0 : kRunningPlayAlike)) {
    problem("after a restore only " + std::to_string(share * 100) +
            "% of the frame is as it was before the loss");
  }
  ++figures_.restoresCompared;
  pending_.reset();
}

// The frame before a loss, to hold the restored one against. Paused play stands still only from
// its second frame on: the backdrop scrolls after it is drawn, by the step of the frame before.
SoakRun::PendingRestore SoakRun::pendingRestore() const {
  const bool settled = gamePaused != 0 && display_.flipCount() >= pausedAtFlip_ + 2;
  return PendingRestore{display_.lastFrame(),
                        currentScreen,
                        helpPage,
                        gamePaused != 0,
                        settled,
                        display_.flipCount(),
                        0};
}

void SoakRun::startLoss(bool afterNextFlip) {
  ++figures_.losses;
  ++figures_.lossesOn[currentScreen & 7];
  figures_.lossesBeyondLevelOne += currentScreen == Playing && level > 1 ? 1 : 0;
  if (afterNextFlip) {
    lossAfterFlip_ = display_.flipCount() + 1;
    display_.loseSurfacesAfterFlip(*lossAfterFlip_);
    return;
  }
  if (display_.flipCount() > 0) {
    pending_ = pendingRestore();
  }
  display_.loseSurfacesNow();
}

void SoakRun::pumpAudio() {
  const std::uint32_t now = clock_.now();
  const std::uint32_t ms = std::min<std::uint32_t>(now - lastPumpAt_, 1000);
  lastPumpAt_ = now;
  if (settings_.soundDevice && ms > 0) {
    audio_.pump(static_cast<std::size_t>(ms) * platform::kSampleRate / 1000);
  }
}

// Between two passes of the main loop that found no input: check what the last tick left, then
// give the game input, a fault, or nothing (a tick follows).
void SoakRun::onIdle() {
  pumpAudio();
  if (awayFromFocus_) {
    if (!waitedUnfocused_) {
      // The shell now waits for a message instead of ticking.
      waitedUnfocused_ = true;
      if (appActive) {
        problem("the focus was lost but the application counts as active");
      }
      if (pausedByFocus_ && !gamePaused) {
        problem("losing the focus during play did not pause it");
      }
      return;
    }
    clock_.advance(static_cast<std::uint32_t>(between(20, 5000)));
    window_.scriptFocus(true);
    ++figures_.focusChanges;
    awayFromFocus_ = false;
    return;
  }
  observeScreen();
  checkPlayFrame();
  checkPictures();
  if (pending_) {
    checkRestore();
    if (pending_) {
      return;
    }
  }
  if (elapsedMs() > settings_.gameTimeMs + kOverrunMs) {
    problem("the run did not come to an end");
    window_.scriptCloseRequest();
    return;
  }
  // The shell ticks only on a pass that finds no message, so input is followed by a tick.
  if (inputGiven_) {
    inputGiven_ = false;
    advanceFrame();
    return;
  }
  if (elapsedMs() >= settings_.gameTimeMs) {
    headForQuit();
    inputGiven_ = true;
    return;
  }
  // A loss is compared with the frame before it, so no game time passes across it.
  if (injectFault()) {
    return;
  }
  switch (currentScreen) {
    case StartMenu:
      playStartMenu();
      break;
    case Playing:
      playGame();
      break;
    case Help:
      playHelp();
      break;
    case Setup:
      playSetup();
      break;
    default:
      playPictureScreen();
      break;
  }
  inputGiven_ = !window_.scriptEmpty();
  if (!inputGiven_) {
    advanceFrame();
  }
}

// The time a display's pacing puts between two frames; the picture screens sleep by
// themselves.
void SoakRun::advanceFrame() {
  if (currentScreen == Playing || currentScreen == Help) {
    clock_.advance(settings_.frameMs);
  }
}

// Losses of the display at random moments, at least one on every screen, and the focus lost now
// and then. True when the pass is taken.
bool SoakRun::injectFault() {
  const bool firstOnScreen = figures_.lossesOn[currentScreen & 7] == 0 && passesOnScreen_ >= 3;
  const double lossChance = currentScreen == Playing ? 0.002 : 0.04;
  if (firstOnScreen || chance(lossChance)) {
    const std::int32_t kind = between(0, 99);
    if (kind < 70 || currentScreen != Playing) {
      startLoss(false);
      if (kind >= 85) {
        pending_.reset();  // and the player acts at once, before any tick finds the loss
        return false;
      }
    } else {
      startLoss(true);
    }
    return true;
  }
  // Later levels are rarer, so the focus goes more often there.
  const double focusChance = currentScreen != Playing ? 0.005 : level > 1 ? 0.002 : 0.0005;
  if (chance(focusChance)) {
    figures_.focusChangesBeyondLevelOne += currentScreen == Playing && level > 1 ? 1 : 0;
    pausedByFocus_ = currentScreen == Playing && !gamePaused;
    window_.scriptFocus(false);
    ++figures_.focusChanges;
    awayFromFocus_ = true;
    waitedUnfocused_ = false;
    return true;
  }
  return false;
}

void SoakRun::playPictureScreen() {
  if (!chance(0.04)) {
    return;  // let the screen time out
  }
  if (chance(0.5)) {
    key(chance(0.2) ? static_cast<std::uint32_t>(platform::kKeyEscape) : anyKey());
  } else if (chance(0.3)) {
    window_.scriptLeftButtonDown(between(0, 639), between(0, 479));  // a press alone stays
    ++figures_.mouseEvents;
  } else {
    click(between(0, 639), between(0, 479), between(0, 639), between(0, 479));
  }
}

void SoakRun::playStartMenu() {
  if (!chance(0.3)) {
    return;
  }
  const std::int32_t r = between(0, 99);
  if (r < 25) {
    key('N');
  } else if (r < 45) {
    key('S');
  } else if (r < 55) {
    key('H');
  } else if (r < 80) {
    const std::int32_t button = between(0, 1);
    const std::int32_t x = between(141, 169);
    const std::int32_t y = between(141, 181) + button * 47;
    if (chance(0.7)) {
      click(x, y, x, y);
    } else {
      click(x, y, between(0, 700), between(0, 500));
    }
  } else if (r < 90) {
    for (std::int32_t i = between(1, 20); i > 0; --i) {
      window_.scriptMouseMove(between(0, 1000), between(0, 700));
      ++figures_.mouseEvents;
    }
  } else {
    key(anyKey());
  }
}

void SoakRun::playHelp() {
  if (!chance(0.3)) {
    return;
  }
  if (chance(0.1)) {
    key(platform::kKeyEscape);
  } else if (chance(0.8)) {
    key(anyKey());
  } else {
    click(between(0, 639), between(0, 479), between(0, 639), between(0, 479));
  }
}

// Reads a while, sets extended play as meant, picks a control now and then, and goes on.
void SoakRun::playSetup() {
  if (!chance(0.3)) {
    return;
  }
  if (extendedChosen() != wantsExtended_) {
    key('E');
    return;
  }
  const std::int32_t r = between(0, 99);
  if (r < 10) {
    key('M');
  } else if (r < 30) {
    key('K');
  } else if (r < 40) {
    const std::int32_t button = between(0, 1);
    click(kSetupButtonX, kSetupButtonY[button], kSetupButtonX, kSetupButtonY[button]);
  } else if (r < 50) {
    key(anyKey());
  } else if (r < 70) {
    key('D');
  } else if (r < 85) {
    key(platform::kKeyEscape);
  } else {
    click(kSetupButtonX, kSetupButtonY[3], kSetupButtonX, kSetupButtonY[3]);
  }
}

void SoakRun::huntEnemies() {
  const ShipOrders orders = huntOrders(lookAtWorld());
  if (!orders.given) {
    return;
  }
  if (menuController.controlMode == ControlMouse) {
    const std::int32_t x = orders.vx * kMouseCellWidth + kMouseCellWidth / 2;
    const std::int32_t y = (orders.vy + 2) * kMouseCellHeight + kMouseCellHeight / 2;
    window_.scriptMouseMove(x, y);
    ++figures_.mouseEvents;
    if (orders.fire) {
      click(x, y, x, y);
    }
    return;
  }
  const GameObject* ship = objectTable.objectAt(objectTable.getPlayerSlot());
  pressOrderKeys(ship->vx, ship->vy, orders, [this](platform::VirtualKey code) { key(code); });
}

void SoakRun::playGame() {
  if (gamePaused) {
    if (chance(0.05)) {
      key(platform::kKeyF1);
    } else if (chance(0.05)) {
      key(chance(0.5) ? static_cast<std::uint32_t>(platform::kKeyEscape) : anyKey());
    }
    return;
  }
  if (elapsedMs() - gameStartedAt_ > (hunter_ ? kLongestHuntMs : kLongestGameMs)) {
    key(platform::kKeyEscape);
    return;
  }
  if (hunter_) {
    if (chance(0.002)) {
      key(platform::kKeyF1);  // a pause now and then, on any level
    } else if (chance(0.6)) {
      huntEnemies();
    }
    return;
  }
  if (!chance(passiveGame_ ? 0.15 : 0.4)) {
    return;
  }
  const std::int32_t r = between(0, 99);
  const std::int32_t burst = chance(0.3) ? between(5, 30) : 1;  // a held key's auto-repeat
  if (r < 40 || (r < 65 && passiveGame_)) {
    key(static_cast<std::uint32_t>(between(platform::kKeyLeft, platform::kKeyDown)), burst);
  } else if (r < 65) {
    key(platform::kKeySpace, burst);
  } else if (r < 67) {
    key(platform::kKeyF1);
  } else if (r < 75) {
    for (std::int32_t i = between(1, 20); i > 0; --i) {
      window_.scriptMouseMove(between(0, 700), between(0, 500));
      ++figures_.mouseEvents;
    }
  } else if (r < 78) {
    click(between(0, 639), between(0, 479), between(0, 639), between(0, 479));
  } else if (r == 78 && chance(0.05)) {
    key(platform::kKeyEscape);
  } else {
    key(anyKey());
  }
}

// Once the game time is over: back to the start menu by the shortest way, then Esc or Q.
void SoakRun::headForQuit() {
  switch (currentScreen) {
    case StartMenu:
      key(chance(0.5) ? static_cast<std::uint32_t>(platform::kKeyEscape) : 'Q');
      break;
    case Playing:
      key(gamePaused ? platform::kKeyF1 : platform::kKeyEscape);
      break;
    case Help:
      key(platform::kKeyEscape);
      break;
    case Setup:
      key('D');
      break;
    default:
      key(platform::kKeySpace);
      break;
  }
}

}  // namespace soak
