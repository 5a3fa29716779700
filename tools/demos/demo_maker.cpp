// Makes the attract loop's demo of one rules: the soak's hunter plays one game through the
// headless window's messages, the path a player's keys take, so that the game the recorder kept
// replays exactly. Everything it reads comes from a fixed seed and the fake clock: the same
// source makes the same bytes.
//   zandor_demo_maker DATA_FOLDER DEMO_NAME OUTPUT
// DEMO_NAME is the file name the attract loop looks for (Demo<rules>.zvr), which says the rules.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_window.h"
#include "platform/virtual_key.h"
#include "screens/application_shell.h"
#include "screens/attract_loop.h"
#include "screens/game_recorder.h"
#include "state/game_state.h"
#include "state/rules.h"
#include "tests/soak/autopilot.h"
#include "world/object_table.h"
#include "world/random_source.h"

namespace {

// The demo's length: the game is left by Esc after this much play, unless it ends before.
constexpr std::uint32_t kDemoPlayMs = 45 * 1000;
// What the fake clock moves on per pass, standing for the display's pacing.
constexpr std::uint32_t kFrameMs = 16;
// A run that has not come back to the start menu by then, or in so many passes, has hung.
constexpr std::uint32_t kLongestRunMs = 10 * 60 * 1000;
constexpr std::int64_t kMostPasses = 1000 * 1000;
constexpr std::uint32_t kSeed = 1991;

class DemoPlayer {
 public:
  explicit DemoPlayer(platform::HeadlessWindow& window) : window_(window), clock_(kSeed) {}

  bool played() const { return played_ && !hung_; }
  // Between two passes of the main loop that found no input: the player acts on what shows.
  // Play moves on by a frame a pass; the other screens wait out their time, which moves the
  // fake clock on by itself.
  void onIdle() {
    // The shell ticks only on a pass that finds no message, so input is followed by a tick.
    if (inputGiven_) {
      inputGiven_ = false;
      if (currentScreen == Playing) {
        clock_.advance(kFrameMs);
      }
      return;
    }
    if (clock_.now() - kSeed > kLongestRunMs || ++passes_ > kMostPasses) {
      hung_ = true;
      window_.scriptCloseRequest();
      return;
    }
    switch (currentScreen) {
      case StartMenu:
        if (played_) {
          window_.scriptCloseRequest();
        } else {
          press('N');
        }
        return;
      case Playing:
        play();
        return;
      default:
        return;
    }
  }

 private:
  void press(platform::VirtualKey key) {
    window_.scriptKeyPress(key);
    inputGiven_ = true;
  }

  void play() {
    if (!played_) {
      played_ = true;
      startedAt_ = clock_.now();
    }
    if (clock_.now() - startedAt_ >= kDemoPlayMs) {
      press(platform::kKeyEscape);
      return;
    }
    const soak::ShipOrders orders = soak::huntOrders(soak::lookAtWorld());
    if (!orders.given) {
      clock_.advance(kFrameMs);
      return;
    }
    const GameObject* ship = objectTable.objectAt(objectTable.getPlayerSlot());
    soak::pressOrderKeys(ship->vx, ship->vy, orders,
                         [this](platform::VirtualKey key) { press(key); });
    if (!inputGiven_) {
      clock_.advance(kFrameMs);
    }
  }

  platform::HeadlessWindow& window_;
  platform::FakeClock clock_;
  bool played_ = false;
  bool hung_ = false;
  bool inputGiven_ = false;
  std::int64_t passes_ = 0;
  std::uint32_t startedAt_ = 0;
};

std::optional<RulesId> rulesOfDemo(std::string_view name) {
  for (const RulesRow& row : kRulesTable) {
    if (name == builtDemoName(row.id)) {
      return row.id;
    }
  }
  return std::nullopt;
}

bool writeBytes(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: zandor_demo_maker DATA_FOLDER DEMO_NAME OUTPUT\n", stderr);
    return 2;
  }
  const std::optional<RulesId> rules = rulesOfDemo(argv[2]);
  if (!rules) {
    std::fprintf(stderr, "zandor_demo_maker: %s is no rules' demo\n", argv[2]);
    return 2;
  }
  platform::setDataFolders({argv[1]});
  platform::HeadlessWindow window;
  DemoPlayer player(window);
  window.setIdleHandler([&player](platform::HeadlessWindow&) { player.onIdle(); });
  randomSource.seed(kSeed);
  playRules = *rules;
  const int exitCode = WinMain(window);
  const std::vector<std::uint8_t>& demo = lastGameRecording();
  if (exitCode != 0 || !player.played() || demo.empty()) {
    std::fprintf(stderr, "zandor_demo_maker: no game was recorded (exit code %d)\n", exitCode);
    return 1;
  }
  if (!writeBytes(argv[3], demo)) {
    std::fprintf(stderr, "zandor_demo_maker: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
