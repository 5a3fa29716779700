/*
 * Keeps equal-sized frames on surfaces of their own and blits them by number onto a target. The
 * constructor makes the surfaces, loadFrame copies pixels into them from a palette bitmap, and
 * both draws look the frame up through frameSurface and place it with destinationRect. After a
 * surface loss restoreFrames comes first, and loadFrame then has to fill the pixels again.
 */
#include "graphics/sprite_set.h"

#include "graphics/display_device.h"
#include "graphics/palette_bitmap.h"

namespace {

constexpr auto kNoFrame = static_cast<std::int32_t>(platform::SurfaceResult::Invalid);

// Right and bottom are exclusive, so a rectangle may end exactly at the surface's width and
// height.
bool inside(const platform::Rect& rect, const platform::Surface& surface) {
  return rect.left >= 0 && rect.top >= 0 && rect.right <= surface.width() &&
         rect.bottom <= surface.height();
}

}  // namespace

SpriteSet::SpriteSet(std::int32_t count, std::int32_t width, std::int32_t height)
    : frames(static_cast<std::size_t>(count > 0 ? count : 0)),
      frameCount(count),
      frameWidth(width),
      frameHeight(height) {
  createFrames();
}

SpriteSet::~SpriteSet() = default;

void SpriteSet::createFrames() {
  if (!directDraw) {
    return;
  }
  for (std::unique_ptr<platform::Surface>& frame : frames) {
    frame = directDraw->createSurface(frameWidth, frameHeight);
    // A surface that could not be created leaves its entry null, which loadFrame answers with
    // false and draw with kNoFrame.
    if (frame) {
      frame->setSourceColourKey(platform::kColourKey);
    }
  }
}

platform::Surface* SpriteSet::frameSurface(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= frames.size()) {
    return nullptr;
  }
  return frames[static_cast<std::size_t>(index)].get();
}

platform::Rect SpriteSet::destinationRect(std::int32_t x, std::int32_t y) const {
  // A 50 x 25 frame at (100, 200) gives left 75, top 176, right 125, bottom 201; bottom is
  // exclusive, so the last row is y itself.
  const std::int32_t left = x - frameWidth / 2;
  return platform::Rect{left, y - frameHeight + 1, left + frameWidth, y + 1};
}

std::int32_t SpriteSet::draw(std::int32_t index, std::int32_t x, std::int32_t y,
                             platform::Surface* target) {
  platform::Surface* frame = frameSurface(index);
  const platform::Rect destination = destinationRect(x, y);
  if (frame == nullptr || target == nullptr || !inside(destination, *target)) {
    return kNoFrame;
  }
  const platform::Rect whole{0, 0, frameWidth, frameHeight};
  return static_cast<std::int32_t>(
      target->blit(destination, frame, whole, platform::BlitMode::SourceKey));
}

bool SpriteSet::loadFrame(const PaletteBitmap& image, std::int32_t index, std::int32_t sourceX,
                          std::int32_t sourceY) {
  platform::Surface* frame = frameSurface(index);
  return frame != nullptr &&
         image.copyRectToSurface(frame, frameWidth, frameHeight, sourceX, sourceY);
}

bool SpriteSet::restoreFrames() {
  bool ok = true;
  for (std::unique_ptr<platform::Surface>& frame : frames) {
    // The first failure stops further restores and makes the result false; empty entries are
    // passed over and do not count as failures.
    if (ok && frame) {
      ok = frame->restore() == platform::SurfaceResult::Ok;
    }
  }
  return ok;
}

void SpriteSet::releaseFrames() {
  for (std::unique_ptr<platform::Surface>& frame : frames) {
    frame.reset();
  }
}

ClippedSpriteSet::ClippedSpriteSet(std::int32_t count, std::int32_t width, std::int32_t height)
    : SpriteSet(count, width, height), sourceRect{0, 0, width, height} {}

std::int32_t ClippedSpriteSet::draw(std::int32_t index, std::int32_t x, std::int32_t y,
                                    platform::Surface* target) {
  platform::Surface* frame = frameSurface(index);
  if (frame == nullptr || target == nullptr) {
    return kNoFrame;
  }
  // Unlike in the base draw, a destination reaching past the target still goes to the blit.
  return static_cast<std::int32_t>(
      target->blit(destinationRect(x, y), frame, sourceRect, platform::BlitMode::SourceKey));
}
