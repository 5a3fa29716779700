#include "screens/best_scores_screen.h"

#include <string>
#include <vector>

#include "platform/clock.h"
#include "screens/application_shell.h"
#include "screens/attract_loop.h"
#include "screens/picture_page.h"
#include "screens/score_board.h"
#include "screens/score_lines.h"
#include "screens/screen_flow.h"
#include "world/game_clock.h"

BestScoresView bestScoresView;
BestScoresNext bestScoresNext = BestScoresNext::Stay;

namespace {

constexpr const char* kPicture = "BestScores.bmp";
// Where "BestScores.bmp" leaves room for what the game writes: the rules' name between the two
// arrows, ten rows, the REPLAY box.
constexpr platform::Rect kRulesBox{64, 62, 576, 96};
constexpr std::int32_t kRulesBaseline = 93;
constexpr platform::Rect kPreviousArrow{0, 56, 64, 102};
constexpr platform::Rect kNextArrow{576, 56, 640, 102};
constexpr std::int32_t kRowsTop = 102;
constexpr std::int32_t kRowPitch = 31;
constexpr std::int32_t kRowLeft = 16;
constexpr std::int32_t kRowRight = 624;
constexpr std::int32_t kTextLeft = 24;
// The mark of a row that can be watched again, right of its text.
constexpr std::int32_t kReplayMarkLeft = 604;
constexpr std::int32_t kReplayMarkHeight = 16;
// Under the rows: the chosen game's level and day, and REPLAY at the right.
constexpr platform::Rect kDetailsBox{16, 418, 624, 454};
constexpr std::int32_t kDetailsBaseline = 450;
constexpr platform::Rect kReplayBox{460, 420, 622, 452};
constexpr std::int32_t kFrameThickness = 2;
constexpr std::uint32_t kWait = 100;
// In the attract loop the table stands as long as the credits do.
constexpr std::int32_t kAttractShowMs = 5000;

PicturePage page;

const std::vector<settings::ScoreEntry>& shownTable() {
  static const std::vector<settings::ScoreEntry> kNone;
  return scoreBoard != nullptr ? scoreBoard->scores().table(bestScoresView.rules) : kNone;
}

std::int32_t shownRows() {
  return static_cast<std::int32_t>(shownTable().size());
}

platform::Rect rowBox(std::int32_t row) {
  const std::int32_t top = kRowsTop + row * kRowPitch;
  return {kRowLeft, top, kRowRight, top + kRowPitch};
}

bool chosenCanReplay() {
  return scoreBoard != nullptr && bestScoresView.chosen < shownRows() &&
         scoreBoard->canReplay(bestScoresView.rules, bestScoresView.chosen);
}

// A small triangle pointing right: this row plays again.
void drawReplayMark(platform::Surface* target, const platform::Rect& row) {
  const std::int32_t top = row.top + (kRowPitch - kReplayMarkHeight) / 2;
  for (std::int32_t y = 0; y < kReplayMarkHeight; ++y) {
    const std::int32_t reach = y < kReplayMarkHeight / 2 ? y : kReplayMarkHeight - 1 - y;
    fillBox(target, {kReplayMarkLeft, top + y, kReplayMarkLeft + reach + 1, top + y + 1},
            kFrameColour);
  }
}

void drawTable(platform::Surface* target) {
  fillBox(target, kRulesBox, kInkColour);
  writeCentred(target, (kRulesBox.left + kRulesBox.right) / 2, kRulesBaseline,
               rulesTitle(bestScoresView.rules));
  const std::vector<std::string> lines = scoreLines(shownTable());
  if (lines.empty()) {
    writeCentred(target, platform::kScreenWidth / 2, rowBox(3).bottom - 1, "NO GAMES YET");
  }
  for (std::int32_t row = 0; row < static_cast<std::int32_t>(lines.size()); ++row) {
    const platform::Rect box = rowBox(row);
    if (row == bestScoresView.marked) {
      fillBox(target, box, kPlateColour);
    }
    if (row == bestScoresView.chosen) {
      frameBox(target, box, kFrameColour, kFrameThickness);
    }
    writeText(target, kTextLeft, box.bottom - 1, lines[static_cast<std::size_t>(row)]);
    if (scoreBoard->canReplay(bestScoresView.rules, row)) {
      drawReplayMark(target, box);
    }
  }
  fillBox(target, kDetailsBox, kInkColour);
  if (bestScoresView.chosen < shownRows()) {
    writeText(target, kTextLeft, kDetailsBaseline,
              gameDetails(shownTable()[static_cast<std::size_t>(bestScoresView.chosen)]));
  }
  if (chosenCanReplay()) {
    frameBox(target, kReplayBox, kFrameColour, kFrameThickness);
    writeCentred(target, (kReplayBox.left + kReplayBox.right) / 2, kDetailsBaseline - 2, "REPLAY");
  }
}

void turnTable(std::int32_t step) {
  const std::int32_t rules =
      (static_cast<std::int32_t>(bestScoresView.rules) + step + settings::kRulesCount) %
      settings::kRulesCount;
  bestScoresView = {static_cast<settings::Rules>(rules), 0, -1};
  repaintBestScores();
}

void choose(std::int32_t row) {
  if (row >= 0 && row < shownRows() && row != bestScoresView.chosen) {
    bestScoresView.chosen = row;
    repaintBestScores();
  }
}

// Watches the chosen row again when it can; otherwise the key or click goes back.
void replayOrBack() {
  bestScoresNext = chosenCanReplay() ? BestScoresNext::Replay : BestScoresNext::Back;
}

}  // namespace

