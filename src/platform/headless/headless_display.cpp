#include "platform/headless/headless_display.h"

#include <algorithm>
#include <utility>

namespace platform {

HeadlessDisplay::HeadlessDisplay() : previous_(displayBackend()) {
  setDisplayBackend(this);
}

HeadlessDisplay::~HeadlessDisplay() {
  if (displayBackend() == this) {
    setDisplayBackend(previous_);
  }
}

void HeadlessDisplay::present(const std::uint8_t* pixels, std::int32_t pitch,
                              const Palette& palette) {
  ShownFrame frame;
  // A full history hands its oldest frame's memory to the new one, so that a long run neither
  // allocates nor clears a frame at every flip.
  if (frames_.size() >= historyLimit_) {
    frame = std::move(frames_.front());
    frames_.pop_front();
  }
  frame.pixels.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (std::int32_t row = 0; row < kScreenHeight; ++row) {
    std::copy_n(pixels + std::ptrdiff_t{row} * pitch, kScreenWidth,
                frame.pixels.begin() + std::ptrdiff_t{row} * kScreenWidth);
  }
  frame.palette = palette;
  frames_.push_back(std::move(frame));
  while (frames_.size() > historyLimit_) {
    frames_.pop_front();
  }
  ++flipCount_;
  if (flipCount_ == loseAfterFlip_) {
    loseSurfacesNow();
  }
}

void HeadlessDisplay::setHistoryLimit(std::size_t limit) {
  historyLimit_ = std::max<std::size_t>(limit, 1);
  while (frames_.size() > historyLimit_) {
    frames_.pop_front();
  }
}

void HeadlessDisplay::loseSurfacesNow() {
  reportSurfaceLoss();
}

}  // namespace platform
