#include "platform/web/web_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "tests/web/scripted_page.h"

namespace {

using platform::DomKey;
using platform::Message;
using platform::MessageKind;

class WebWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.create(
        "Zandor: Velmarch",
        [this](platform::Window&, MessageKind kind, std::uint32_t first, std::uint32_t second) {
          if (kind != platform::MessageCreate) {
            received.push_back(Message{kind, first, second});
          }
          return 0;
        }));
  }

  // Every message waiting now, handed to the procedure.
  void dispatchAll() {
    Message message;
    while (window.peekMessage(message)) {
      window.getMessage(message);
      window.dispatchMessage(message);
    }
  }

  platform::FakeClock clock{1000};
  webtest::ScriptedPage page;
  platform::WebWindow window{page};
  std::vector<Message> received;
};

TEST_F(WebWindowTest, KeyDownsAndTheirRepeatsReachTheGameAndThePageLeavesThem) {
  // A press and its repeat.
  EXPECT_TRUE(window.keyDown(DomKey{"Space", " "}));
  EXPECT_TRUE(window.keyDown(DomKey{"Space", " "}));
  EXPECT_FALSE(window.keyDown(DomKey{"KeyR", "r", false, true, false}));
  dispatchAll();
  ASSERT_EQ(received.size(), 2u);
  for (const Message& m : received) {
    EXPECT_EQ(m.kind, platform::MessageKeyDown);
    EXPECT_EQ(m.firstParam, platform::kKeySpace);
  }
}

TEST_F(WebWindowTest, TheMouseMeetsThePictureThroughItsLetterbox) {
  // A stage of 1400 x 1000 CSS pixels at two device pixels each holds the picture four times
  // over: 2560 x 1920 device pixels, 1280 x 960 CSS pixels, 60 and 20 pixels from the corner.
  const platform::PixelRect picture = window.layout(1400, 1000, 2.0);
  EXPECT_EQ(picture.x, 60);
  EXPECT_EQ(picture.y, 20);
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 960);

  window.mouseButton(true, 60 + 2 * 155, 20 + 2 * 160);
  window.mouseButton(false, 60 + 2 * 639 + 1, 20 + 2 * 479 + 1);
  // Over the black border: the nearest pixel of the picture's edge.
  window.mouseMove(5, 5);
  dispatchAll();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].kind, platform::MessageLeftButtonDown);
  EXPECT_EQ(received[0].secondParam, platform::packPosition(155, 160));
  EXPECT_EQ(received[1].kind, platform::MessageLeftButtonUp);
  EXPECT_EQ(received[1].secondParam, platform::packPosition(639, 479));
  EXPECT_EQ(received[2].kind, platform::MessageMouseMove);
  EXPECT_EQ(received[2].secondParam, platform::packPosition(0, 0));
}

TEST_F(WebWindowTest, ASmallStageShowsTheLargest4By3PictureThatFits) {
  const platform::PixelRect picture = window.layout(500, 600, 1.0);
  EXPECT_EQ(picture.width, 500);
  EXPECT_EQ(picture.height, 375);
  EXPECT_EQ(picture.y, (600 - 375) / 2);
}

TEST_F(WebWindowTest, LosingTheFocusOrBeingHiddenIsTheActivationMessageOncePerChange) {
  EXPECT_TRUE(window.hasFocus());
  window.activeChanged(true);
  window.activeChanged(false);
  window.activeChanged(false);
  window.activeChanged(true);
  dispatchAll();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].kind, platform::MessageActivateApp);
  EXPECT_EQ(received[0].firstParam, 0u);
  EXPECT_EQ(received[1].firstParam, 1u);
}

TEST_F(WebWindowTest, APadsButtonIsAKeyDownAndAWaitThenNeedsNoInputFromThePage) {
  platform::GamepadState pad;
  pad.connected = true;
  pad.buttons[platform::PadStart] = true;
  page.pads = {pad};
  window.waitMessage();
  EXPECT_EQ(page.inputWaits, 0);
  dispatchAll();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].firstParam, platform::kKeyF1);
}

TEST_F(WebWindowTest, AWaitForInputHandsThePageItsTurnUntilAnEventCame) {
  page.onPoll = [this](bool wait) {
    if (wait && page.inputWaits == 2) {
      window.keyDown(DomKey{"Escape", "Escape"});
    }
  };
  window.waitMessage();
  EXPECT_EQ(page.inputWaits, 2);
  dispatchAll();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].firstParam, platform::kKeyEscape);
}

TEST_F(WebWindowTest, AWaitWithALimitHandsThePageThatLimitUnlessAPadSpoke) {
  window.waitMessageFor(100);
  EXPECT_EQ(page.limitedWaits, 1);
  EXPECT_EQ(page.lastLimit, 100u);
  platform::GamepadState pad;
  pad.connected = true;
  pad.buttons[platform::PadBack] = true;
  page.pads = {pad};
  window.waitMessageFor(100);
  EXPECT_EQ(page.limitedWaits, 1);
  dispatchAll();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].firstParam, platform::kKeyEscape);
}

// The page's shell (its music) hears every look for input, waiting or not, as on the desktop.
TEST_F(WebWindowTest, TheShellsHooksHearEveryLookForInput) {
  struct Counter : platform::ShellHooks {
    void shellKey(platform::ShellKey) override {}
    void onLookForInput() override { ++looks; }
    int looks = 0;
  } counter;
  Message message;
  EXPECT_FALSE(window.peekMessage(message));
  window.setShellHooks(&counter);
  EXPECT_FALSE(window.peekMessage(message));
  window.waitMessageFor(100);
  EXPECT_EQ(counter.looks, 2);
  window.setShellHooks(nullptr);
  window.waitMessageFor(100);
  EXPECT_EQ(counter.looks, 2);
}

TEST_F(WebWindowTest, TheCursorFollowsTheDisplayCountAndAMoveIsReportedWhereItWasPut) {
  window.showCursor(false);
  EXPECT_FALSE(page.cursorShown);
  window.showCursor(true);
  EXPECT_TRUE(page.cursorShown);
  window.setCursorPos(639, 240);
  dispatchAll();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].kind, platform::MessageMouseMove);
  EXPECT_EQ(received[0].secondParam, platform::packPosition(639, 240));
}

}  // namespace
