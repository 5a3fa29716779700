#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/display_backend.h"

namespace platform {

// What one flip showed: the 640 x 480 front buffer, rows packed, and the palette it was shown
// through.
struct ShownFrame {
  std::vector<std::uint8_t> pixels;
  Palette palette{};

  std::uint8_t indexAt(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
  }
  PaletteEntry colourAt(std::int32_t x, std::int32_t y) const { return palette[indexAt(x, y)]; }
};

// The display backend for tests. While an instance lives it is the current backend; it keeps
// the most recent shown frames and can take the display memory away.
class HeadlessDisplay : public DisplayBackend {
 public:
  // Frames kept unless setHistoryLimit says otherwise; older ones are dropped, counted still.
  static constexpr std::size_t kDefaultHistory = 8;

  HeadlessDisplay();
  ~HeadlessDisplay() override;
  HeadlessDisplay(const HeadlessDisplay&) = delete;
  HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

  void present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) override;

  // Every flip shown so far, including those no longer kept.
  std::int64_t flipCount() const { return flipCount_; }
  const std::deque<ShownFrame>& frames() const { return frames_; }
  // The most recent shown frame; only valid after the first flip.
  const ShownFrame& lastFrame() const { return frames_.back(); }
  void setHistoryLimit(std::size_t limit);

  // Makes every surface lost at once, as a backend does when the display memory goes.
  void loseSurfacesNow();
  // Makes every surface lost right after flip number flip (counted from 1) has been shown, so
  // the next flip or loss test finds them lost.
  void loseSurfacesAfterFlip(std::int64_t flip) { loseAfterFlip_ = flip; }

 private:
  DisplayBackend* previous_;
  std::deque<ShownFrame> frames_;
  std::size_t historyLimit_ = kDefaultHistory;
  std::int64_t flipCount_ = 0;
  std::int64_t loseAfterFlip_ = 0;
};

}  // namespace platform
