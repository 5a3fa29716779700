#include "desktop/score_keeper.h"

#include <algorithm>
#include <utility>

#include "platform/program_name.h"
#include "screens/game_recorder.h"
#include "state/game_state.h"
#include "world/object_table.h"

namespace {

void report(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    platform::printNotice(line);
  }
}

settings::Rules rulesInForce() {
  return static_cast<settings::Rules>(playRules);
}

}  // namespace

ScoreKeeper::ScoreKeeper(Files files, std::string loginName, Clock now)
    : name_(settings::tableName(loginName)), now_(std::move(now)), store_(std::move(files)) {
  std::vector<std::string> found;
  store_.open(name_, now_(), found);
  report(found);
}

GameEnd ScoreKeeper::gameJustEnded() const {
  GameEnd end;
  end.levelCleared = objectTable.levelCleared();
  end.endedByPlayer = !end.levelCleared && playerRecord.getShips() >= 0;
  end.rules = rulesInForce();
  end.score = playerRecord.getScore();
  const auto& table = store_.scores().table(end.rules);
  end.best = table.empty() ? end.score : std::max(end.score, table.front().score);
  return end;
}

std::optional<GameEnd> ScoreKeeper::watch() {
  const ScreenState previous = std::exchange(lastScreen_, currentScreen);
  // A replayed game is watched, not played: it enters no table.
  if (previous != Playing || currentScreen != StartMenu || lastGameReplayed()) {
    return std::nullopt;
  }
  return enterGame(name_, {});
}

std::int32_t ScoreKeeper::placeFor(settings::Rules rules, std::int32_t score) {
  if (score <= 0) {
    return 0;
  }
  store_.refresh();
  return store_.scores().placeFor(rules, score);
}

GameEnd ScoreKeeper::enterGame(const std::string& name, std::string_view recording) {
  GameEnd end = gameJustEnded();
  // A game of no points is no game to remember.
  if (end.score <= 0) {
    return end;
  }
  std::vector<std::string> found;
  end.place = store_.enter(
      end.rules, {end.score, level, settings::dayOf(now_()), settings::tableName(name), {}},
      recording, found);
  report(found);
  end.best = store_.scores().table(end.rules).empty()
                 ? end.score
                 : store_.scores().table(end.rules).front().score;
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
  const std::string ended = end.endedByPlayer ? "GAME ENDED" : "GAME OVER";
  const std::string longHeading = end.levelCleared ? "LEVEL CLEARED" : ended;
  const std::string shortHeading = end.levelCleared ? "CLEARED" : ended;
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
