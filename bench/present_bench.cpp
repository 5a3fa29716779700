// Presenting: the 640 x 480 front buffer of palette indices turned into 32-bit pixels through
// the palette, against SDL's own conversion of an 8-bit paletted surface to ARGB8888 and
// against memcpy of the 32-bit result. Then the same frame scaled on the way, as the window's
// surface gets it where no GPU draws: at twice the size (a 1280 x 960 window), and filling a
// 1920 x 1080 screen's 1440 x 1080, against the plain conversion followed by SDL's scaled blit
// into a surface of the window's size and against memcpy of the scaled 32-bit frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/comparison.h"
#include "bench/play_scene.h"
#include "graphics/display_device.h"
#include "platform/frame_conversion.h"

namespace {

constexpr std::size_t kFramePixels =
    static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight;

// A composed play frame, rows packed, and the palette it is shown through.
struct ShownFrame {
  std::vector<std::uint8_t> indices;
  platform::Palette palette{};
};

ShownFrame playFrame() {
  ShownFrame frame;
  frame.indices.resize(kFramePixels);
  if (bench::PlayScene::ready()) {
    bench::PlayScene::restartLevel();
    bench::PlayScene::recordFrame();
    platform::SurfaceLock access;
    if (backBuffer->lock(access) == platform::SurfaceResult::Ok) {
      for (std::int32_t y = 0; y < platform::kScreenHeight; ++y) {
        std::memcpy(frame.indices.data() + y * platform::kScreenWidth,
                    access.topRow + y * access.pitch, platform::kScreenWidth);
      }
      backBuffer->unlock();
    }
    frame.palette = backPalette->entries();
  }
  return frame;
}

void PresentConvert(benchmark::State& state) {
  const ShownFrame frame = playFrame();
  std::vector<std::uint32_t> out(kFramePixels);
  platform::FrameConverter converter;
  for (auto _ : state) {
    converter.convert(frame.indices.data(), platform::kScreenWidth, frame.palette, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PresentConvert);

void PresentSdlConvert(benchmark::State& state) {
  const ShownFrame frame = playFrame();
  SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(frame.indices.data()), platform::kScreenWidth,
      platform::kScreenHeight, 8, platform::kScreenWidth, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(
      0, platform::kScreenWidth, platform::kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int i = 0; i < 256; ++i) {
    const platform::PaletteEntry& entry = frame.palette[static_cast<std::size_t>(i)];
    const SDL_Color colour{entry.red, entry.green, entry.blue, 255};
    SDL_SetPaletteColors(indexed->format->palette, &colour, i, 1);
  }
  // A plain copy, so that SDL takes its straight table conversion.
  SDL_SetSurfaceBlendMode(indexed, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_BlitSurface(indexed, nullptr, argb, nullptr);
    benchmark::DoNotOptimize(argb->pixels);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(argb);
  SDL_FreeSurface(indexed);
}
BENCHMARK(PresentSdlConvert);

void PresentMemcpy(benchmark::State& state) {
  std::vector<std::uint32_t> from(kFramePixels, 0xFF102030u);
  std::vector<std::uint32_t> to(kFramePixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFramePixels * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PresentMemcpy);

// A 32-bit surface of the scaled picture's size, standing in for the window's.
struct ScaledTarget {
  explicit ScaledTarget(platform::PixelSize shown)
      : size(shown), pixels(static_cast<std::size_t>(shown.width) * shown.height) {}
  platform::PixelRows rows() {
    return {pixels.data(), size.width * static_cast<std::int32_t>(sizeof(std::uint32_t))};
  }
  platform::PixelSize size;
  std::vector<std::uint32_t> pixels;
};

constexpr platform::PixelSize kTwice{2 * platform::kScreenWidth, 2 * platform::kScreenHeight};
constexpr platform::PixelSize kFilledFullHd{1440, 1080};

void PresentScaledTwice(benchmark::State& state) {
  const ShownFrame frame = playFrame();
  const platform::ColourTable colours = platform::argbColours(frame.palette);
  ScaledTarget target(kTwice);
  platform::FrameConverter converter;
  for (auto _ : state) {
    converter.convertScaled(frame.indices.data(), platform::kScreenWidth, colours, target.rows(),
                            2);
    benchmark::DoNotOptimize(target.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PresentScaledTwice);

void PresentFilled(benchmark::State& state) {
  const ShownFrame frame = playFrame();
  const platform::ColourTable colours = platform::argbColours(frame.palette);
  ScaledTarget target(kFilledFullHd);
  const platform::NearestMap map(kFilledFullHd);
  platform::FrameConverter converter;
  for (auto _ : state) {
    converter.convertMapped(frame.indices.data(), platform::kScreenWidth, colours, target.rows(),
                            map);
    benchmark::DoNotOptimize(target.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PresentFilled);

// Our plain conversion into a 640 x 480 ARGB surface, then SDL_BlitScaled into one of the
// picture's size: what presenting through SDL's own surfaces costs.
void presentThroughSdlStretch(benchmark::State& state, platform::PixelSize size) {
  const ShownFrame frame = playFrame();
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(
      0, platform::kScreenWidth, platform::kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* window =
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
  platform::FrameConverter converter;
  for (auto _ : state) {
    converter.convert(frame.indices.data(), platform::kScreenWidth, frame.palette,
                      static_cast<std::uint32_t*>(argb->pixels));
    SDL_BlitScaled(argb, nullptr, window, nullptr);
    benchmark::DoNotOptimize(window->pixels);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(window);
  SDL_FreeSurface(argb);
}

void PresentSdlScaledTwice(benchmark::State& state) {
  presentThroughSdlStretch(state, kTwice);
}
BENCHMARK(PresentSdlScaledTwice);

void PresentSdlFilled(benchmark::State& state) {
  presentThroughSdlStretch(state, kFilledFullHd);
}
BENCHMARK(PresentSdlFilled);

void copyScaledFrame(benchmark::State& state, platform::PixelSize size) {
  const std::size_t pixels = static_cast<std::size_t>(size.width) * size.height;
  std::vector<std::uint32_t> from(pixels, 0xFF102030u);
  std::vector<std::uint32_t> to(pixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), pixels * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void PresentScaledTwiceMemcpy(benchmark::State& state) {
  copyScaledFrame(state, kTwice);
}
BENCHMARK(PresentScaledTwiceMemcpy);

void PresentFilledMemcpy(benchmark::State& state) {
  copyScaledFrame(state, kFilledFullHd);
}
BENCHMARK(PresentFilledMemcpy);

const bool kPresentCompared =
    bench::compare("PresentConvert", "PresentSdlConvert", 1.0, "present / SDL conversion") &&
    bench::compare("PresentConvert", "PresentMemcpy", 3.0, "present / memcpy of 32-bit") &&
    bench::compare("PresentScaledTwice", "PresentSdlScaledTwice", 1.0,
                   "present at 2x / conversion + SDL scaled blit") &&
    bench::compare("PresentScaledTwice", "PresentScaledTwiceMemcpy", 1.5,
                   "present at 2x / memcpy of the 2x 32-bit frame") &&
    bench::compare("PresentFilled", "PresentSdlFilled", 1.0,
                   "present filling 1440x1080 / conversion + SDL scaled blit") &&
    bench::compare("PresentFilled", "PresentFilledMemcpy", 1.5,
                   "present filling 1440x1080 / memcpy of that 32-bit frame");

}  // namespace
