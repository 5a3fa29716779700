// The whole game on the SDL backend itself: SDL's offscreen video driver and disk audio driver,
// the player's input pushed into SDL's event queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_window.h"
#include "tests/integration/scripted_sdl_window.h"
#include "tests/integration/whole_game.h"
#include "tests/support/game_globals.h"
#include "tests/support/sdl_test_environment.h"

namespace {

// Hands the mixer to the SDL audio device and keeps what the device was given.
class ListeningOutput : public platform::AudioOutput {
 public:
  explicit ListeningOutput(platform::AudioOutput& device) : device_(device) {}

  bool start(platform::MixFunction mix) override {
    // The callback holds this object's address, so the object must live until the device stops
    // calling it. Mixing is done before the lock is taken; the lock covers only the shared record.
    return device_.start([this, mix = std::move(mix)](std::uint8_t* out, std::size_t count) {
      mix(out, count);
      const std::lock_guard<std::mutex> hold(lock_);
      heard_.append(reinterpret_cast<const char*>(out), count);
      mixed_.notify_all();
    });
  }
  void stop() override { device_.stop(); }

  // Waits until the device has been given the samples; the guard only ends a hang, since the
  // disk driver asks for a block every few milliseconds.
  bool hears(const std::string& samples) {
    std::unique_lock<std::mutex> hold(lock_);
    // The condition is tested before waiting, so a shot already recorded returns at once. The
    // search runs over the joined record, so a shot split between two blocks is found too. After
    // 30 seconds of real time, which the fake clock does not move, the result is false and the
    // step fails.
    return mixed_.wait_for(hold, std::chrono::seconds(30),
                           [&] { return heard_.find(samples) != std::string::npos; });
  }

 private:
  platform::AudioOutput& device_;
  std::mutex lock_;
  std::condition_variable mixed_;
  // Grows for the whole run and is never cleared; lock_ guards it, since the device's callback
  // appends while the test searches.
  std::string heard_;
};

struct KeyEvent {
  platform::VirtualKey key;
  SDL_Keycode keycode;
  SDL_Scancode scancode;
};
// Covers the keys the scenario presses; a step that uses another key needs a row here.
constexpr KeyEvent kKeys[] = {
    {'A', SDLK_a, SDL_SCANCODE_A},
    {'H', SDLK_h, SDL_SCANCODE_H},
    {'N', SDLK_n, SDL_SCANCODE_N},
    {platform::kKeySpace, SDLK_SPACE, SDL_SCANCODE_SPACE},
    {platform::kKeyEscape, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
    {platform::kKeyF1, SDLK_F1, SDL_SCANCODE_F1},
};

class SdlRig : public integration::GameRig {
 public:
  // The scenario is held by reference in the idle callback, so it must outlive the rig.
  explicit SdlRig(integration::Scenario& scenario) {
    std::string error;
    backend_ = platform::startSdlBackend(platform::startOptions(true), error);
    if (!backend_) {
      ADD_FAILURE() << error;
      // A failure recorded in a constructor cannot end the test, so window_ stays null and
      // started() tells the test to stop.
      return;
    }
    window_ = std::make_unique<integration::ScriptedSdlWindow>(
        backend_->nativeWindow(), backend_->sdlDisplay(),
        [this, &scenario] { scenario.onIdle(*this); });
    capture.setNext(&backend_->sdlDisplay());
    listening_ = std::make_unique<ListeningOutput>(backend_->audio());
    platform::setDisplayBackend(&capture);
    platform::setAudioOutput(listening_.get());
  }
  ~SdlRig() override {
    // The globals point at capture and listening_, so they are cleared here, before the members
    // are destroyed.
    platform::setDisplayBackend(nullptr);
    platform::setAudioOutput(nullptr);
  }

  bool started() const { return window_ != nullptr; }
  platform::Window& window() override { return *window_; }
  // Goes through SDL's event queue, where the headless rig reports the loss directly.
  void loseSurfaces() override { push(SDL_RENDER_TARGETS_RESET); }
  bool laserHeard() override { return listening_->hears(testsupport::laserSamples()); }
  void advanceTime(std::uint32_t ms) override { clock_.advance(ms); }

 protected:
  void giveKey(platform::VirtualKey key) override {
    for (const KeyEvent& k : kKeys) {
      if (k.key == key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = k.keycode;
        event.key.keysym.scancode = k.scancode;
        SDL_PushEvent(&event);
        return;
      }
    }
    // Nothing is pushed, yet key() has already counted an input, so the scenario goes on as if one
    // were given.
    ADD_FAILURE() << "no SDL key for " << key;
  }
  void giveMouseDown(std::int32_t x, std::int32_t y) override {
    pushButton(SDL_MOUSEBUTTONDOWN, x, y);
  }
  void giveMouseUp(std::int32_t x, std::int32_t y) override { pushButton(SDL_MOUSEBUTTONUP, x, y); }
  void giveFocus(bool focused) override { integration::pushFocusChange(focused); }
  void giveCloseRequest() override { push(SDL_QUIT); }

 private:
  static void push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  }
  void pushButton(Uint32 type, std::int32_t x, std::int32_t y) {
    // Steps name points in the game's picture, while SDL mouse events carry window coordinates.
    const platform::PixelPoint point = backend_->sdlDisplay().mapping().toWindow(x, y);
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = point.x;
    event.button.y = point.y;
    SDL_PushEvent(&event);
  }

  // Declared first, so game time is already fake when the backend starts and stays so until the
  // backend is gone.
  platform::FakeClock clock_{40000};
  // Must stay above window_ and listening_: both use parts of the backend, and members are
  // destroyed in reverse order.
  std::unique_ptr<platform::SdlBackend> backend_;
  std::unique_ptr<integration::ScriptedSdlWindow> window_;
  std::unique_ptr<ListeningOutput> listening_;
};

// The game starts from its globals as a program does.
class WholeGameOnSdl : public testsupport::GlobalsTest {};

TEST_F(WholeGameOnSdl, FromTheLogosToQuittingOnTheStartMenu) {
  // Comes before the rig, whose constructor starts SDL, and so is also destroyed after it.
  const sdltest::SdlTestEnvironment environment("disk");
  testsupport::TempDir dir;
  testsupport::writeGameFiles(dir);
  integration::Scenario scenario;
  SdlRig rig(scenario);
  // Stops here when the backend did not start, since window() would dereference a null pointer.
  ASSERT_TRUE(rig.started());

  const std::int32_t exitCode = integration::playWholeGame(rig, scenario);

  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(scenario.finished());
  // The rig is still alive at this point, so its window can be asked whether the shell closed it
  // and showed the cursor again.
  integration::expectEverythingReleased(rig);
}

}  // namespace
