/*
 * Pins what objects have in common: the values a kind gives them at creation, motion in a world
 * that wraps sideways, animation and drawing. A test creates an object, advances the game clock
 * and calls update to move it or drawAndAnimate to show and then step its frame; the fixture
 * records each draw by kind. Random source, player record, scroll view and sprite catalogue are
 * shared globals, so several tests reset the player record before they end. Expected random values
 * come from a copy of the random source taken just before creation.
 */
#include "world/game_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/world/world_fixture.h"
#include "world/enemy_ship.h"

namespace {

using worldtest::WorldTest;

class GameObjectTest : public WorldTest {};

// The kinds whose creation draws nothing, with the values they must carry.
struct KindCase {
  ObjectKind kind;
  // The period is in milliseconds. A kind with one frame still carries one; for KindPlayerRespawn
  // its 3000 ms is the whole length of its stay.
  std::int32_t frameCount, frameHeight, framePeriod;
  bool frozen;
  LifeMode lifeMode;
  std::int32_t lifetime;
  // Bounds for later changes of velocity. Creation does not apply them: vx 2 is kept even where
  // both bounds are 0.
  std::int32_t vxMin, vxMax, vyMin, vyMax;
};

TEST_F(GameObjectTest, EachKindTakesItsValuesAtCreation) {
  const KindCase cases[] = {
      {KindPlayer, 6, 25, 250, false, LifeLasting, 1000, 0, 3, -2, 2},
      {KindPlayerExplosion, 3, 25, 200, false, LifePlayOnce, 1000, 0, 3, -2, 2},
      {KindPlayerRespawn, 1, 25, 3000, false, LifePlayOnce, 1000, 0, 3, -2, 2},
      {KindForegroundLeft, 1, 480, 30, true, LifeLasting, 1000, 0, 0, 0, 0},
      {KindForegroundRight, 1, 480, 30, true, LifeLasting, 1000, 0, 0, 0, 0},
      {KindEnemyExplosion, 3, 25, 100, false, LifePlayOnce, 1000, 0, 0, 0, 0},
      {KindEnemyWreck, 1, 25, 30, false, LifeTimed, 1000, 0, 0, 0, 0},
  };
  // Moves game time off 0, so that the marks checked below must really have been taken from the
  // clock.
  advance(40);
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // x 1300 lies beyond the world's last column 1279 and y 15 above the highest row 20, to show
    // that creation neither wraps nor clamps.
    GameObject object(c.kind, 1300, 15, 2, 1);
    EXPECT_EQ(object.x, 1300);  // taken unchanged until the first motion step
    EXPECT_EQ(object.y, 15);
    EXPECT_EQ(object.vx, 2);
    EXPECT_EQ(object.frame, 0);
    EXPECT_TRUE(object.frameForward);
    EXPECT_EQ(object.frameCount, c.frameCount);
    EXPECT_EQ(object.frameHeight, c.frameHeight);
    EXPECT_EQ(object.framePeriod, c.framePeriod);
    EXPECT_EQ(object.frozen, c.frozen);
    EXPECT_EQ(object.lifeMode, c.lifeMode);
    EXPECT_EQ(object.lifetime, c.lifetime);
    EXPECT_FALSE(object.hittable);
    EXPECT_FALSE(object.tracksPlayer);
    EXPECT_EQ(object.vxMin, c.vxMin);
    EXPECT_EQ(object.vxMax, c.vxMax);
    EXPECT_EQ(object.vyMin, c.vyMin);
    EXPECT_EQ(object.vyMax, c.vyMax);
    EXPECT_EQ(object.createdAt, 40);
    EXPECT_EQ(object.frameMark, 40);
    EXPECT_EQ(object.lastMoveXAt, 40);
    EXPECT_EQ(object.lastMoveYAt, 40);
    EXPECT_EQ(object.sprites, kindSprites[static_cast<std::size_t>(c.kind)].get());
  }
  EXPECT_EQ(randomSource.getDrawCount(), 0);
}

TEST_F(GameObjectTest, ExplosionAndRespawnDriftOnlySideways) {
  GameObject explosion(KindPlayerExplosion, 100, 200, 2, 2);
  GameObject respawn(KindPlayerRespawn, 100, 200, 3, -1);
  EXPECT_EQ(explosion.vy, 0);
  EXPECT_EQ(respawn.vy, 0);
  EXPECT_EQ(respawn.vx, 3);
}

