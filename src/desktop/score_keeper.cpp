/*
 * Links the running game to the stored score tables. watch() compares the screen with the one it
 * saw last and reports a game that has just ended; the caller can then ask for its place and enter
 * it under a name, with its recording if a source was set. Rows of a table can be replayed through
 * the replayer given. The facts of an ended game are read from the live game state, so they must
 * be taken before another game changes it. Problems the store finds are printed as notices.
 */
#include "desktop/score_keeper.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/program_name.h"
#include "screens/game_recorder.h"
#include "screens/score_lines.h"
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
  // The clock is called through the member, as the parameter has already been moved from.
  store_.open(name_, now_(), found);
  report(found);
}

GameEnd ScoreKeeper::gameJustEnded() const {
  GameEnd end;
  end.levelCleared = objectTable.levelCleared();
  // Ships run below zero when a game is lost; with none of them below zero and the level not
  // cleared, the player must have left the game.
  end.endedByPlayer = !end.levelCleared && playerRecord.getShips() >= 0;
  end.rules = rulesInForce();
  end.score = playerRecord.getScore();
  const auto& table = store_.scores().table(end.rules);
  // The game is not in the table yet, so its own score competes with the top row: 900 against a
  // best of 800 gives 900, while 500 gives 800.
  end.best = table.empty() ? end.score : std::max(end.score, table.front().score);
  return end;
}

void ScoreKeeper::setRecordings(RecordingSource source, Replayer replayer) {
  recording_ = std::move(source);
  replayer_ = std::move(replayer);
}

std::optional<GameEnd> ScoreKeeper::watch() {
  // The screen is remembered on every call, whatever the result, so one ending is reported once.
  // Only a direct step from play to the start menu between two calls counts.
  const ScreenState previous = std::exchange(lastScreen_, currentScreen);
  // A replayed game is watched, not played: it enters no table.
  if (previous != Playing || currentScreen != StartMenu || lastGameReplayed()) {
    return std::nullopt;
  }
  return gameJustEnded();
}

// A score of zero or less gets place 0 without a look at the store. Otherwise the store is
// refreshed first, so the place is reckoned against what it holds then.
std::int32_t ScoreKeeper::placeFor(settings::Rules rules, std::int32_t score) {
  if (score <= 0) {
    return 0;
  }
  store_.refresh();
  return store_.scores().placeFor(rules, score);
}

std::int32_t ScoreKeeper::enterGame(const std::string& name) {
  return enter(name, recording_ ? recording_() : std::string()).place;
}

// Rows count from 0, and one outside the table gives null. The pointer leads into the store's own
// table, so use it at once and do not keep it.
const settings::ScoreEntry* ScoreKeeper::rowOf(settings::Rules rules, std::int32_t row) const {
  const auto& table = store_.scores().table(rules);
  return row >= 0 && row < static_cast<std::int32_t>(table.size())
             ? &table[static_cast<std::size_t>(row)]
             : nullptr;
}

bool ScoreKeeper::canReplay(settings::Rules rules, std::int32_t row) const {
  const settings::ScoreEntry* entry = rowOf(rules, row);
  if (!replayer_ || entry == nullptr) {
    return false;
  }
  const std::string path = store_.recordingPath(*entry);
  struct stat status {};
  // This only asks whether a regular file is there; whether it can be read and played shows in
  // replay().
  return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool ScoreKeeper::replay(settings::Rules rules, std::int32_t row) {
  const settings::ScoreEntry* entry = rowOf(rules, row);
  if (!replayer_ || entry == nullptr) {
    return false;
  }
  std::string bytes;
  std::string problem;
  // A file that cannot be read is reported and left where it is; only one that was read and then
  // refused by the replayer is put aside below.
  if (!store_.readRecording(*entry, bytes, problem)) {
    platform::printNotice(problem);
    return false;
  }
  if (replayer_(bytes, problem)) {
    return true;
  }
  platform::printNotice(store_.recordingPath(*entry) + ": " + problem);
  // A recording that does not play is kept aside like a damaged table, and not offered again.
  std::vector<std::string> found;
  store_.keepRecordingAside(*entry, found);
  report(found);
  return false;
}

GameEnd ScoreKeeper::enter(const std::string& name, std::string_view recording) {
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
  // The best is taken again from the table after the entry, replacing the figure reckoned before
  // it.
  end.best = store_.scores().table(end.rules).empty()
                 ? end.score
                 : store_.scores().table(end.rules).front().score;
  return end;
}

// Tries the wordings from longest to shortest and takes the first that fits the columns. A cleared
// level with 1200 points and a best of 5000 makes notes of 36, 30 and 24 characters. The last is
// returned even when it is too long.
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
