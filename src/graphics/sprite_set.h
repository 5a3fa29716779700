#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/surface.h"
#include "world/kind_sprites.h"

class PaletteBitmap;

// Numbered frames of equal size, each on a surface of its own with palette index 215
// transparent, drawn anchored at the bottom centre of a point; the world draws its kinds through
// them.
class SpriteSet : public KindSprites {
 public:
  // Creates the frame surfaces through the display object; while there is none, every entry
  // stays empty and the set draws nothing.
  SpriteSet(std::int32_t frameCount, std::int32_t frameWidth, std::int32_t frameHeight);
  ~SpriteSet() override;
  SpriteSet(const SpriteSet&) = delete;
  SpriteSet& operator=(const SpriteSet&) = delete;

  // Puts frame index with its bottom row on row y, centred on column x. This base draws only a
  // frame that lies wholly inside the target; returns the blit's result code.
  std::int32_t draw(std::int32_t index, std::int32_t x, std::int32_t y,
                    platform::Surface* target) override;

  // Fills frame index from the frame-sized rectangle of image at (sourceX, sourceY), rows
  // counted from the top.
  bool loadFrame(const PaletteBitmap& image, std::int32_t index, std::int32_t sourceX,
                 std::int32_t sourceY);
  // Brings back the memory of the frames after a loss, not their pixels.
  bool restoreFrames();
  // Releases and empties every entry.
  void releaseFrames();

  std::int32_t getFrameCount() const override { return frameCount; }
  std::int32_t getFrameWidth() const { return frameWidth; }
  std::int32_t getFrameHeight() const override { return frameHeight; }
  // The surface of frame index, or null for an empty entry or an index out of range.
  platform::Surface* frameSurface(std::int32_t index) const;

 protected:
  void createFrames();
  // Where frame index lands when drawn at (x, y).
  platform::Rect destinationRect(std::int32_t x, std::int32_t y) const;

  std::vector<std::unique_ptr<platform::Surface>> frames;
  std::int32_t frameCount;
  std::int32_t frameWidth;
  std::int32_t frameHeight;
};

// The sprite set every part of the game uses: frames may stand partly or wholly outside the
// target and are trimmed by the target's clipper.
class ClippedSpriteSet : public SpriteSet {
 public:
  ClippedSpriteSet(std::int32_t frameCount, std::int32_t frameWidth, std::int32_t frameHeight);

  std::int32_t draw(std::int32_t index, std::int32_t x, std::int32_t y,
                    platform::Surface* target) override;

 private:
  platform::Rect sourceRect;
};