TEST_F(GameObjectTest, EnemyDrawsItsFrameBeforeItsPeriod) {
  for (int i = 0; i < 20; ++i) {
    // Copied anew in every round, so the twin stands where the real source stands and foretells
    // the next two draws. Swapping the two draws in the constructor would break both expectations.
    RandomSource twin = randomSource;
    const std::int32_t frame = twin.between(0, 5);
    const std::int32_t period = 250 + twin.between(-30, 30);
    EnemyShip enemy(KindEnemy, 10, 200, -2, 0);
    EXPECT_EQ(enemy.frame, frame);
    EXPECT_EQ(enemy.framePeriod, period);
    EXPECT_TRUE(enemy.hittable);
    EXPECT_TRUE(enemy.tracksPlayer);
    EXPECT_FALSE(enemy.frozen);
    EXPECT_EQ(enemy.vxMin, -2);
    EXPECT_EQ(enemy.vxMax, -1);
    EXPECT_EQ(enemy.vyMin, -1);
    EXPECT_EQ(enemy.vyMax, 1);
  }
}

TEST_F(GameObjectTest, LaserLivesFiveToSevenHundredMillisecondsWithOneFrame) {
  RandomSource twin = randomSource;
  GameObject laser(KindLaser, 10, 200, 5, 0);  // no sound bank: the sound is skipped
  // The twin was copied before the laser was made, so its first draw is the laser's own lifetime
  // draw.
  EXPECT_EQ(laser.lifetime, 500 + twin.between(0, 200));
  EXPECT_EQ(laser.lifeMode, LifeTimed);
  EXPECT_EQ(laser.frameCount, 1);
  EXPECT_EQ(laser.frameHeight, 3);
  EXPECT_FALSE(laser.frozen);
}

struct SlowCase {
  std::int32_t vx, vy;
  std::vector<std::int32_t> xs, ys;  // after updates every 5 ms
};

TEST_F(GameObjectTest, SlowMotionAccumulatesToAWholePixel) {
  // At speed 1 a pixel takes 16 ms sideways and 32 ms vertically, so x moves at 20 ms and y at 35
  // ms. At 35 ms x has still moved only one pixel: the next step counts from the move at 20 ms,
  // not from the 16 ms at which the pixel was complete.
  const SlowCase cases[] = {
      {1, 0, {100, 100, 100, 101, 101, 101, 101}, {200, 200, 200, 200, 200, 200, 200}},
      {-1, 0, {100, 100, 100, 99, 99, 99, 99}, {200, 200, 200, 200, 200, 200, 200}},
      {0, 1, {100, 100, 100, 100, 100, 100, 100}, {200, 200, 200, 200, 200, 200, 201}},
      {0, -1, {100, 100, 100, 100, 100, 100, 100}, {200, 200, 200, 200, 200, 200, 199}},
  };
  for (const SlowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "vx " << c.vx << " vy " << c.vy);
    GameObject object(KindPlayer, 100, 200, c.vx, c.vy);
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      advance(5);
      object.update();
      EXPECT_EQ(object.x, c.xs[i]) << "update " << i;
      EXPECT_EQ(object.y, c.ys[i]) << "update " << i;
    }
  }
}

TEST_F(GameObjectTest, MotionClampsRowsAndWrapsTheWorld) {
  struct Case {
    std::int32_t x, y, vx, vy, ms, wantX, wantY;
  };
  // Sideways 1279 + 2 = 1281 wraps to 1, and 1 - 3 = -2 wraps to 1278. Rows do not wrap: speed 2
  // for 1000 ms makes 62 pixels, so 25 stops at 20 and 470 stops at 479.
  const Case cases[] = {
      {1279, 300, 2, 0, 16, 1, 300},    {1, 300, 3, 0, 0, 1, 300},
      {1, 300, -3, 0, 16, 1278, 300},   {500, 25, 0, -2, 1000, 500, 20},
      {500, 470, 0, 2, 1000, 500, 479}, {0, 300, -1, 0, 32, 1278, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " by " << c.vx << "," << c.vy);
    GameObject object(KindPlayer, c.x, c.y, c.vx, c.vy);
    advance(static_cast<std::uint32_t>(c.ms));
    object.update();
    EXPECT_EQ(object.x, c.wantX);
    EXPECT_EQ(object.y, c.wantY);
  }
}

TEST_F(GameObjectTest, ALongStepNeitherOverflowsNorLosesPrecision) {
  GameObject object(KindPlayer, 100, 300, 3, 0);
  const std::uint32_t longStep = 0x7FFFFFF0u;
  advance(longStep);
  object.update();
  // The product 3 * 0x7FFFFFF0 does not fit 32 bits, so it is formed in 64. It makes 402653181
  // pixels, which leaves the object at x 1121.
  const std::int64_t moved = 3LL * longStep / 16;
  EXPECT_EQ(object.x, static_cast<std::int32_t>((100 + moved) % 1280));
}

