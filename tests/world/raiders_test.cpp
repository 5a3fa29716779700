// Extended play's raiders, their waves, the panic bomb and the power-ups, on the fake clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "state/game_state.h"
#include "tests/world/world_fixture.h"
#include "world/enemy_ship.h"
#include "world/raider_waves.h"

namespace {

using worldtest::WorldTest;

constexpr std::uint32_t kFrameMs = 16;

class RaidersTest : public WorldTest {
 protected:
  RaidersTest() {
    chooseExtended(true);
    level = 1;
    objectTable.reset();
    playerRecord.reset();
  }

  // The player's ship in slot 0, parked: no speed at all.
  void parkShip(std::int32_t x, std::int32_t y) {
    ASSERT_EQ(objectTable.spawn(KindPlayer, x, y, 0, 0), 0);
    objectTable.setPlayerSlot(0);
  }
  GameObject& ship() const { return *objectTable.objectAt(0); }

  EnemyShip& raider(ObjectKind kind, std::int32_t x, std::int32_t y) {
    const std::int32_t slot = objectTable.spawn(kind, x, y, 0, 0);
    EXPECT_GE(slot, 0);
    return *dynamic_cast<EnemyShip*>(objectTable.objectAt(slot));
  }

  void frame() {
    advance(kFrameMs);
    objectTable.updateAndDraw(nullptr);
  }
  // Frames until the test holds or the time is out; the game time it took.
  template <typename Test>
  std::int32_t playUntil(std::int32_t mostMs, Test holds) {
    const std::int32_t from = gameClock.elapsed();
    while (!holds() && gameClock.elapsed() - from < mostMs) {
      frame();
    }
    return gameClock.elapsed() - from;
  }

  static std::int32_t countOf(ObjectKind kind) {
    std::int32_t count = 0;
    for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
      const GameObject* object = objectTable.objectAt(slot);
      count += object != nullptr && object->kind == kind ? 1 : 0;
    }
    return count;
  }
};

// No edge is safe: a ship parked under the status line, at the foot of the sky or anywhere
// else is found by a hunter from the far side of the world within a minute.
TEST_F(RaidersTest, AHunterFindsAShipParkedAtAnyEdgeWithinAMinute) {
  const struct {
    const char* where;
    std::int32_t x, y;
  } places[] = {{"top edge", 300, kTopRow},
                {"bottom edge", 300, kScreenHeight - 1},
                {"top at the world's seam", 1270, kTopRow}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.where);
    objectTable.reset();
    playerRecord.reset();
    parkShip(place.x, place.y);
    EnemyShip& hunter = raider(KindHunter, place.x + kWorldWidth / 2, 300);
    hunter.huntFrom = 0;
    const std::int32_t took = playUntil(60000, [] { return playerRecord.getShields() < 3; });
    EXPECT_LT(took, 60000);
    EXPECT_EQ(ship().x, place.x) << "the ship stayed parked";
    // The ram leaves the hunter flying: it comes round again and takes the next shield.
    EXPECT_EQ(hunter.kind, KindHunter);
    const std::int32_t again = playUntil(60000, [] { return playerRecord.getShields() < 2; });
    EXPECT_LT(again, 60000);
  }
}

// Until its time comes a hunter flies with the fleet; then it turns on the ship, the short way
// round the world.
TEST_F(RaidersTest, AHunterCruisesUntilItsTimeThenTurnsOnTheShipTheShortWay) {
  parkShip(600, 300);
  EnemyShip& behind = raider(KindHunter, 400, 300);  // left of the ship
  EnemyShip& ahead = raider(KindHunter, 900, 100);   // right of it and above
  behind.huntFrom = 5000;
  ahead.huntFrom = 0;
  playUntil(1000, [] { return false; });
  EXPECT_LT(behind.vx, 0) << "still cruising left with the fleet";
  EXPECT_LT(ahead.vx, 0);
  EXPECT_GT(ahead.vy, 0) << "diving to the ship's height";
  playUntil(5000, [] { return false; });
  EXPECT_GT(behind.vx, 0) << "hunting: to the right, towards the ship";
}

