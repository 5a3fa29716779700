#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/virtual_key.h"

namespace soak {

// What a player sees of the play world in one frame: the ship, if it flies, and every enemy
// ship with its distance from it.
struct WorldSight {
  struct Enemy {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t vx = 0;
    std::int32_t vy = 0;
    std::int32_t distance = 0;
  };
  bool shipFlying = false;
  std::int32_t shipX = 0;
  std::int32_t shipY = 0;
  std::int32_t shipVx = 0;
  std::int32_t shipVy = 0;
  std::vector<Enemy> enemies;
};

// The world as it stands now.
WorldSight lookAtWorld();
// Where a sight's objects will be ms later if they keep their speeds: what a player who sees
// late makes of what it saw.
WorldSight foresee(const WorldSight& sight, std::uint32_t ms);

// What the hunter wants of its ship: a speed, a climb, and fire or not.
struct ShipOrders {
  bool given = false;  // false while no ship flies or nothing is left to hunt
  std::int32_t vx = 0;
  std::int32_t vy = 0;
  bool fire = false;
};

// The hunter's rule, on where things will be a reaction's time (300 ms) after what it saw: fly
// at the nearest enemy ahead and match its height, fire when one is in line, and climb or dive
// out of the way of one about to ram.
// An enemy nearer than threatDistance is about to ram.
inline constexpr std::int32_t kThreatDistance = 120;
ShipOrders huntOrders(const WorldSight& seen, std::int32_t threatDistance = kThreatDistance);

// The orders as a player at the keyboard carries them out on a ship flying at (vx, vy): one
// steering key a frame, the climb before the speed, and Space to fire; press takes each key.
template <typename Press>
void pressOrderKeys(std::int32_t vx, std::int32_t vy, const ShipOrders& orders, Press&& press) {
  if (vy != orders.vy) {
    press(vy < orders.vy ? platform::kKeyDown : platform::kKeyUp);
  } else if (vx != orders.vx) {
    press(vx < orders.vx ? platform::kKeyRight : platform::kKeyLeft);
  }
  if (orders.fire) {
    press(platform::kKeySpace);
  }
}

// A player who sees the world late: it acts on what it saw lagMs ago (0: on the present).
class LaggedEyes {
 public:
  explicit LaggedEyes(std::uint32_t lagMs) : lagMs_(lagMs) {}

  // Notes the present at game time now and gives the sight to act on.
  const WorldSight& see(std::uint32_t now, WorldSight present);
  void forget() { seen_.clear(); }

 private:
  struct Seen {
    std::uint32_t at;
    WorldSight sight;
  };
  std::uint32_t lagMs_;
  std::deque<Seen> seen_;
};

}  // namespace soak
