// Presenting: the 640 x 480 front buffer of palette indices turned into 32-bit pixels through
// the palette, against SDL's own conversion of an 8-bit paletted surface to ARGB8888 and
// against memcpy of the 32-bit result.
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

const bool kPresentCompared =
    bench::compare("PresentConvert", "PresentSdlConvert", 1.0, "present / SDL conversion") &&
    bench::compare("PresentConvert", "PresentMemcpy", 3.0, "present / memcpy of 32-bit");

}  // namespace
