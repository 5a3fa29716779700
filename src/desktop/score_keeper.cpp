#include "desktop/score_keeper.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/program_name.h"
#include "screens/screen_flow.h"
#include "settings/atomic_file.h"
#include "settings/best_score.h"
#include "world/object_table.h"

ScoreKeeper::ScoreKeeper(std::string bestScoreFile) : file_(std::move(bestScoreFile)) {
  if (!file_.empty()) {
    settings::removeStaleTemporaries(file_);
    std::string report;
    best_ = settings::loadBestScore(file_, report);
    if (!report.empty()) {
      platform::printNotice(report);
    }
  }
}

std::optional<std::string> ScoreKeeper::watch() {
  const std::int32_t previous = std::exchange(lastScreen_, currentScreen);
  if (previous != Playing || currentScreen != StartMenu) {
    return std::nullopt;
  }
  // The play screen leaves the world as it was at the end until the next game starts.
  const std::int32_t score = playerRecord.getScore();
  if (score > best_) {
    best_ = score;
    std::string error;
    if (!file_.empty() && !settings::saveBestScore(file_, best_, error)) {
      platform::printNotice("the best score is not kept: " + error);
    }
  }
  return scoreNote(objectTable.levelCleared(), score, best_);
}

std::string scoreNote(bool levelCleared, std::int32_t score, std::int32_t best) {
  return std::string(levelCleared ? "LEVEL CLEARED" : "GAME OVER") + "  SCORE " +
         std::to_string(score) + "  BEST " + std::to_string(std::max(score, best));
}
