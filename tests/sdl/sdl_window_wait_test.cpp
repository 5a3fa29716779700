// The SDL window's wait with a limit, which a help page waits with: input that arrives ends it,
// and a wait that finds none gives no message.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_window.h"
#include "tests/support/sdl_test_environment.h"

namespace {

class SdlWindowWait : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend = platform::startSdlBackend(platform::startOptions(true), error);
    ASSERT_TRUE(backend) << error;
    ASSERT_TRUE(window().create(
        "Zandor: Velmarch",
        [](platform::Window& w, platform::MessageKind kind, std::uint32_t first,
           std::uint32_t second) { return w.defaultProcedure(kind, first, second); }));
    window().show();
    drain();
  }

  platform::SdlWindow& window() { return backend->sdlWindow(); }

  void drain() {
    platform::Message message;
    while (window().peekMessage(message)) {
      window().getMessage(message);
    }
  }

  sdltest::SdlTestEnvironment environment;
  std::unique_ptr<platform::SdlBackend> backend;
};

TEST_F(SdlWindowWait, AKeyThatArrivesEndsTheWaitAsItsMessage) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_a;
  event.key.keysym.scancode = SDL_SCANCODE_A;
  SDL_PushEvent(&event);
  // A wait of a minute: it must end with the key, not with the limit.
  window().waitMessageFor(60000);
  platform::Message message;
  ASSERT_TRUE(window().peekMessage(message));
  EXPECT_EQ(message.kind, platform::MessageKeyDown);
  EXPECT_EQ(message.firstParam, static_cast<std::uint32_t>('A'));
}

TEST_F(SdlWindowWait, AWaitThatFindsNothingGivesNoMessage) {
  window().waitMessageFor(1);
  platform::Message message;
  EXPECT_FALSE(window().peekMessage(message));
}

}  // namespace