TEST_F(RaidersTest, ABomberDropsSlowBombsOnAShipBelowItThatNoShotStops) {
  parkShip(500, 420);
  EnemyShip& bomber = raider(KindBomber, 520, 120);
  bomber.dropInterval = 0;
  playUntil(2000, [] { return countOf(KindBomb) > 0; });
  ASSERT_EQ(countOf(KindBomb), 1);
  std::int32_t bombSlot = -1;
  for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
    if (objectTable.objectAt(slot) != nullptr && objectTable.objectAt(slot)->kind == KindBomb) {
      bombSlot = slot;
    }
  }
  GameObject& bomb = *objectTable.objectAt(bombSlot);
  EXPECT_GT(bomb.vy, 0);
  EXPECT_LE(bomb.vy, 2) << "slow: a ship can get out from under it";
  EXPECT_FALSE(bomb.hittable);

  // A shot through it, clear of the bomber, leaves it falling.
  playUntil(1500, [] { return false; });
  const std::int32_t shot = objectTable.spawn(KindLaser, bomb.x, bomb.y, 0, 0);
  frame();
  EXPECT_EQ(objectTable.objectAt(bombSlot), &bomb);
  EXPECT_NE(objectTable.objectAt(shot), nullptr);
  objectTable.remove(shot);

  // The ship below it takes a shield when the bomb comes down on it.
  bomber.frozen = true;
  bomber.x = 100;  // out of the way, so that only the bomb can reach the ship
  advance(3000);   // past the new ship's protection
  const std::int32_t took = playUntil(20000, [] { return playerRecord.getShields() < 3; });
  EXPECT_LT(took, 20000);
  EXPECT_EQ(countOf(KindBomb), 0) << "used up on the ship";
}

TEST_F(RaidersTest, ABomberFarAcrossDropsNothing) {
  parkShip(500, 420);
  EnemyShip& bomber = raider(KindBomber, 1100, 120);
  bomber.dropInterval = 0;
  playUntil(3000, [] { return false; });
  EXPECT_EQ(countOf(KindBomb), 0);
}

TEST_F(RaidersTest, AShotSplitterBurstsIntoFastSplintersThatDartAtTheShip) {
  parkShip(200, 300);
  const std::int32_t slot = objectTable.spawn(KindSplitter, 600, 300, 0, 0);
  objectTable.transform(slot);
  EXPECT_EQ(objectTable.objectAt(slot)->kind, KindEnemyExplosion);
  EXPECT_EQ(countOf(KindSplinter), raiderWaveFor(1).splinters);
  playUntil(300, [] { return false; });
  for (std::int32_t i = 0; i < objectTable.getCapacity(); ++i) {
    const GameObject* object = objectTable.objectAt(i);
    if (object != nullptr && object->kind == KindSplinter) {
      EXPECT_EQ(object->vx, -(raiderWaveFor(1).huntSpeed + 1)) << "faster than a hunter";
    }
  }
}

TEST_F(RaidersTest, ASplitterZigzagsFarFromTheShipAndDashesAtItHeadOn) {
  parkShip(100, 300);
  EnemyShip& splitter = raider(KindSplitter, 800, 300);
  std::set<std::int32_t> climbs;
  for (std::int32_t i = 0; i < 300; ++i) {
    splitter.x = 800;  // held far away
    frame();
    climbs.insert(splitter.vy);
  }
  EXPECT_TRUE(climbs.count(2) == 1 && climbs.count(-2) == 1) << "up and down by turns";
  splitter.x = 250;  // head on, within its reach
  playUntil(300, [] { return false; });
  EXPECT_EQ(splitter.vx, -3);
}

TEST_F(RaidersTest, TheBossTakesItsHitsFlashingHoldsAheadAndScoresOnItsEnd) {
  parkShip(300, 300);
  const std::int32_t slot = objectTable.spawn(KindBoss, 900, 300, 0, 0);
  GameObject* boss = objectTable.objectAt(slot);
  boss->hitsLeft = 3;
  playUntil(8000, [] { return false; });
  const auto* pilot = dynamic_cast<EnemyShip*>(boss);
  EXPECT_NEAR(pilot->playerOffsetX, 260, 60) << "ahead of the ship, in its sights";
  objectTable.transform(slot);
  objectTable.transform(slot);
  EXPECT_EQ(objectTable.objectAt(slot), boss) << "two hits taken";
  EXPECT_EQ(boss->hitsLeft, 1);
  draws_.clear();
  objectTable.updateAndDraw(nullptr);
  EXPECT_FALSE(drawsOf(KindBossHit).empty()) << "the hit flashes";
  objectTable.transform(slot);
  EXPECT_EQ(objectTable.objectAt(slot)->kind, KindBossExplosion);
  const std::int32_t before = playerRecord.getScore();
  objectTable.transform(slot);  // its explosion ends
  EXPECT_EQ(objectTable.objectAt(slot), nullptr);
  EXPECT_EQ(playerRecord.getScore() - before, 100);
}

