#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "platform/virtual_key.h"
#include "platform/window.h"
#include "tests/integration/frame_capture.h"

namespace integration {

// What a scenario does to the running game through one backend: input as the player gives it,
// a loss of the display memory, and listening to the mixer.
class GameRig {
 public:
  virtual ~GameRig() = default;
  virtual platform::Window& window() = 0;

  // Input that arrives as a message.
  void key(platform::VirtualKey key) {
    ++inputs_;
    giveKey(key);
  }
  void mouseDown(std::int32_t x, std::int32_t y) {
    ++inputs_;
    giveMouseDown(x, y);
  }
  void mouseUp(std::int32_t x, std::int32_t y) {
    ++inputs_;
    giveMouseUp(x, y);
  }
  void focus(bool focused) {
    ++inputs_;
    giveFocus(focused);
  }
  void closeRequest() {
    ++inputs_;
    giveCloseRequest();
  }
  int inputs() const { return inputs_; }

  // Takes the display memory away; the game finds out at its next tick.
  virtual void loseSurfaces() = 0;
  // Whether the mixer gives the laser shot now.
  virtual bool laserHeard() = 0;
  // Lets game time pass, for play to move.
  virtual void advanceTime(std::uint32_t ms) = 0;

  FrameCapture capture;

 protected:
  virtual void giveKey(platform::VirtualKey key) = 0;
  virtual void giveMouseDown(std::int32_t x, std::int32_t y) = 0;
  virtual void giveMouseUp(std::int32_t x, std::int32_t y) = 0;
  virtual void giveFocus(bool focused) = 0;
  virtual void giveCloseRequest() = 0;

 private:
  int inputs_ = 0;
};

// Steps run one after another whenever the window finds no input waiting. A step checks what the
// game shows and may give input; the game then ticks the number of times the step asks for
// before the next step runs (at least once after a step that gave no input, since the pass it
// ran in found no message).
class Scenario {
 public:
  // Passes of the main loop after which a scenario that does not end counts as hung.
  static constexpr int kPassLimit = 100000;

  void then(std::string name, int ticksAfter, std::function<void()> step) {
    steps_.push_back(Step{std::move(name), ticksAfter, std::move(step)});
  }

  // For the window to call whenever it finds no input.
  void onIdle(GameRig& rig) {
    if (++passes_ > kPassLimit || steps_.empty()) {
      if (!ended_) {
        ADD_FAILURE() << (steps_.empty() ? "the game went on after the last step"
                                         : "the game hung at step " + steps_.front().name);
        ended_ = true;
        rig.closeRequest();
      }
      return;
    }
    if (idleTicks_ > 0) {
      --idleTicks_;
      return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    SCOPED_TRACE(step.name);
    const int inputsBefore = rig.inputs();
    step.run();
    const bool gaveInput = rig.inputs() != inputsBefore;
    idleTicks_ = gaveInput ? step.ticksAfter : std::max(step.ticksAfter - 1, 0);
    ++stepsRun_;
  }

  int stepsRun() const { return stepsRun_; }
  bool finished() const { return steps_.empty(); }

 private:
  struct Step {
    std::string name;
    int ticksAfter;
    std::function<void()> run;
  };
  std::deque<Step> steps_;
  int idleTicks_ = 0;
  int passes_ = 0;
  int stepsRun_ = 0;
  bool ended_ = false;
};

}  // namespace integration
