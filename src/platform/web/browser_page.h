#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/letterbox.h"
#include "platform/web/web_audio_output.h"
#include "platform/web/web_page.h"
#include "platform/web/web_window.h"

namespace platform {

// The page in the browser (emscripten only): the canvas and the waits through web_page.js, the
// DOM's key, mouse, focus, visibility and size events through emscripten's HTML5 API, handed to
// the window; the pads through the Gamepad API.
class BrowserPage : public WebPage {
 public:
  BrowserPage();
  ~BrowserPage() override;
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  // Starts handing the page's events to the window and the audio node's pulls to the output;
  // until detach.
  void attach(WebWindow& window, WebAudioOutput& audio);
  void detach();
  // Tells the page that the game has ended, with its exit code.
  void ended(std::int32_t exitCode);

  void showFrame(const std::uint8_t* rgba) override;
  void waitForFrame() override;
  void pollInput(bool wait) override;
  void waitForInputFor(std::uint32_t limitMs) override;
  bool active() override;
  void setCursorShown(bool shown) override;
  void readGamepads(std::vector<GamepadState>& pads) override;
  bool webAudioAvailable() override;

  // For the event callbacks.
  WebWindow* window() const { return window_; }
  // Places the picture on the stage for the stage's size now.
  void layOut();
  // The player's first click or key on the page's start layer: the game's time begins.
  void start();
  // The player's choice of scaling; the picture is placed again.
  void setScaleMode(ScaleMode mode);
  // Shows the touch controls of extended play (the bomb) or hides them.
  void setExtendedPlay(bool extended);
  // Reports the page's activation to the window when it changed.
  void checkActive();

  // The page's storage (localStorage) under key, for files the game keeps between visits:
  // writes what is kept to the file at path (nothing when nothing is), or keeps the file's
  // text. Storage the browser refuses keeps nothing, and the game plays on.
  void restoreFile(const std::string& path, const std::string& key);
  void keepFile(const std::string& path, const std::string& key);
  // Hands the file to the player as a download, and removes it.
  void offerFile(const std::string& path);

 private:
  WebWindow* window_ = nullptr;
};

}  // namespace platform
