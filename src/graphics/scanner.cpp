#include "graphics/scanner.h"

#include <algorithm>

#include "world/game_object.h"
#include "world/object_table.h"
#include "world/scroll_view.h"

namespace {

// A dot is 2 by 2 pixels, its top-left corner at the object's column and row.
constexpr std::int32_t kDotSize = 2;
// Every row an object can stand on (its bottom, kTopRow to the foot of the screen) fits the
// strip's rows less the dot's own height.
constexpr std::int32_t kWorldRows = kScreenHeight - kTopRow;

class StripPainter {
 public:
  explicit StripPainter(const platform::SurfaceLock& access) : access_(access) {}

  void put(std::int32_t x, std::int32_t y, std::uint8_t index) const {
    access_.topRow[static_cast<std::ptrdiff_t>(y) * access_.pitch + x] = index;
  }

  void fill(const platform::Rect& area, std::uint8_t index) const {
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
      for (std::int32_t x = area.left; x < area.right; ++x) {
        put(x, y, index);
      }
    }
  }

  // Columns from..to of the strip, wrapping at its right edge.
  void fillColumns(std::int32_t from, std::int32_t count, std::uint8_t index) const {
    const std::int32_t width = kScannerStrip.right - kScannerStrip.left;
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int32_t x = kScannerStrip.left + (from + i) % width;
      for (std::int32_t y = kScannerStrip.top; y < kScannerStrip.bottom; ++y) {
        put(x, y, index);
      }
    }
  }

  void dot(const GameObject& object, std::uint8_t index) const {
    const std::int32_t x = kScannerStrip.left + scannerColumn(object.x);
    const std::int32_t y = kScannerStrip.top + scannerRow(object.y);
    for (std::int32_t dy = 0; dy < kDotSize; ++dy) {
      for (std::int32_t dx = 0; dx < kDotSize; ++dx) {
        // A dot at the right edge goes on across it, as the world does.
        const std::int32_t width = kScannerStrip.right - kScannerStrip.left;
        put(kScannerStrip.left + (x - kScannerStrip.left + dx) % width, y + dy, index);
      }
    }
  }

 private:
  const platform::SurfaceLock& access_;
};

// The dot's colour of an object, or 0 for one the scanner does not show.
std::uint8_t dotColour(const GameObject& object) {
  switch (object.kind) {
    case KindEnemy:
    case KindHunter:
    case KindBomber:
    case KindSplitter:
    case KindSplinter:
    case KindBoss:
      return kScannerRaider;
    case KindBomb:
      return kScannerBomb;
    case KindShieldPowerUp:
    case KindRapidFirePowerUp:
    case KindBombPowerUp:
      return kScannerPowerUp;
    case KindEnemyExplosion:
    case KindEnemyWreck:
    case KindBossExplosion:
    case KindPlayerExplosion:
      return kScannerWreck;
    case KindPlayer:
    case KindPlayerRespawn:
      return kScannerShip;
    default:
      return 0;
  }
}

void drawDots(const StripPainter& painter, bool shipLayer) {
  const std::int32_t playerSlot = objectTable.getPlayerSlot();
  for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
    const GameObject* object = objectTable.objectAt(slot);
    if (object == nullptr || (slot == playerSlot) != shipLayer) {
      continue;
    }
    if (const std::uint8_t colour = dotColour(*object); colour != 0) {
      painter.dot(*object, colour);
    }
  }
}

}  // namespace

std::int32_t scannerColumn(std::int32_t worldX) {
  wrapWorldX(worldX);
  return worldX / kScannerScaleX;
}

std::int32_t scannerRow(std::int32_t worldY) {
  const std::int32_t rows = kScannerStrip.bottom - kScannerStrip.top - kDotSize + 1;
  const std::int32_t fromTop = std::clamp(worldY - kTopRow, 0, kWorldRows - 1);
  return fromTop * rows / kWorldRows;
}

void drawScanner(platform::Surface* target) {
  if (target == nullptr || target->width() < kScannerStrip.right + 1 ||
      target->height() < kScannerStrip.bottom + 1) {
    return;
  }
  platform::SurfaceLock access;
  if (target->lock(access) != platform::SurfaceResult::Ok) {
    return;
  }
  const StripPainter painter(access);
  painter.fill({kScannerStrip.left - 1, kScannerStrip.top - 1, kScannerStrip.right + 1,
                kScannerStrip.bottom + 1},
               kScannerRim);
  painter.fill(kScannerStrip, kScannerBackground);
  // The screen shows half the world, centred on the camera.
  const std::int32_t viewColumns = kScreenWidth / kScannerScaleX;
  painter.fillColumns(scannerColumn(scrollView.cameraX - kScreenWidth / 2), viewColumns,
                      kScannerView);
  drawDots(painter, false);
  drawDots(painter, true);  // the ship over everything else
  for (std::int32_t i = 0; i < playerRecord.getBombs(); ++i) {
    const std::int32_t right = kBombMarks.right - i * kBombMarkPitch;
    if (right - kBombMarkWidth < kBombMarks.left) {
      break;
    }
    painter.fill({right - kBombMarkWidth, kBombMarks.top, right, kBombMarks.bottom},
                 kScannerPanicBomb);
  }
  target->unlock();
}
