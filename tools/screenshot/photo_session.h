#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"

namespace screenshot {

// A fixed round of the game for the camera: past the logos with a key each, a photo of the start
// menu with PLAY held down, its release, a few seconds of flying and shooting on the fake clock,
// a photo of the play screen, and the window closed. Runs inside the shell as the window's idle
// handler.
class PhotoSession {
 public:
  PhotoSession(platform::HeadlessWindow& window, const platform::HeadlessDisplay& display,
               platform::FakeClock& clock);

  // Looks at the screen the game shows and gives the next input or lets time pass.
  void onIdle();

  const std::optional<platform::ShownFrame>& startMenuPhoto() const { return startMenuPhoto_; }
  const std::optional<platform::ShownFrame>& playPhoto() const { return playPhoto_; }

 private:
  void passPictureScreen();
  void leaveStartMenu();
  void play();
  std::optional<platform::ShownFrame> lastFrame() const;
  void finish();

  platform::HeadlessWindow& window_;
  const platform::HeadlessDisplay& display_;
  platform::FakeClock& clock_;
  std::size_t nextInput_ = 0;
  std::uint32_t playStartedAt_ = 0;
  std::int32_t keyGivenOn_ = -1;
  std::int64_t passes_ = 0;
  bool playButtonPressed_ = false;
  bool playStarted_ = false;
  bool finished_ = false;
  std::optional<platform::ShownFrame> startMenuPhoto_;
  std::optional<platform::ShownFrame> playPhoto_;
};

}  // namespace screenshot
