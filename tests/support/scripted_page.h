#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/web/web_page.h"

namespace webtest {

// The browser page as a test plays it: frames are kept, waits count and run the test's own
// handler (which may give input as the page's events would), the focus and the pads are plain
// state.
class ScriptedPage : public platform::WebPage {
 public:
  void showFrame(const std::uint8_t* rgba) override {
    lastFrame.assign(rgba, rgba + platform::kScreenWidth * platform::kScreenHeight * 4);
    ++framesShown;
    calls.push_back(Call::ShowFrame);
  }
  void waitForFrame() override {
    ++frameWaits;
    calls.push_back(Call::WaitForFrame);
  }
  void pollInput(bool wait) override {
    ++(wait ? inputWaits : inputPolls);
    if (onPoll) {
      onPoll(wait);
    }
  }
  void waitForInputFor(std::uint32_t limitMs) override {
    ++limitedWaits;
    lastLimit = limitMs;
    if (onPoll) {
      onPoll(true);
    }
  }
  bool active() override { return isActive; }
  void setCursorShown(bool shown) override { cursorShown = shown; }
  void readGamepads(std::vector<platform::GamepadState>& out) override { out = pads; }
  bool webAudioAvailable() override { return hasWebAudio; }

  enum class Call { ShowFrame, WaitForFrame };

  bool isActive = true;
  bool hasWebAudio = true;
  bool cursorShown = true;
  std::vector<platform::GamepadState> pads;
  std::function<void(bool wait)> onPoll;

  std::vector<std::uint8_t> lastFrame;
  std::vector<Call> calls;
  int framesShown = 0;
  int frameWaits = 0;
  int inputWaits = 0;
  int inputPolls = 0;
  int limitedWaits = 0;
  std::uint32_t lastLimit = 0;
};

}  // namespace webtest
