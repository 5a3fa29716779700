#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/display_backend.h"

namespace integration {

// Sits between the game and a display backend, keeping a copy of the last frame shown and
// handing every frame on.
class FrameCapture : public platform::DisplayBackend {
 public:
  explicit FrameCapture(platform::DisplayBackend* next = nullptr) : next_(next) {}

  void present(const std::uint8_t* pixels, std::int32_t pitch,
               const platform::Palette& palette) override {
    pixels_.resize(static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight);
    for (std::int32_t y = 0; y < platform::kScreenHeight; ++y) {
      std::memcpy(&pixels_[static_cast<std::size_t>(y) * platform::kScreenWidth],
                  pixels + static_cast<std::ptrdiff_t>(y) * pitch, platform::kScreenWidth);
    }
    palette_ = palette;
    ++flips_;
    if (next_ != nullptr) {
      next_->present(pixels, pitch, palette);
    }
  }

  void setNext(platform::DisplayBackend* next) { next_ = next; }

  std::int64_t flips() const { return flips_; }
  // The palette index at a pixel of the last frame; 0 before the first.
  std::uint8_t indexAt(std::int32_t x, std::int32_t y) const {
    return pixels_.empty() ? 0
                           : pixels_[static_cast<std::size_t>(y) * platform::kScreenWidth +
                                     static_cast<std::size_t>(x)];
  }
  const platform::Palette& palette() const { return palette_; }

 private:
  platform::DisplayBackend* next_;
  std::vector<std::uint8_t> pixels_;
  platform::Palette palette_{};
  std::int64_t flips_ = 0;
};

}  // namespace integration
