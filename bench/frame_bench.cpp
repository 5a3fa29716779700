// Composing one play frame headless (backdrop, 53 objects with the two 640 x 480 foreground
// halves, status line) against memcpy of as many bytes, and against the same blits done by
// SDL's software blitter on 8-bit surfaces with colour key 215, with and without its run-length
// acceleration.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "bench/comparison.h"
#include "bench/play_scene.h"
#include "graphics/display_device.h"
#include "graphics/play_screen.h"

namespace {

using platform::BlitRequest;

// The bytes a blit moves once clipped to the screen and to its source, as the surface layer
// clips it.
std::int64_t clippedBytes(const BlitRequest& blit) {
  std::int64_t left = blit.destination.left;
  std::int64_t top = blit.destination.top;
  std::int64_t right = blit.destination.right;
  std::int64_t bottom = blit.destination.bottom;
  // dx and dy carry source coordinates to the screen, so the source picture covers dx to dx +
  // width there. A picture 64 wide drawn whole at x = -10 has dx = -10 and spans -10 to 54; the
  // screen's left edge cuts that to 0 to 54, so 54 bytes count for each visible row.
  const std::int64_t dx = left - blit.sourceRect.left;
  const std::int64_t dy = top - blit.sourceRect.top;
  left = std::max({left, std::int64_t{0}, dx});
  top = std::max({top, std::int64_t{0}, dy});
  right = std::min({right, std::int64_t{platform::kScreenWidth}, dx + blit.source->width()});
  bottom = std::min({bottom, std::int64_t{platform::kScreenHeight}, dy + blit.source->height()});
  return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

// Pixels under several blits count once for each blit, and transparent ones count too, so the sum
// can exceed the size of the screen.
std::int64_t frameBytes(const std::vector<BlitRequest>& blits) {
  std::int64_t bytes = 0;
  for (const BlitRequest& blit : blits) {
    bytes += clippedBytes(blit);
  }
  return bytes;
}

// On false the benchmark is already marked as skipped and the caller must return before its timed
// loop. On true the level has just been restarted, so a benchmark does not carry on from where the
// one before left it.
bool sceneOrSkip(benchmark::State& state) {
  if (!bench::PlayScene::ready()) {
    state.SkipWithError("the display or the pictures could not be made");
    return false;
  }
  bench::PlayScene::restartLevel();
  return true;
}

void describe(benchmark::State& state, const std::vector<BlitRequest>& blits) {
  state.counters["objects"] = bench::PlayScene::objectCount();
  state.counters["blits"] = static_cast<double>(blits.size());
  state.counters["bytes"] = static_cast<double>(frameBytes(blits));
  state.counters["game_art"] = bench::PlayScene::usesGameData() ? 1 : 0;
}

void PlayFrame(benchmark::State& state) {
  if (!sceneOrSkip(state)) {
    return;
  }
  // Recorded outside the timed loop; here the list serves only the counters.
  const std::vector<BlitRequest> blits = bench::PlayScene::recordFrame();
  for (auto _ : state) {
    drawPlayFrame();
    benchmark::ClobberMemory();
  }
  describe(state, blits);
}
BENCHMARK(PlayFrame);

void PlayFrameMemcpy(benchmark::State& state) {
  if (!sceneOrSkip(state)) {
    return;
  }
  const auto bytes = static_cast<std::size_t>(frameBytes(bench::PlayScene::recordFrame()));
  // Both buffers are written here, before timing starts, so that the first touch of their memory
  // does not fall into the loop.
  std::vector<std::uint8_t> from(bytes, 7);
  std::vector<std::uint8_t> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PlayFrameMemcpy);

// The frame's surfaces as SDL surfaces, all with one palette, so that SDL copies indices
// unchanged as our layer does.
class SdlFrame {
 public:
  SdlFrame(const std::vector<BlitRequest>& blits, bool runLengths) {
    palette_ = SDL_AllocPalette(256);
    for (int i = 0; i < 256; ++i) {
      // Red equals the index, so no two entries share a colour: entry 200 is (200, 55, 100).
      palette_->colors[i] = SDL_Color{static_cast<Uint8>(i), static_cast<Uint8>(255 - i),
                                      static_cast<Uint8>(i / 2), 255};
    }
    target_ = makeSurface(*backBuffer, false, false);
    for (const BlitRequest& blit : blits) {
      // A blit that asks for the key but whose source has none is copied opaque.
      const bool keyed =
          blit.mode == platform::BlitMode::SourceKey && blit.source->sourceColourKey().has_value();
      // In SDL the colour key belongs to the surface, not to the blit, so a picture drawn both
      // with and without its key needs two copies.
      const auto key = std::make_pair(blit.source, keyed);
      if (sources_.count(key) == 0) {
        sources_[key] =
            makeSurface(*const_cast<platform::Surface*>(blit.source), keyed, runLengths);
      }
      SDL_Rect from{blit.sourceRect.left, blit.sourceRect.top,
                    static_cast<int>(blit.sourceRect.width()),
                    static_cast<int>(blit.sourceRect.height())};
      SDL_Rect to{blit.destination.left, blit.destination.top, from.w, from.h};
      if (!blit.sourceRect.empty()) {
        blits_.push_back(Blit{sources_[key], from, to});
      }
    }
  }
  // Each surface holds its own reference to the palette, so SDL_FreePalette() gives up only the
  // one from the constructor. The pointers in blits_ are borrowed from sources_ and must not be
  // freed again.
  ~SdlFrame() {
    for (auto& entry : sources_) {
      SDL_FreeSurface(entry.second);
    }
    SDL_FreeSurface(target_);
    SDL_FreePalette(palette_);
  }
  SdlFrame(const SdlFrame&) = delete;
  SdlFrame& operator=(const SdlFrame&) = delete;

  void compose() {
    for (const Blit& blit : blits_) {
      // SDL writes the clipped rectangle back into the destination it is given. Without these
      // copies a sprite stored at x = -10 would stand at 0 from the second compose() on, and the
      // later passes would draw another picture.
      SDL_Rect from = blit.from;
      SDL_Rect to = blit.to;
      SDL_BlitSurface(blit.source, &from, target_, &to);
    }
  }
  const SDL_Surface* target() const { return target_; }
  void clear() { SDL_FillRect(target_, nullptr, 0); }

  // Whether SDL's picture is, pixel for pixel, the one our layer left in the back buffer.
  bool matchesBackBuffer() const {
    platform::SurfaceLock access;
    if (backBuffer->lock(access) != platform::SurfaceResult::Ok) {
      return false;
    }
    bool same = true;
    for (int y = 0; y < platform::kScreenHeight && same; ++y) {
      // Only the screen's width is compared in each row, since the two pitches, and so the padding
      // after the pixels, may differ.
      same = std::memcmp(static_cast<const Uint8*>(target_->pixels) + y * target_->pitch,
                         access.topRow + y * access.pitch, platform::kScreenWidth) == 0;
    }
    backBuffer->unlock();
    return same;
  }

 private:
  struct Blit {
    SDL_Surface* source;
    SDL_Rect from;
    SDL_Rect to;
  };

  SDL_Surface* makeSurface(platform::Surface& surface, bool keyed, bool runLengths) {
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, surface.width(), surface.height(), 8,
                                                       SDL_PIXELFORMAT_INDEX8);
    SDL_SetSurfacePalette(made, palette_);
    platform::SurfaceLock access;
    if (surface.lock(access) == platform::SurfaceResult::Ok) {
      for (int y = 0; y < surface.height(); ++y) {
        std::memcpy(static_cast<Uint8*>(made->pixels) + y * made->pitch,
                    access.topRow + y * access.pitch, static_cast<std::size_t>(surface.width()));
      }
      surface.unlock();
    }
    if (keyed) {
      SDL_SetColorKey(made, SDL_TRUE, platform::kColourKey);
    }
    // This only asks for run lengths; SDL encodes the surface when it is first blitted, so that
    // cost falls on the first compose().
    SDL_SetSurfaceRLE(made, runLengths ? 1 : 0);
    return made;
  }

  SDL_Palette* palette_ = nullptr;
  SDL_Surface* target_ = nullptr;
  std::map<std::pair<const platform::Surface*, bool>, SDL_Surface*> sources_;
  std::vector<Blit> blits_;
};

void composeWithSdl(benchmark::State& state, bool runLengths) {
  if (!sceneOrSkip(state)) {
    return;
  }
  const std::vector<BlitRequest> blits = bench::PlayScene::recordFrame();
  SdlFrame frame(blits, runLengths);
  frame.clear();
  // This untimed pass makes the picture to compare and lets SDL do its first-blit work, run-length
  // encoding included, so that the loop below times repeated blits alone. The comparison needs the
  // back buffer to hold the recorded frame still.
  frame.compose();
  state.counters["same_picture"] = frame.matchesBackBuffer() ? 1 : 0;
  for (auto _ : state) {
    frame.compose();
    benchmark::DoNotOptimize(frame.target()->pixels);
    benchmark::ClobberMemory();
  }
  describe(state, blits);
}

void PlayFrameSdlBlit(benchmark::State& state) {
  composeWithSdl(state, false);
}
BENCHMARK(PlayFrameSdlBlit);

void PlayFrameSdlRleBlit(benchmark::State& state) {
  composeWithSdl(state, true);
}
BENCHMARK(PlayFrameSdlRleBlit);

// compare() returns true, so the && chain reaches all three calls, and the summary prints them in
// this order. Targets are upper limits on the ratio: 1.0 asks the play frame to be no slower than
// SDL, and 3.0 allows it three times the memcpy, so 90 us against 40 us is 2.25 and met.
const bool kFrameCompared =
    bench::compare("PlayFrame", "PlayFrameSdlRleBlit", 1.0, "play frame / SDL RLE blits") &&
    bench::compare("PlayFrame", "PlayFrameSdlBlit", 1.0, "play frame / SDL blits") &&
    bench::compare("PlayFrame", "PlayFrameMemcpy", 3.0, "play frame / memcpy");

}  // namespace
