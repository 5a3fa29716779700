#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace platform {

inline constexpr std::int32_t kScreenWidth = 640;
inline constexpr std::int32_t kScreenHeight = 480;

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
};
using Palette = std::array<PaletteEntry, 256>;

// Where a flip's new front buffer goes: the SDL window for players, a capture for tests.
class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // Shows kScreenWidth x kScreenHeight palette indices, rows pitch bytes apart, through the
  // palette. Called once per flip, on the main thread.
  virtual void present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) = 0;
};

// The backend flips hand their frames to; null shows nothing.
void setDisplayBackend(DisplayBackend* backend);
DisplayBackend* displayBackend();

// The surface layer listens here; a backend reports that the display memory was taken away
// (a render reset, the full-screen game minimised), and every surface then counts as lost.
void setSurfaceLossHandler(std::function<void()> handler);
void reportSurfaceLoss();

}  // namespace platform