// The panic bomb takes every raider on the screen and nothing else: not those off it, not the
// bombs, wrecks or power-ups on it, and not the ship.
TEST_F(RaidersTest, ThePanicBombClearsTheRaidersOnTheScreenAndNothingElse) {
  parkShip(300, 300);
  scrollView.follow(300);
  const std::int32_t bombsBefore = playerRecord.getBombs();
  ASSERT_GT(bombsBefore, 0);
  std::set<std::int32_t> onScreen;
  for (const ObjectKind kind : {KindEnemy, KindHunter, KindBomber, KindSplitter, KindSplinter}) {
    onScreen.insert(objectTable.spawn(kind, 450, 200, 0, 0));
  }
  const std::int32_t offScreen = objectTable.spawn(KindHunter, 300 + kWorldWidth / 2, 200, 0, 0);
  const std::int32_t bomb = objectTable.spawn(KindBomb, 400, 200, 0, 0);
  const std::int32_t wreck = objectTable.spawn(KindEnemyWreck, 420, 200, 0, 0);
  const std::int32_t powerUp = objectTable.spawn(KindShieldPowerUp, 440, 100, 0, 0);

  EXPECT_TRUE(objectTable.dropPanicBomb());
  for (const std::int32_t slot : onScreen) {
    const GameObject* object = objectTable.objectAt(slot);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->kind, KindEnemyExplosion) << slot;
  }
  EXPECT_EQ(objectTable.objectAt(offScreen)->kind, KindHunter);
  EXPECT_EQ(objectTable.objectAt(bomb)->kind, KindBomb);
  EXPECT_EQ(objectTable.objectAt(wreck)->kind, KindEnemyWreck);
  EXPECT_EQ(objectTable.objectAt(powerUp)->kind, KindShieldPowerUp);
  EXPECT_EQ(ship().kind, KindPlayer);
  EXPECT_EQ(countOf(KindSplinter), 0) << "the splitter's splinters went with it";
  EXPECT_EQ(countOf(KindPanicFlash), 1);
  EXPECT_EQ(playerRecord.getBombs(), bombsBefore - 1);

  while (playerRecord.getBombs() > 0) {
    objectTable.dropPanicBomb();
  }
  EXPECT_FALSE(objectTable.dropPanicBomb()) << "none left";
  EXPECT_EQ(objectTable.objectAt(offScreen)->kind, KindHunter);
}

TEST_F(RaidersTest, TheClassicGameHasNoPanicBombAndNoPowerUps) {
  chooseExtended(false);
  playerRecord.reset();
  parkShip(300, 300);
  const std::int32_t enemy = objectTable.spawn(KindEnemy, 400, 200, 0, 0);
  EXPECT_FALSE(objectTable.dropPanicBomb());
  EXPECT_EQ(objectTable.objectAt(enemy)->kind, KindEnemy);
  for (std::int32_t i = 0; i < 40; ++i) {
    const std::int32_t slot = objectTable.spawn(KindEnemy, 900, 200, 0, 0);
    objectTable.transform(slot);
    objectTable.remove(slot);
  }
  for (const ObjectKind kind : {KindShieldPowerUp, KindRapidFirePowerUp, KindBombPowerUp}) {
    EXPECT_EQ(countOf(kind), 0);
  }
}

TEST_F(RaidersTest, SomeWrecksLeaveAPowerUpInTurn) {
  parkShip(300, 300);
  std::vector<ObjectKind> left;
  for (std::int32_t i = 0; i < 3 * rules().powerUpEvery; ++i) {
    const std::int32_t slot = objectTable.spawn(KindEnemy, 900, 200, 0, 0);
    objectTable.transform(slot);
    objectTable.remove(slot);
    for (std::int32_t s = 0; s < objectTable.getCapacity(); ++s) {
      if (GameObject* object = objectTable.objectAt(s);
          object != nullptr && isPowerUp(object->kind)) {
        left.push_back(object->kind);
        objectTable.remove(s);
      }
    }
  }
  EXPECT_EQ(left,
            (std::vector<ObjectKind>{KindRapidFirePowerUp, KindBombPowerUp, KindShieldPowerUp}));
}

