/*
 * Sets up world state by lifetime: a new game sets level and record, then starts the level; the
 * program reset populates no level.
 */
#include "world/world_reset.h"

#include "state/game_state.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

void startLevelWorld() {
  objectTable.reset();
  populateLevel();
}

void startGameWorld() {
  level = kFirstLevel;
  playerRecord.reset();
  startLevelWorld();
}

void resetWorldForProgram(std::uint32_t seed) {
  objectTable.reset();
  gameClock = GameClock();
  randomSource.seed(seed);
  scrollView = ScrollView();
  playerRecord.reset();
}