TEST_F(GameObjectTest, FrozenObjectsNeverMove) {
  // Given a velocity on purpose: it is the frozen flag that holds the object, not a speed of 0.
  GameObject foreground(KindForegroundRight, 640, 479, 3, -2);
  advance(1000);
  foreground.update();
  EXPECT_EQ(foreground.x, 640);
  EXPECT_EQ(foreground.y, 479);
}

TEST(WrapWorldX, BringsAnyXIntoTheWorld) {
  // The remainder of a negative number is negative or zero in C++, so values such as -1281 need
  // another 1280 added after it, while -2560 must give 0 and not 1280.
  const std::int32_t cases[][2] = {{0, 0},    {1279, 1279},  {1280, 0},  {-1, 1279},
                                   {2565, 5}, {-1281, 1279}, {-2560, 0}, {1000000, 320}};
  for (const auto& c : cases) {
    std::int32_t x = c[0];
    wrapWorldX(x);
    EXPECT_EQ(x, c[1]) << "from " << c[0];
  }
}

TEST_F(GameObjectTest, CyclingAnimationGoesBackAndForth) {
  GameObject player(KindPlayer, 320, 250, 0, 0);
  std::vector<std::int32_t> shown;
  for (int i = 0; i < 13; ++i) {
    advance(250);
    // The current frame is drawn before it is stepped, which is why the first recorded index is 0
    // although a whole period has already passed.
    player.drawAndAnimate(nullptr);
  }
  for (const auto& call : drawsOf(KindPlayer)) {
    shown.push_back(call.index);
  }
  // The end frames 5 and 0 are shown once per turn, not twice.
  EXPECT_EQ(shown, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2}));
}

TEST_F(GameObjectTest, TwoFramesAlternateAndOneFrameNeverChanges) {
  GameObject glow(KindShieldGlow, 320, 250, 0, 0);  // two frames, period 30
  GameObject wreck(KindEnemyWreck, 320, 250, 0, 0);
  std::vector<std::int32_t> glowFrames;
  for (int i = 0; i < 5; ++i) {
    advance(30);
    glow.drawAndAnimate(nullptr);
    wreck.drawAndAnimate(nullptr);
    glowFrames.push_back(glow.frame);
    EXPECT_EQ(wreck.frame, 0);
  }
  EXPECT_EQ(glowFrames, (std::vector<std::int32_t>{1, 0, 1, 0, 1}));
}

TEST_F(GameObjectTest, EnemyAtItsLastFrameSteppingUpTurnsBack) {
  EnemyShip enemy(KindEnemy, 320, 250, 0, 0);
  enemy.frame = 5;
  enemy.frameForward = true;
  // The period differs from ship to ship, because it was drawn at creation, so the ship's own
  // value is used.
  advance(static_cast<std::uint32_t>(enemy.framePeriod));
  enemy.drawAndAnimate(nullptr);
  EXPECT_EQ(enemy.frame, 4);
  EXPECT_FALSE(enemy.frameForward);
}

TEST_F(GameObjectTest, FasterObjectsAnimateFaster) {
  struct Case {
    std::int32_t vx, stepPeriod;
  };
  // The step period is framePeriod divided by 1 + vx: 250 / 4 gives 62, 250 / 2 gives 125, and a
  // ship at rest keeps 250.
  for (const Case c : {Case{3, 62}, Case{0, 250}, Case{1, 125}}) {
    SCOPED_TRACE(c.vx);
    GameObject player(KindPlayer, 320, 250, c.vx, 0);
    advance(static_cast<std::uint32_t>(c.stepPeriod - 1));
    player.drawAndAnimate(nullptr);
    EXPECT_EQ(player.frame, 0);
    advance(1);
    player.drawAndAnimate(nullptr);
    EXPECT_EQ(player.frame, 1);
  }
}