// Flying through a power-up takes it: a shield back, a while of fire twice as fast, a bomb. One
// not met burns out and gives nothing.
TEST_F(RaidersTest, APowerUpIsCaughtByFlyingThroughItAndMissedOtherwise) {
  parkShip(300, 300);
  playerRecord.shieldHit();
  ASSERT_EQ(playerRecord.getShields(), 2);
  const std::int32_t bombs = playerRecord.getBombs();

  objectTable.spawn(KindShieldPowerUp, 300, 300, 0, 0);
  objectTable.spawn(KindBombPowerUp, 300, 300, 0, 0);
  objectTable.spawn(KindRapidFirePowerUp, 300, 300, 0, 0);
  const std::int32_t missed = objectTable.spawn(KindShieldPowerUp, 900, 100, 0, 0);
  frame();
  EXPECT_EQ(playerRecord.getShields(), 3);
  EXPECT_EQ(playerRecord.getBombs(), bombs + 1);
  EXPECT_TRUE(objectTable.rapidFire());
  EXPECT_EQ(objectTable.objectAt(missed)->kind, KindShieldPowerUp);

  // Rapid fire: a shot every 100 ms in place of every 200.
  std::int32_t shots = 0;
  for (std::int32_t t = 0; t < 1000; t += kFrameMs) {
    const std::int32_t before = countOf(KindLaser);
    objectTable.fire();
    shots += countOf(KindLaser) - before;
    frame();
  }
  EXPECT_GE(shots, 8);

  playerRecord.shieldHit();
  playUntil(12000, [missed] { return objectTable.objectAt(missed) == nullptr; });
  EXPECT_EQ(objectTable.objectAt(missed), nullptr) << "burnt out";
  EXPECT_EQ(playerRecord.getShields(), 2) << "a missed power-up gives nothing";
  EXPECT_FALSE(objectTable.rapidFire()) << "the burst is over";
}

// Held fire shoots on the mark: five shots a second at any frame length, not a shot a frame
// after each 200 ms.
TEST_F(RaidersTest, HeldFireShootsFiveTimesASecondWhateverTheFrames) {
  parkShip(300, 300);
  for (const std::uint32_t frameMs : {16u, 17u, 33u}) {
    SCOPED_TRACE(frameMs);
    std::int32_t shots = 0;
    for (std::uint32_t t = 0; t < 10000; t += frameMs) {
      const std::int32_t before = countOf(KindLaser);
      objectTable.fireHeld();
      shots += countOf(KindLaser) - before;
      advance(frameMs);
      objectTable.updateAndDraw(nullptr);
    }
    EXPECT_NEAR(shots, 50, 1);
    advance(1000);  // let go
  }
}

// The waves: wave 1 the classic fleet's fifty with hunters among them, a new kind every few
// waves, the boss's wave at 10, each wave unlike the one before, every wave within the world.
TEST(RaiderWaves, TheTableBringsANewKindEveryFewWavesAndTheBossAtTen) {
  const RaiderWave& first = raiderWaveFor(1);
  EXPECT_EQ(first.classic + first.hunters + first.bombers + first.splitters, 50);
  EXPECT_GT(first.hunters, 0) << "no safe spot from wave 1";
  std::int32_t bombersFrom = 0;
  std::int32_t splittersFrom = 0;
  for (std::int32_t wave = 1; wave <= static_cast<std::int32_t>(kRaiderWaves.size()); ++wave) {
    const RaiderWave& row = raiderWaveFor(wave);
    bombersFrom = bombersFrom == 0 && row.bombers > 0 ? wave : bombersFrom;
    splittersFrom = splittersFrom == 0 && row.splitters > 0 ? wave : splittersFrom;
    EXPECT_EQ(row.boss, wave == kBossLevel) << wave;
    EXPECT_GT(row.hunters, 0) << wave;
    const std::int32_t raiders = row.classic + row.hunters + row.bombers + row.splitters;
    // At HARD's numbers, with the foreground, the ship and room for shots and splinters.
    EXPECT_LE(raiders * rulesRow(RulesId::ExtendedHard).wavePercent / 100 + 3 + 20,
              kObjectTableSize)
        << wave;
    if (wave > 1) {
      const RaiderWave& before = raiderWaveFor(wave - 1);
      EXPECT_FALSE(row.classic == before.classic && row.hunters == before.hunters &&
                   row.bombers == before.bombers && row.splitters == before.splitters)
          << wave;
    }
  }
  EXPECT_GT(bombersFrom, 1);
  EXPECT_GT(splittersFrom, bombersFrom);
  EXPECT_LE(splittersFrom - bombersFrom, 3);
  EXPECT_EQ(&raiderWaveFor(1000), &kRaiderWaves.back()) << "endless waves after the table";
}

