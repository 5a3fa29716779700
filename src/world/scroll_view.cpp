/*
 * Centres the camera on a wrapped world x and places world points on screen, shifting differences
 * beyond one screen width by a whole world width.
 */
#include "world/scroll_view.h"

#include "world/game_object.h"

void ScrollView::follow(std::int32_t worldX) {
  wrapWorldX(worldX);
  cameraX = worldX;
}

std::int32_t ScrollView::toScreenX(std::int32_t worldX) const {
  std::int32_t d = worldX - cameraX;
  if (d > kScreenWidth) {
    d -= kWorldWidth;
  }
  if (d < -kScreenWidth) {
    d += kWorldWidth;
  }
  return d + kScreenWidth / 2;
}
