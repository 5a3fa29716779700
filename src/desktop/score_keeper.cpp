#include "desktop/score_keeper.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "platform/program_name.h"
#include "screens/game_recorder.h"
#include "settings/atomic_file.h"
#include "settings/best_score.h"
#include "state/game_state.h"
#include "world/object_table.h"

namespace {

// What the old best score tells of the game it came from: a classic game is one level of fifty
// raiders at 3 points, so never more than 150; an extended level is worth 160 with its bonus.
constexpr std::int32_t kClassicScoreMax = 150;
constexpr std::int32_t kExtendedLevelScore = 160;

void report(const std::string& line) {
  if (!line.empty()) {
    platform::printNotice(line);
  }
}

}  // namespace

ScoreKeeper::ScoreKeeper(Files files, std::string loginName, Clock now)
    : files_(std::move(files)), name_(settings::tableName(loginName)), now_(std::move(now)) {
  if (files_.table.empty()) {
    return;
  }
  settings::removeStaleTemporaries(files_.table);
  std::string problem;
  const settings::TableRead read = settings::loadBestScores(files_.table, scores_, problem);
  report(problem);
  keepAsideFirst_ = read == settings::TableRead::Damaged;
  if (read == settings::TableRead::Missing && !files_.oldBestScore.empty()) {
    moveOldBestScore();
  }
}

void ScoreKeeper::moveOldBestScore() {
  std::string problem;
  const std::int32_t old = settings::loadBestScore(files_.oldBestScore, problem);
  report(problem);
  if (old <= 0) {
    return;
  }
  struct stat status {};
  const std::time_t written =
      ::stat(files_.oldBestScore.c_str(), &status) == 0 ? status.st_mtime : now_();
  const bool extended = old > kClassicScoreMax;
  scores_.enter(extended ? settings::Rules::Extended : settings::Rules::Classic,
                {old, extended ? old / kExtendedLevelScore + 1 : kFirstLevel,
                 settings::dayOf(written), name_});
  std::string error;
  if (!settings::saveBestScores(files_.table, scores_, error)) {
    // The old file stays until the table holds its score on the disk.
    report("the best scores are not kept: " + error);
    return;
  }
  std::remove(files_.oldBestScore.c_str());
}

void ScoreKeeper::save() {
  if (files_.table.empty()) {
    return;
  }
  std::string error;
  std::string keptAs;
  // A damaged table is not lost with the first game: it stays beside the new one.
  if (keepAsideFirst_ && !settings::keepAside(files_.table, keptAs, error)) {
    report("the best scores are not kept: " + error);
    return;
  }
  keepAsideFirst_ = false;
  if (!settings::saveBestScores(files_.table, scores_, error)) {
    report("the best scores are not kept: " + error);
  }
}

std::optional<GameEnd> ScoreKeeper::watch() {
  const ScreenState previous = std::exchange(lastScreen_, currentScreen);
  // A replayed game is watched, not played: it enters no table.
  if (previous != Playing || currentScreen != StartMenu || lastGameReplayed()) {
    return std::nullopt;
  }
  // The play screen leaves the world and the level as they were at the end until the next game
  // starts.
  GameEnd end;
  end.levelCleared = objectTable.levelCleared();
  end.rules = extendedPlay != 0 ? settings::Rules::Extended : settings::Rules::Classic;
  end.score = playerRecord.getScore();
  end.place = scores_.enter(end.rules, {end.score, level, settings::dayOf(now_()), name_});
  end.best = scores_.table(end.rules).front().score;
  if (end.place > 0) {
    save();
  }
  return end;
}

std::string placeName(std::int32_t place) {
  const std::int32_t lastTwo = place % 100;
  const char* suffix = "TH";
  if (lastTwo < 11 || lastTwo > 13) {
    switch (place % 10) {
      case 1:
        suffix = "ST";
        break;
      case 2:
        suffix = "ND";
        break;
      case 3:
        suffix = "RD";
        break;
      default:
        break;
    }
  }
  return std::to_string(place) + suffix;
}

std::string scoreNote(const GameEnd& end) {
  const std::string tail =
      end.place > 0 ? placeName(end.place) + " PLACE" : "BEST " + std::to_string(end.best);
  const std::string score = std::to_string(end.score);
  const std::string longHeading = end.levelCleared ? "LEVEL CLEARED" : "GAME OVER";
  const std::string shortHeading = end.levelCleared ? "CLEARED" : "GAME OVER";
  const std::string forms[] = {
      longHeading + "  SCORE " + score + "  " + tail,
      shortHeading + "  SCORE " + score + "  " + tail,
      shortHeading + "  " + score + "  " + tail,
  };
  for (const std::string& form : forms) {
    if (form.size() <= kNoteColumnsMax) {
      return form;
    }
  }
  return forms[2];
}
