#pragma once

#include <cstdint>

namespace platform {

struct PixelSize {
  std::int32_t width = 0;
  std::int32_t height = 0;

  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// How the picture is scaled into the window or screen.
enum class ScaleMode : std::int32_t {
  Integer,  // whole multiples only, every game pixel a crisp square
  Fill,     // the largest 4:3 area, still nearest-neighbour
};

// Where the 640x480 picture lies in an output of this size, in output pixels, centred: the
// largest whole multiple that fits (or, filling, the largest 4:3 area); when not even one fits,
// the largest 4:3 area. The rest of the output is the black border.
PixelRect pictureRect(PixelSize output, ScaleMode mode = ScaleMode::Integer);

// The size of the window that the window option asks for: twice the game's size, or the largest
// whole multiple (at least one) that the usable screen holds; a 4:3 fit of the screen when not
// even 640x480 does.
PixelSize windowedSize(PixelSize usable);

// Maps between window coordinates and game pixels. The window's coordinates and the renderer's
// output pixels may differ (high-density displays), so both sizes are taken.
class PictureMapping {
 public:
  PictureMapping(PixelSize window, PixelSize output, ScaleMode mode = ScaleMode::Integer);

  // The game pixel under a window point; points over the black border give the nearest pixel
  // on the picture's edge.
  PixelPoint toGame(std::int32_t windowX, std::int32_t windowY) const;
  // The window point at the middle of a game pixel.
  PixelPoint toWindow(std::int32_t gameX, std::int32_t gameY) const;

 private:
  PixelSize window_;
  PixelSize output_;
  PixelRect picture_;
};

}  // namespace platform