TEST_F(RaidersTest, AnExtendedLevelIsPopulatedFromItsWaveRow) {
  const struct {
    RulesId rules;
    std::int32_t wave;
  } cases[] = {{RulesId::Extended, 1},
               {RulesId::Extended, 5},
               {RulesId::ExtendedEasy, 3},
               {RulesId::ExtendedHard, 7},
               {RulesId::Extended, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << rulesRow(c.rules).name << " wave " << c.wave);
    playRules = c.rules;
    level = c.wave;
    objectTable.reset();
    populateLevel();
    const RaiderWave& row = raiderWaveFor(c.wave);
    EXPECT_EQ(countOf(KindEnemy), scaledCount(row.classic));
    EXPECT_EQ(countOf(KindHunter), scaledCount(row.hunters));
    EXPECT_EQ(countOf(KindBomber), scaledCount(row.bombers));
    EXPECT_EQ(countOf(KindSplitter), scaledCount(row.splitters));
    EXPECT_EQ(countOf(KindBoss), row.boss ? 1 : 0);
    EXPECT_EQ(objectTable.objectAt(objectTable.getPlayerSlot())->kind, KindPlayer);
  }
  playRules = RulesId::Extended;
  EXPECT_EQ(scaledCount(46), 46) << "NORMAL keeps the table's numbers";
}

// The difficulties scale the waves, the boss, the bombs, the power-ups and the bonus ships the
// one way; in extended play the bonus ships stop at a cap.
TEST(DifficultyRows, EasyToHardTakesEveryHelpAwayStepByStep) {
  const RulesRow& easy = rulesRow(RulesId::ExtendedEasy);
  const RulesRow& normal = rulesRow(RulesId::Extended);
  const RulesRow& hard = rulesRow(RulesId::ExtendedHard);
  EXPECT_EQ(normal.wavePercent, 100);
  EXPECT_LT(easy.wavePercent, normal.wavePercent);
  EXPECT_LT(normal.wavePercent, hard.wavePercent);
  EXPECT_LT(easy.bossHits, normal.bossHits);
  EXPECT_LT(normal.bossHits, hard.bossHits);
  EXPECT_GT(easy.bombsPerGame, normal.bombsPerGame);
  EXPECT_GT(normal.bombsPerGame, hard.bombsPerGame);
  EXPECT_LT(easy.powerUpEvery, normal.powerUpEvery);
  EXPECT_LT(normal.powerUpEvery, hard.powerUpEvery);
  EXPECT_LT(easy.pointsPerExtraShip, normal.pointsPerExtraShip);
  EXPECT_LT(normal.pointsPerExtraShip, hard.pointsPerExtraShip);
  EXPECT_GT(easy.shipsMax, normal.shipsMax);
  EXPECT_GT(normal.shipsMax, hard.shipsMax);
  EXPECT_GE(easy.shipsPerLevel, hard.shipsPerLevel);
}

TEST_F(RaidersTest, BonusShipsStopAtTheCapAndAReserveAboveItIsKept) {
  const std::int32_t cap = rules().shipsMax;
  playerRecord.addShips(cap + 5);
  EXPECT_EQ(playerRecord.getShips(), cap);
  playerRecord.addScore(10 * rules().pointsPerExtraShip);
  EXPECT_EQ(playerRecord.getShips(), cap);
  chooseExtended(false);
  playerRecord.addShips(3);
  EXPECT_EQ(playerRecord.getShips(), cap + 3) << "the classic game has no cap";
}

}  // namespace
