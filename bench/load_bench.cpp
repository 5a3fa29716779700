// Start-up: loading every picture of the game (backdrop, font, sprite catalogue, foreground)
// onto the display, against reading the same files' bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/comparison.h"
#include "graphics/display_device.h"
#include "platform/headless/headless_display.h"

namespace {

constexpr const char* kStartUpPictures[] = {"BackGround.bmp", "Text.bmp", "Sprites.bmp",
                                            "ForeGround.bmp"};

// The names are relative, so this tests the working directory. On false the benchmark is already
// marked as skipped and the caller must return.
bool gameDataOrSkip(benchmark::State& state) {
  for (const char* name : kStartUpPictures) {
    if (!std::filesystem::exists(name)) {
      state.SkipWithError("run from the folder of generated pictures (scripts/bench.sh does)");
      return false;
    }
  }
  return true;
}

void LoadPictures(benchmark::State& state) {
  if (!gameDataOrSkip(state)) {
    return;
  }
  // The display is set up once, outside the timing, and stays alive through the loop that loads
  // onto it.
  platform::HeadlessDisplay screen;
  if (!createDisplay()) {
    state.SkipWithError("the display could not be made");
    return;
  }
  for (auto _ : state) {
    if (!loadPictures()) {
      // SkipWithError() does not leave the loop by itself, hence the break.
      state.SkipWithError("the pictures did not load");
      break;
    }
  }
}
BENCHMARK(LoadPictures)->Unit(benchmark::kMicrosecond);

void ReadPictureBytes(benchmark::State& state) {
  if (!gameDataOrSkip(state)) {
    return;
  }
  std::vector<std::uint8_t> bytes;
  std::int64_t total = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter shows the bytes of one pass over the files, not of all
    // iterations.
    total = 0;
    for (const char* name : kStartUpPictures) {
      std::FILE* file = std::fopen(name, "rb");
      if (file == nullptr) {
        state.SkipWithError("a picture could not be opened");
        return;
      }
      // Shrinking a vector keeps its capacity, so once the largest file has been read the later
      // passes allocate nothing.
      bytes.resize(static_cast<std::size_t>(std::filesystem::file_size(name)));
      total += static_cast<std::int64_t>(std::fread(bytes.data(), 1, bytes.size(), file));
      std::fclose(file);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(ReadPictureBytes)->Unit(benchmark::kMicrosecond);

// With no target the summary gives no verdict: 400 us over 100 us prints 4.000 with a dash for the
// target.
const bool kLoadCompared =
    bench::compare("LoadPictures", "ReadPictureBytes", 0.0, "load pictures / read bytes");

}  // namespace
