// The world's single instances with static lifetime, defined in one translation unit so that
// they are constructed in this order (the object table reads the clock, the random source is
// seeded here) and destroyed in the reverse order at exit. Each layer defines its own, so that
// no library needs a layer above it.
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

GameClock gameClock;
ObjectTable objectTable(kObjectTableSize);
ScrollView scrollView;
RandomSource randomSource;
PlayerRecord playerRecord;
