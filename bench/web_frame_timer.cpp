// One play frame timed the same way natively and in the browser: the whole tick of play (the
// world's step, the frame composed and flipped, and its presentation by the web backend's
// display), and its two halves alone, composing and presenting. Presenting is the palette
// conversion into the canvas's pixels and their hand-over: in the browser to the canvas
// (putImageData), natively a copy of the same bytes, as SDL_UpdateTexture makes into its
// streaming texture at the least. Run from the generated data folder (scripts/web_bench.sh);
// prints one line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/play_scene.h"
#include "graphics/display_device.h"
#include "graphics/play_screen.h"
#include "platform/display_backend.h"
#include "platform/web/web_display.h"
#include "platform/web/web_page.h"
#include "screens/screen_flow.h"
#include "world/object_table.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The canvas of emscripten's own page.
EM_JS(void, putOnCanvas, (const std::uint8_t* rgba), {
  if (!globalThis.document) {
    return;
  }
  if (!Module.timerImage) {
    var canvas = document.getElementById('canvas');
    canvas.width = 640;
    canvas.height = 480;
    Module.timerContext = canvas.getContext('2d', {alpha : false});
    Module.timerImage =
        new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
  }
  Module.timerContext.putImageData(Module.timerImage, 0, 0);
});
#endif

namespace {

constexpr std::uint32_t kFrameTime = 16;
constexpr int kTicksPerShot = 15;
// The browser compiles hot code again, optimised, only after it has run for a while (a game
// runs for minutes); so rounds go on for some seconds and the best of them is taken.
constexpr double kMeasuringMicroseconds = 8e6;
constexpr int kLeastRounds = 8;
constexpr int kFrames = 600;

// A page without waits: the fake clock of the scene takes the pacer's sleeps.
class TimerPage : public platform::WebPage {
 public:
  void showFrame(const std::uint8_t* rgba) override {
#ifdef __EMSCRIPTEN__
    putOnCanvas(rgba);
#else
    std::memcpy(texture_.data(), rgba, texture_.size());
    benchmarkSink = texture_[static_cast<std::size_t>(rgba[0])];
#endif
  }
  void waitForFrame() override {}
  void pollInput(bool) override {}
  void waitForInputFor(std::uint32_t) override {}
  bool active() override {
    return true;
  }
  void setCursorShown(bool) override {}
  void readGamepads(std::vector<platform::GamepadState>& pads) override {
    pads.clear();
  }
  bool webAudioAvailable() override {
    return false;
  }

  // Read back, so that the copy is not left out.
  volatile std::uint8_t benchmarkSink = 0;

 private:
  std::vector<std::uint8_t> texture_ =
      std::vector<std::uint8_t>(std::size_t{4} * platform::kScreenWidth * platform::kScreenHeight);
};

template <typename Step>
double microsecondsPerRun(int runs, Step step) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    step(i);
  }
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  return took.count() / runs;
}

void playTick(int i) {
  bench::PlayScene::advanceClock(kFrameTime);
  if (i % kTicksPerShot == 0) {
    objectTable.fire();
  }
  tickScreen();
  if (currentScreen != Playing) {
    enterScreen(StartMenu);
    enterScreen(Playing);
  }
}

}  // namespace

int main() {
  if (!bench::PlayScene::ready()) {
    std::fprintf(stderr, "frame_timer: the display or the pictures could not be made\n");
    return 1;
  }
  TimerPage page;
  platform::WebDisplay display(page);
  platform::setDisplayBackend(&display);
  bench::PlayScene::restartLevel();
  currentScreen = StartMenu;
  enterScreen(Playing);

  std::vector<std::uint8_t> frame(static_cast<std::size_t>(platform::kScreenWidth) *
                                  platform::kScreenHeight);
  double tick = 1e9;
  double compose = 1e9;
  double present = 1e9;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0;
       round < kLeastRounds ||
       std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() <
           kMeasuringMicroseconds;
       ++round) {
    tick = std::min(tick, microsecondsPerRun(kFrames, playTick));
    compose = std::min(compose, microsecondsPerRun(kFrames, [](int) { drawPlayFrame(); }));
    present =
        std::min(present, microsecondsPerRun(kFrames, [&](int i) {
                   frame[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
                   display.present(frame.data(), platform::kScreenWidth, primaryPalette->entries());
                 }));
  }
  std::printf("frame_timer: tick_us=%.1f compose_us=%.1f present_us=%.1f game_art=%d\n", tick,
              compose, present, bench::PlayScene::usesGameData() ? 1 : 0);
  platform::setDisplayBackend(nullptr);
  return 0;
}
