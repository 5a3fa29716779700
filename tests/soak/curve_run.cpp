/*
 * Plays seeded games of extended play through the shell's own main loop, on a fake clock and a
 * headless window, and sums them up in one line of figures. runCurve builds a CurveRun, which
 * installs an idle handler and enters WinMain; from then on onIdle drives the program until Esc on
 * the start menu lets WinMain return. An idle pass either gives input or moves the clock on, while
 * noteScreen marks where games start and end and play steers by huntOrders. The game's state is
 * global, so runs must follow one another, not overlap.
 */
#include "tests/soak/curve_run.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/clock.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"
#include "platform/virtual_key.h"
#include "screens/application_shell.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "tests/soak/autopilot.h"
#include "world/object_table.h"
#include "world/random_source.h"

namespace soak {
namespace {

constexpr std::uint32_t kReactionLagMs = 300;
constexpr double kHunterActs = 0.6;
// The perfect player trusts its sight and dodges only what is near.
constexpr std::int32_t kPerfectThreatDistance = 80;

class CurveRun {
 public:
  explicit CurveRun(const CurveSettings& settings)
      : settings_(settings),
        random_(settings.seed),
        clock_(settings.seed * 7919u),
        eyes_(settings.player == CurvePlayer::Lagged ? kReactionLagMs : 0) {}

  std::vector<CurveGame> run() {
    display_.setHistoryLimit(1);
    window_.setIdleHandler([this](platform::HeadlessWindow&) { onIdle(); });
    randomSource.seed(settings_.seed);
    // The rules and the difficulty are globals that outlast the run, so they are saved before the
    // choices below and put back once WinMain returns.
    const RulesId rules = playRules;
    const Difficulty difficulty = chosenDifficulty;
    chooseDifficulty(settings_.difficulty);
    chooseExtended(true);
    WinMain(window_);
    playRules = rules;
    chosenDifficulty = difficulty;
    return games_;
  }

 private:
  void press(platform::VirtualKey key) {
    window_.scriptKeyPress(key);
    inputGiven_ = true;
  }

  void onIdle() {
    // The shell ticks only on a pass that finds no message, so input is followed by a tick.
    if (inputGiven_) {
      // This pass gives no input, so the tick comes now. A pressed key thus takes two passes but
      // moves the clock by one frame, the same as a pass without a key.
      inputGiven_ = false;
      advanceFrame();
      return;
    }
    // Comes before the switch so that a game just ended is already counted: with games at 1, the
    // first start menu finds 0 and presses N, the next finds 1 and presses Esc.
    noteScreen();
    switch (currentScreen) {
      case StartMenu:
        press(static_cast<std::int32_t>(games_.size()) < settings_.games ? 'N'
                                                                         : platform::kKeyEscape);
        break;
      case Playing:
        play();
        break;
      case Setup:
      case Help:
        press(platform::kKeyEscape);
        break;
      default:
        press(platform::kKeySpace);
        break;
    }
    if (!inputGiven_) {
      advanceFrame();
    }
  }

  // The clock stands still outside play, so menus and pictures add nothing to a game's time.
  void advanceFrame() {
    if (currentScreen == Playing) {
      clock_.advance(settings_.frameMs);
    }
  }

  void noteScreen() {
    if (seenScreen_ == StartMenu && currentScreen == Playing) {
      gameStartedAt_ = clock_.now();
      // Otherwise the lagged player would begin by acting on sights of the game before.
      eyes_.forget();
    }
    if (seenScreen_ == Playing && currentScreen == StartMenu) {
      CurveGame game;
      game.levelReached = level;
      game.gameOver = playerRecord.getShips() < 0;
      game.score = playerRecord.getScore();
      game.gameTimeMs = clock_.now() - gameStartedAt_;
      games_.push_back(game);
    }
    seenScreen_ = currentScreen;
  }

  void play() {
    // The unsigned difference stays right if the clock wraps. The default limit of 2,400,000 ms is
    // 150,000 frames of 16 ms.
    if (clock_.now() - gameStartedAt_ > settings_.longestGameMs ||
        (settings_.stopAtLevel > 0 && level >= settings_.stopAtLevel)) {
      press(platform::kKeyEscape);
      return;
    }
    // Noted before the hunter may skip the frame, so the history has no gaps. With a lag of 0 only
    // the present is kept; with 300 ms and 16 ms frames the sight settles at 304 ms old.
    const WorldSight& seen = eyes_.see(clock_.now(), lookAtWorld());
    if (settings_.player == CurvePlayer::Hunter &&
        std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= kHunterActs) {
      return;
    }
    const ShipOrders orders = huntOrders(
        seen, settings_.player == CurvePlayer::Perfect ? kPerfectThreatDistance : kThreatDistance);
    const GameObject* ship = objectTable.objectAt(objectTable.getPlayerSlot());
    // Orders may rest on an old sight in which the ship still flew, so the slot is checked again
    // before its speed is read.
    if (!orders.given || ship == nullptr || ship->kind != KindPlayer) {
      return;
    }
    // The ship's own speed is known at once: the player knows the keys it pressed.
    pressOrderKeys(ship->vx, ship->vy, orders, [this](platform::VirtualKey key) { press(key); });
  }

  CurveSettings settings_;
  // Decides only which frames the hunter skips; the world's chances come from randomSource.
  std::mt19937 random_;
  platform::FakeClock clock_;
  platform::HeadlessDisplay display_;
  platform::HeadlessWindow window_;
  LaggedEyes eyes_;
  std::vector<CurveGame> games_;
  std::int32_t seenScreen_ = -1;
  std::uint32_t gameStartedAt_ = 0;
  bool inputGiven_ = false;
};

}  // namespace

const char* curvePlayerName(CurvePlayer player) {
  switch (player) {
    case CurvePlayer::Hunter:
      return "hunter";
    case CurvePlayer::Lagged:
      return "lagged";
    case CurvePlayer::Perfect:
      return "perfect";
  }
  return "?";
}

std::vector<CurveGame> runCurve(const CurveSettings& settings) {
  CurveRun run(settings);
  return run.run();
}

std::string curveSummary(CurvePlayer player, const std::vector<CurveGame>& games) {
  std::vector<std::int32_t> levels;
  std::int32_t pastThree = 0;
  std::int32_t over = 0;
  double minutes = 0;
  for (const CurveGame& game : games) {
    levels.push_back(game.levelReached);
    pastThree += game.levelReached > 3 ? 1 : 0;
    over += game.gameOver ? 1 : 0;
    minutes += game.gameTimeMs / 60000.0;
  }
  // Sorting puts the extremes at the ends and the median at count / 2, the upper of the middle
  // two: levels 2, 3, 5, 7 give 5.
  std::sort(levels.begin(), levels.end());
  std::string text = curvePlayerName(player);
  char line[256];
  const auto count = static_cast<std::int32_t>(levels.size());
  std::snprintf(line, sizeof line,
                ": %d games, %d cleared levels 1 to 3, %d ended by game over, levels reached "
                "min %d median %d max %d, %.1f min per game; levels:",
                count, pastThree, over, count > 0 ? levels.front() : 0,
                count > 0 ? levels[static_cast<std::size_t>(count / 2)] : 0,
                count > 0 ? levels.back() : 0, count > 0 ? minutes / count : 0.0);
  text += line;
  for (const std::int32_t reached : levels) {
    // Appended piece by piece: g++ -O3 misreads a prepended temporary as overlapping copies.
    text.append(" ").append(std::to_string(reached));
  }
  return text;
}

}  // namespace soak
