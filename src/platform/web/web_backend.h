#pragma once

#include "platform/backend.h"
#include "platform/web/browser_page.h"
#include "platform/web/web_audio_output.h"
#include "platform/web/web_display.h"
#include "platform/web/web_window.h"

namespace platform {

// The browser's page with the game's canvas, its events and its Web Audio, for the time the
// game runs: what startBackend gives in the page's program.
class WebBackend : public Backend {
 public:
  WebBackend();
  ~WebBackend() override;

  Window& window() override { return window_; }
  DisplayBackend& display() override { return display_; }
  AudioOutput& audio() override { return audio_; }
  ShellWindow& shellWindow() override { return window_; }
  ShellDisplay& shellDisplay() override { return display_; }
  // The page shows its own icon.
  void setIcon(const ArgbPicture& /*icon*/) override {}
  void setButtonMeanings(std::span<const ButtonMeaning> meanings) override {
    window_.setButtonMeanings(meanings);
  }
  // A page's canvas does not go away under the game.
  void setDisplayLostHandler(std::function<void()> /*lastWords*/) override {}
  // Lets go of the page's events and tells the page the game's exit code.
  void ended(std::int32_t exitCode) override;

  BrowserPage& page() { return page_; }
  WebWindow& webWindow() { return window_; }

 private:
  BrowserPage page_;
  WebWindow window_;
  WebDisplay display_;
  WebAudioOutput audio_;
  bool attached_ = false;
};

// The web backend behind the handle that startBackend gave in the page's program.
WebBackend& webBackendOf(Backend& started);

}  // namespace platform
