// One whole tickScreen of play with the headless backend: the world's step, the frame composed
// and flipped to the headless display, every 16 ms of game time as at 60 frames a second, with
// a shot every quarter second. Reported as frames per second on one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/comparison.h"
#include "bench/play_scene.h"
#include "platform/audio_output.h"
#include "platform/headless/headless_audio.h"
#include "screens/screen_flow.h"
#include "sound/game_sounds.h"
#include "sound/sound_bank.h"
#include "world/object_table.h"

namespace {

constexpr std::uint32_t kFrameTime = 16;
constexpr std::int64_t kTicksPerShot = 15;

void PlayTick(benchmark::State& state) {
  if (!bench::PlayScene::ready()) {
    state.SkipWithError("the display or the pictures could not be made");
    return;
  }
  platform::HeadlessAudio audio;
  platform::setAudioOutput(&audio);
  soundBank = std::make_unique<PausableSoundBank>();
  loadGameSounds(kLaserSet);
  bench::PlayScene::restartLevel();
  currentScreen = StartMenu;
  enterScreen(Playing);
  std::int64_t ticks = 0;
  std::int64_t newGames = 0;
  for (auto _ : state) {
    bench::PlayScene::advanceClock(kFrameTime);
    if (++ticks % kTicksPerShot == 0) {
      objectTable.fire();
    }
    tickScreen();
    if (currentScreen != Playing) {
      // The game was lost; the next one starts as from the start menu.
      state.PauseTiming();
      enterScreen(StartMenu);
      enterScreen(Playing);
      ++newGames;
      state.ResumeTiming();
    }
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["new_games"] = static_cast<double>(newGames);
  state.counters["flips"] = static_cast<double>(bench::PlayScene::screen().flipCount());
  soundBank.reset();
  platform::setAudioOutput(nullptr);
}
BENCHMARK(PlayTick);

const bool kTickCompared = bench::rate("PlayTick", "frames/s", "play tick, headless, one core");

}  // namespace
