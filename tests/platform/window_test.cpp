/*
 * Runs the message queue, the window's life cycle and the cursor against a headless window whose
 * input is scripted. Scripted entries are seen by peekMessage, taken by getMessage and passed by
 * dispatchMessage to the window procedure, which in the fixture records them in calls. Destroying
 * the window calls the procedure directly, and the handler then posts the quit message that makes
 * getMessage return false. Many tests rely on this chain, so the order of recorded calls matters
 * as much as their content.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless/headless_window.h"
#include "tests/support/value_printers.h"

namespace {

using platform::HeadlessWindow;
using platform::Message;
using platform::MessageKind;

// A window whose procedure records every call; Esc destroys the window and the destroy handler
// posts the quit message, as the game's shell does.
class WindowTest : public ::testing::Test {
 protected:
  // The procedure records a message before acting on it, so a nested destroy appears after the
  // message that caused it.
  void SetUp() override {
    ASSERT_TRUE(
        window.create("Test",
                      [this](platform::Window& w, MessageKind kind, std::uint32_t first,
                             std::uint32_t second) -> std::int32_t {
                        calls.push_back(Message{kind, first, second});
                        if (kind == platform::MessageKeyDown && first == platform::kKeyEscape) {
                          w.destroy();
                          return 0;
                        }
                        if (kind == platform::MessageDestroy) {
                          w.destroy();  // a second destroy from inside the handler must not recurse
                          w.postQuitMessage(0);
                          return 0;
                        }
                        return w.defaultProcedure(kind, first, second);
                      }));
    // Creating the window already sent the create message through the procedure; clearing lets
    // tests compare calls from an empty start.
    calls.clear();
  }

  int count(MessageKind kind) const {
    int n = 0;
    for (const Message& c : calls) {
      n += c.kind == kind ? 1 : 0;
    }
    return n;
  }

  HeadlessWindow window;
  std::vector<Message> calls;
};

// Peeking twice yields the same message because it stays queued. Neither peek nor get runs the
// procedure; that takes a dispatch.
TEST_F(WindowTest, PeekLeavesTheMessageAndGetTakesMessagesInOrder) {
  window.scriptKeyDown('A');
  window.scriptMouseMove(3, 4);
  const Message keyA{platform::MessageKeyDown, 'A', 0};
  const Message move{platform::MessageMouseMove, 0, platform::packPosition(3, 4)};
  Message m;
  ASSERT_TRUE(window.peekMessage(m));
  EXPECT_EQ(m, keyA);
  ASSERT_TRUE(window.peekMessage(m));
  EXPECT_EQ(m, keyA);
  ASSERT_TRUE(window.getMessage(m));
  EXPECT_EQ(m, keyA);
  ASSERT_TRUE(window.getMessage(m));
  EXPECT_EQ(m, move);
  EXPECT_FALSE(window.peekMessage(m));
  EXPECT_TRUE(calls.empty());
}

// Mouse messages carry the packed position in the second parameter, key messages the key code in
// the first.
TEST_F(WindowTest, DispatchHandsTheParametersToTheProcedure) {
  window.scriptLeftButtonDown(10, 20);
  window.scriptLeftButtonUp(30, 40);
  window.scriptKeyDown(platform::kKeyF1);
  Message m;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(window.getMessage(m));
    window.dispatchMessage(m);
  }
  const std::vector<Message> expected = {
      {platform::MessageLeftButtonDown, 0, platform::packPosition(10, 20)},
      {platform::MessageLeftButtonUp, 0, platform::packPosition(30, 40)},
      {platform::MessageKeyDown, 112u, 0},
  };
  EXPECT_EQ(calls, expected);
}

// The false result still fills in the message, so the caller can read the exit code from its first
// parameter. Dispatching it anyway does nothing.
TEST_F(WindowTest, GetReportsTheQuitMessageWithItsExitCodeAndItIsNeverDispatched) {
  window.postQuitMessage(7);
  Message m;
  EXPECT_FALSE(window.getMessage(m));
  EXPECT_EQ(m.kind, platform::MessageQuit);
  EXPECT_EQ(static_cast<std::int32_t>(m.firstParam), 7);
  window.dispatchMessage(m);
  EXPECT_TRUE(calls.empty());
}

// Input posted before creation has no window to go to and is gone by the final peek. A second
// create on an existing window fails without side effects: the title stays and no further create
// message is sent.
TEST(WindowCreate, SendsTheCreateMessageOnceAndDropsEarlierInput) {
  HeadlessWindow window;
  window.postMessage(Message{platform::MessageKeyDown, 'A', 0});
  int creates = 0;
  const auto procedure = [&creates](platform::Window&, MessageKind kind, std::uint32_t,
                                    std::uint32_t) -> std::int32_t {
    creates += kind == platform::MessageCreate ? 1 : 0;
    return 0;
  };
  EXPECT_FALSE(window.exists());
  ASSERT_TRUE(window.create("Zandor: Velmarch", procedure));
  EXPECT_EQ(window.title(), "Zandor: Velmarch");
  EXPECT_TRUE(window.exists());
  EXPECT_FALSE(window.create("Again", procedure));
  EXPECT_EQ(window.title(), "Zandor: Velmarch");
  EXPECT_EQ(creates, 1);
  Message m;
  EXPECT_FALSE(window.peekMessage(m));
}

TEST_F(WindowTest, DestroySendsTheDestroyMessageAtOnceAndNothingReachesTheWindowAfterwards) {
  window.scriptKeyDown('A');
  window.scriptKeyDown('B');
  Message waiting;
  ASSERT_TRUE(window.getMessage(waiting));  // 'A' taken; 'B' still waits

  // The destroy message is delivered inside this call, not queued, so it is counted before
  // anything is pumped. The handler's own destroy does not add a second one.
  window.destroy();
  EXPECT_EQ(count(platform::MessageDestroy), 1);
  EXPECT_FALSE(window.exists());
  EXPECT_TRUE(window.destroyed());

  // Once the window is gone, a repeated destroy, the dispatch of the message taken earlier and new
  // scripted input all have no effect. What remains to be read is the quit message.
  window.destroy();
  window.dispatchMessage(waiting);
  window.scriptKeyDown('C');
  window.scriptCloseRequest();
  Message m;
  ASSERT_TRUE(window.peekMessage(m));
  EXPECT_EQ(m.kind, platform::MessageQuit);  // 'B' was dropped
  EXPECT_FALSE(window.getMessage(m));
  EXPECT_EQ(m.firstParam, 0u);
  EXPECT_FALSE(window.peekMessage(m));  // 'C' and the close found no window
  EXPECT_TRUE(window.scriptEmpty());
  ASSERT_EQ(calls.size(), 1u);
}

// The fixture does not handle the close message, so it falls through to defaultProcedure, which
// destroys the window. Close is recorded first because the destroy happens during its handling.
TEST_F(WindowTest, ACloseRequestLeftToTheDefaultProcedureDestroysTheWindow) {
  window.scriptCloseRequest();
  Message m;
  ASSERT_TRUE(window.getMessage(m));
  window.dispatchMessage(m);
  EXPECT_FALSE(window.exists());
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, platform::MessageClose);
  EXPECT_EQ(calls[1].kind, platform::MessageDestroy);
}

// The shell's loop: one message per pass, a tick only when none waits.
TEST_F(WindowTest, AShellLoopEndsRightAfterTheDestructionWithNoTickAndNoDispatch) {
  // The two idle entries give the two ticks. Escape then destroys the window, which drops 'B' and
  // posts quit, so the next pass leaves the loop before another tick or dispatch.
  window.scriptIdle(2);
  window.scriptKeyDown(platform::kKeyEscape);
  window.scriptKeyDown('B');
  int ticks = 0;
  // Starts at a value other than 0, so the final check proves that the code came from the quit
  // message. The limit of 100 passes keeps a broken loop from hanging the test.
  std::int32_t exitCode = 99;
  for (int pass = 0; pass < 100; ++pass) {
    Message m;
    if (window.peekMessage(m)) {
      if (!window.getMessage(m)) {
        exitCode = static_cast<std::int32_t>(m.firstParam);
        break;
      }
      window.dispatchMessage(m);
    } else {
      ++ticks;
    }
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(ticks, 2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, platform::MessageKeyDown);
  EXPECT_EQ(calls[1].kind, platform::MessageDestroy);
}

// An idle entry is used up by the peek that finds it: the first peek fails and the second sees
// 'A'. waitMessage steps over all three later entries at once, so 'B' is ready without any empty
// peeks.
TEST_F(WindowTest, IdleEntriesLetNonBlockingPumpsFindNothingButWaitingSkipsThem) {
  window.scriptIdle();
  window.scriptKeyDown('A');
  window.scriptIdle(3);
  window.scriptKeyDown('B');
  Message m;
  EXPECT_FALSE(window.peekMessage(m));
  ASSERT_TRUE(window.peekMessage(m));
  EXPECT_EQ(m.firstParam, static_cast<std::uint32_t>('A'));
  ASSERT_TRUE(window.getMessage(m));
  window.waitMessage();
  ASSERT_TRUE(window.getMessage(m));
  EXPECT_EQ(m.firstParam, static_cast<std::uint32_t>('B'));
  EXPECT_TRUE(window.scriptEmpty());
}

// Blocking for input that can never come would hang the test run, so an exhausted script answers
// with a quit message carrying its own exit code.
TEST_F(WindowTest, WaitingOnAnEmptyScriptEndsTheGameWithTheScriptEndedCode) {
  Message m;
  EXPECT_FALSE(window.getMessage(m));
  EXPECT_EQ(static_cast<std::int32_t>(m.firstParam), HeadlessWindow::kScriptEndedExitCode);
}

// The handler runs when a pump finds nothing, and the queue is looked at again afterwards. That is
// why the second peek already returns the 'Z' scripted during that same call.
TEST_F(WindowTest, TheIdleHandlerMayScriptMoreInput) {
  int idleCalls = 0;
  window.setIdleHandler([&idleCalls](HeadlessWindow& w) {
    if (++idleCalls == 2) {
      w.scriptKeyDown('Z');
    }
  });
  Message m;
  EXPECT_FALSE(window.peekMessage(m));
  ASSERT_TRUE(window.peekMessage(m));
  EXPECT_EQ(m.firstParam, static_cast<std::uint32_t>('Z'));
  EXPECT_EQ(window.pumpCount(), 2);
}

// The first parameter is 0 when focus is lost and 1 when it returns. The idle entry separates the
// two changes, so the unfocused state can be seen between them.
TEST_F(WindowTest, ScriptedFocusChangesArriveAsActivationMessages) {
  EXPECT_TRUE(window.hasFocus());
  window.scriptFocus(false);
  window.scriptIdle();
  window.scriptFocus(true);
  Message m;
  ASSERT_TRUE(window.getMessage(m));
  EXPECT_EQ(m.kind, platform::MessageActivateApp);
  EXPECT_EQ(m.firstParam, 0u);
  EXPECT_FALSE(window.hasFocus());
  EXPECT_FALSE(window.peekMessage(m));
  ASSERT_TRUE(window.getMessage(m));
  EXPECT_EQ(m.firstParam, 1u);
  EXPECT_TRUE(window.hasFocus());
}

// Calls add up instead of switching: after two hides the count is -2, and one show brings it to
// -1, still hidden. The second show reaches 0 and the cursor appears.
TEST(WindowCursor, TheCursorShowsWhileTheDisplayCountIsZeroOrMore) {
  struct Step {
    bool show;
    std::int32_t count;
    bool shown;
  };
  const Step steps[] = {{false, -1, false}, {false, -2, false}, {true, -1, false}, {true, 0, true},
                        {true, 1, true},    {false, 0, true},   {false, -1, false}};
  HeadlessWindow window;
  EXPECT_EQ(window.cursorDisplayCount(), 0);
  EXPECT_TRUE(window.cursorVisible());
  for (const Step& step : steps) {
    EXPECT_EQ(window.showCursor(step.show), step.count);
    EXPECT_EQ(window.cursorShown(), step.shown);
    EXPECT_EQ(window.cursorVisible(), step.shown);
  }
}

// The move takes both routes: it is logged in cursorMoves and queued as a message, so the game
// sees it like a movement by the player.
TEST_F(WindowTest, PuttingTheCursorSomewhereIsRecordedAndReportedAsAMouseMove) {
  window.setCursorPos(639, 240);
  ASSERT_EQ(window.cursorMoves().size(), 1u);
  EXPECT_EQ(window.cursorMoves()[0], std::make_pair(639, 240));
  Message m;
  ASSERT_TRUE(window.getMessage(m));
  EXPECT_EQ(m.kind, platform::MessageMouseMove);
  EXPECT_EQ(m.secondParam, platform::packPosition(639, 240));
}

TEST_F(WindowTest, ShowReachesTheBackendOnlyWhileTheWindowExists) {
  window.show();
  EXPECT_TRUE(window.shown());
  HeadlessWindow unmade;
  unmade.show();
  EXPECT_FALSE(unmade.shown());
}

// The y value is shifted by 16 bits and joined with x, so (0, 1) packs to 0x10000. The pair 65535,
// 65535 fills all 32 bits and must come back as positive numbers, not as -1.
TEST(PackedPosition, XIsTheLowAndYTheHighSixteenBits) {
  struct Case {
    std::int32_t x;
    std::int32_t y;
    std::uint32_t packed;
  };
  const Case cases[] = {{0, 0, 0u},
                        {1, 0, 1u},
                        {0, 1, 0x10000u},
                        {639, 479, 479u << 16 | 639u},
                        {65535, 65535, 0xFFFFFFFFu}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::packPosition(c.x, c.y), c.packed);
    EXPECT_EQ(platform::positionX(c.packed), c.x);
    EXPECT_EQ(platform::positionY(c.packed), c.y);
  }
}

}  // namespace