void markEnteredGame(settings::Rules rules, std::int32_t place) {
  bestScoresView = {rules, place > 0 ? place - 1 : 0, place - 1};
}

void enterBestScores(ScreenState previous) {
  // From the start menu (or in the attract loop) the screen opens on the rules in force; after a
  // name entry or a replay it stands as it was set.
  if (previous == StartMenu || attractShowing()) {
    bestScoresView = {static_cast<settings::Rules>(playRules), 0, -1};
  }
  bestScoresNext = BestScoresNext::Stay;
  page.load(kPicture);
  if (bestScoresView.chosen >= shownRows()) {
    bestScoresView.chosen = 0;
  }
  repaintBestScores();
}

void repaintBestScores() {
  page.show(drawTable);
}

void tickBestScores() {
  // The loop takes every key and click itself; the table gives way to the next of its screens.
  if (attractShowing()) {
    platform::sleep(kWait);
    if (gameClock.intervalPassed(screenEnteredAt, kAttractShowMs)) {
      enterScreen(attractStepAfter(BestScoresScreen));
    }
    return;
  }
  if (bestScoresNext == BestScoresNext::Replay) {
    bestScoresNext = BestScoresNext::Stay;
    if (scoreBoard != nullptr && scoreBoard->replay(bestScoresView.rules, bestScoresView.chosen)) {
      return;
    }
    repaintBestScores();
  }
  if (bestScoresNext == BestScoresNext::Back) {
    enterScreen(StartMenu);
    return;
  }
  if (mainWindow != nullptr) {
    mainWindow->waitMessageFor(kWait);
  }
}

void bestScoresAction(Action action, bool repeat) {
  if (repeat || bestScoresNext != BestScoresNext::Stay || action == Action::None) {
    return;
  }
  switch (action) {
    case Action::Left:
      turnTable(-1);
      break;
    case Action::Right:
      turnTable(1);
      break;
    case Action::Up:
      choose(bestScoresView.chosen - 1);
      break;
    case Action::Down:
      choose(bestScoresView.chosen + 1);
      break;
    case Action::Select:
      replayOrBack();
      break;
    default:
      bestScoresNext = BestScoresNext::Back;
      break;
  }
}

void bestScoresClick(std::int32_t x, std::int32_t y) {
  if (bestScoresNext != BestScoresNext::Stay) {
    return;
  }
  if (contains(kPreviousArrow, x, y)) {
    turnTable(-1);
    return;
  }
  if (contains(kNextArrow, x, y)) {
    turnTable(1);
    return;
  }
  if (contains(kReplayBox, x, y)) {
    replayOrBack();
    return;
  }
  for (std::int32_t row = 0; row < shownRows(); ++row) {
    if (contains(rowBox(row), x, y)) {
      choose(row);
      replayOrBack();
      return;
    }
  }
  bestScoresNext = BestScoresNext::Back;
}
