#include "platform/web/web_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/support/scripted_page.h"
#include "tests/support/value_printers.h"

namespace {

using platform::DomKey;
using platform::Message;
using platform::MessageKind;

std::string text(const platform::PixelRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// What the program makes of the pads' buttons, for the cases that press them.
constexpr platform::ButtonMeaning kMeanings[] = {
    {platform::PadButton::Start, {platform::kKeyF1}},
    {platform::PadButton::Back, {platform::kKeyEscape}},
};

class WebWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window.setButtonMeanings(kMeanings);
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

TEST_F(WebWindowTest, KeysTheirRepeatsAndReleasesReachTheGameAndThePageLeavesThem) {
  // A press, its repeat and its release.
  EXPECT_TRUE(window.keyDown(DomKey{"Space", " "}));
  EXPECT_TRUE(window.keyDown(DomKey{"Space", " ", false, false, false, true}));
  EXPECT_TRUE(window.keyUp(DomKey{"Space", " "}));
  EXPECT_FALSE(window.keyDown(DomKey{"KeyR", "r", false, true, false}));
  EXPECT_FALSE(window.keyUp(DomKey{"KeyR", "r", false, true, false}));
  dispatchAll();
  ASSERT_EQ(received.size(), 3u);
  const platform::MessageKind kinds[] = {platform::MessageKeyDown, platform::MessageKeyDown,
                                         platform::MessageKeyUp};
  const std::uint32_t flags[] = {0, platform::kKeyRepeatBit, 0};
  for (std::size_t i = 0; i < received.size(); ++i) {
    EXPECT_EQ(received[i].kind, kinds[i]) << i;
    EXPECT_EQ(received[i].firstParam, platform::kKeySpace) << i;
    EXPECT_EQ(received[i].secondParam, flags[i]) << i;
  }
}

TEST_F(WebWindowTest, TheMouseMeetsThePictureThroughItsLetterbox) {
  // A stage of 1400 x 1000 CSS pixels holds the picture twice over, 1280 x 960 CSS pixels, 60
  // and 20 pixels from the corner, whatever the screen's density.
  const platform::PixelRect picture = window.layout(1400, 1000, platform::ScaleMode::Integer);
  EXPECT_EQ(text(picture), text({60, 20, 1280, 960}));

  window.mouseButton(true, 60 + 2 * 155, 20 + 2 * 160);
  window.mouseButton(false, 60 + 2 * 639 + 1, 20 + 2 * 479 + 1);
  // Over the black border: the nearest pixel of the picture's edge.
  window.mouseMove(5, 5);
  dispatchAll();
  const std::vector<Message> expected = {
      {platform::MessageLeftButtonDown, 0, platform::packPosition(155, 160)},
      {platform::MessageLeftButtonUp, 0, platform::packPosition(639, 479)},
      {platform::MessageMouseMove, 0, platform::packPosition(0, 0)},
  };
  EXPECT_EQ(received, expected);
}

TEST_F(WebWindowTest, ThePictureTakesWholeCssMultiplesWhereTheyFitElseFills) {
  using platform::ScaleMode;
  struct Case {
    double width;
    double height;
    ScaleMode mode;
    platform::PixelRect picture;
  };
  const Case cases[] = {
      // A laptop's stage at 150 %: once in CSS pixels, not 427 x 320 from its device pixels.
      {1280, 553.5, ScaleMode::Integer, {320, 36, 640, 480}},
      {1280, 553.5, ScaleMode::Fill, {271, 0, 737, 553}},
      // A phone held upright: not even once, so as wide as the stage.
      {390, 664, ScaleMode::Integer, {0, 186, 390, 292}},
      {390, 664, ScaleMode::Fill, {0, 186, 390, 292}},
      {1366, 601, ScaleMode::Integer, {363, 60, 640, 480}},
      {1366, 601, ScaleMode::Fill, {282, 0, 801, 601}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << " x " << c.height << " filling " << (c.mode == ScaleMode::Fill));
    EXPECT_EQ(text(window.layout(c.width, c.height, c.mode)), text(c.picture));
  }
  // The mouse follows the filled picture: its far corner is the game's.
  window.layout(1366, 601, ScaleMode::Fill);
  window.mouseButton(true, 282 + 800, 600);
  dispatchAll();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].secondParam, platform::packPosition(639, 479));
}

// A phone held sideways with the touch controls shown: the picture in the room between their
// columns, and the mouse meeting it there.
TEST_F(WebWindowTest, ThePictureLiesInTheRoomTheTouchControlsLeave) {
  const platform::PixelRect picture =
      window.layout(platform::PixelRect{184, 0, 540, 390}, platform::ScaleMode::Fill);
  EXPECT_EQ(text(picture), text({194, 0, 520, 390}));
  window.mouseButton(true, 194, 0);
  window.mouseButton(false, 194 + 519, 389);
  dispatchAll();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].secondParam, platform::packPosition(0, 0));
  EXPECT_EQ(received[1].secondParam, platform::packPosition(639, 479));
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

  // Let go: the key's release.
  page.pads[0].buttons[platform::PadStart] = false;
  received.clear();
  window.waitMessage();
  dispatchAll();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].kind, platform::MessageKeyUp);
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