TEST_F(GameObjectTest, PlayOnceShowsEachFrameOnceWithoutALimit) {
  GameObject explosion(KindEnemyExplosion, 320, 250, 0, 0);
  std::vector<std::int32_t> frames;
  for (int i = 0; i < 4; ++i) {
    advance(100);
    explosion.drawAndAnimate(nullptr);
    frames.push_back(explosion.frame);
  }
  // The counter runs on past the last frame, 2. The value 3 is what tells that the animation is
  // over; ending the object is left to the object table.
  EXPECT_EQ(frames, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(GameObjectTest, DrawsAtTheProjectedPointOnTheGivenSurface) {
  alignas(16) unsigned char token[16] = {};
  // The pointer stands for a surface only by its address, so nothing on this path may read through
  // it.
  auto* target = reinterpret_cast<platform::Surface*>(token);  // only passed through
  GameObject laser(KindLaser, 1279, 111, 5, 0);
  laser.drawAndAnimate(target);
  const auto calls = drawsOf(KindLaser);
  ASSERT_EQ(calls.size(), 1u);
  // World x 1279 is one pixel left of x 0 across the seam, and the camera's own x is shown at
  // screen column 320.
  EXPECT_EQ(calls[0].x, 319);
  EXPECT_EQ(calls[0].y, 111);
  EXPECT_EQ(calls[0].target, target);
}

TEST_F(GameObjectTest, ShieldOverlayShowsTheShieldsLeft) {
  struct Case {
    std::int32_t hits;
    std::vector<std::int32_t> overlayFrames;
  };
  // The player starts with three shields. One hit leaves two and shows overlay frame 0, two hits
  // leave one and show frame 1; with all shields or none there is no overlay.
  const Case cases[] = {{0, {}}, {1, {0}}, {2, {1}}, {3, {}}};
  scrollView.follow(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hits);
    playerRecord.reset();
    draws_.clear();
    for (std::int32_t i = 0; i < c.hits; ++i) {
      playerRecord.shieldHit();
    }
    GameObject player(KindPlayer, 150, 260, 0, 0);
    player.drawAndAnimate(nullptr);
    std::vector<std::int32_t> overlay;
    for (const auto& call : drawsOf(KindShieldGlow)) {
      overlay.push_back(call.index);
      // The ship is 50 right of the camera at 100, so it appears at 320 + 50.
      EXPECT_EQ(call.x, 370);
      EXPECT_EQ(call.y, 260);
    }
    EXPECT_EQ(overlay, c.overlayFrames);
    ASSERT_EQ(drawsOf(KindPlayer).size(), 1u);
    EXPECT_EQ(draws_.front().kind, KindPlayer);  // the ship first, the glow over it
  }
  playerRecord.reset();
}

TEST_F(GameObjectTest, OnlyThePlayerCarriesTheShieldOverlay) {
  playerRecord.shieldHit();
  GameObject explosion(KindPlayerExplosion, 150, 260, 0, 0);
  explosion.drawAndAnimate(nullptr);
  EXPECT_TRUE(drawsOf(KindShieldGlow).empty());
  playerRecord.reset();
}

TEST_F(GameObjectTest, VelocityChangesStayWithinTheKindsBounds) {
  GameObject player(KindPlayer, 320, 250, 3, 0);
  player.changeVelocity(1, 0);
  EXPECT_EQ(player.vx, 3);
  player.setVelocity(9, -9);
  EXPECT_EQ(player.vx, 3);
  EXPECT_EQ(player.vy, -2);
  // The change is added first and the sum clamped: 3 - 10 ends at the lower bound 0, and -2 + 10
  // at the upper bound 2.
  player.changeVelocity(-10, 10);
  EXPECT_EQ(player.vx, 0);
  EXPECT_EQ(player.vy, 2);
  player.setVelocity(1, -1);
  EXPECT_EQ(player.vx, 1);
  EXPECT_EQ(player.vy, -1);
  EXPECT_EQ(player.lastMoveXAt, 0);
}

// Without loaded pictures every kind counts one frame of no height and draws nothing.
TEST_F(GameObjectTest, UnloadedSpriteSetsAreSafe) {
  clearCatalogue();
  // Takes one shield, so that drawing the player also reaches the overlay, whose pictures are gone
  // as well.
  playerRecord.shieldHit();
  for (std::int32_t k = KindEnemy; k <= KindEnemyWreck; ++k) {
    SCOPED_TRACE(k);
    const auto kind = static_cast<ObjectKind>(k);
    const std::int32_t drawsBefore = randomSource.getDrawCount();
    GameObject object(kind, 320, 250, 1, 0);
    EXPECT_EQ(object.sprites, nullptr);
    EXPECT_EQ(object.frameCount, 1);
    EXPECT_EQ(object.frameHeight, 0);
    // The enemy's frame and period and the laser's lifetime are drawn even without pictures, so
    // the random sequence does not depend on what was loaded.
    const std::int32_t expectedDraws = kind == KindEnemy ? 2 : kind == KindLaser ? 1 : 0;
    EXPECT_EQ(randomSource.getDrawCount() - drawsBefore, expectedDraws);
    advance(300);
    object.update();
    object.drawAndAnimate(nullptr);
  }
  EXPECT_TRUE(draws_.empty());
  playerRecord.reset();
}

}  // namespace
