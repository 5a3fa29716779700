/*
 * Drives the game from screen to screen on a clock moved by hand, with a headless window and audio
 * device, and checks what is shown afterwards. A test asks for a change by routing a key or by
 * setting menuChoice and screenDone, and the change itself waits for tickScreen; enterScreen skips
 * the asking and goes straight to a screen. The state sits in globals shared with the code under
 * test, so a loop over cases starts a round from whatever the last one left. Pictures are told
 * apart by comparing shownIndex with the index pictureIndex gives for a file name.
 */
#include "screens/screen_flow.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "graphics/display_device.h"
#include "platform/clock.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_window.h"
#include "screens/application_shell.h"
#include "screens/menu_controller.h"
#include "sound/sound_bank.h"
#include "tests/screens/flow_rig.h"
#include "tests/support/game_files.h"
#include "tests/support/game_globals.h"
#include "world/game_clock.h"
#include "world/object_table.h"

namespace {

using Point = std::pair<std::int32_t, std::int32_t>;

// The screen flow in a window with the default procedure.
struct FlowFixture : flowtest::FlowStage {
  void SetUp() override {
    openFlow([](platform::Window& w, platform::MessageKind kind, std::uint32_t first,
                std::uint32_t second) { return w.defaultProcedure(kind, first, second); });
  }

  // Sets the menu's choice and the done flag by hand, and the tick acts on them. The assertion
  // returns from this helper only: when it fails, the calling test still runs on, with the failure
  // recorded.
  void startGame() {
    reachStartMenu();
    menuChoice = Playing;
    screenDone = 1;
    tickScreen();
    ASSERT_EQ(currentScreen, Playing);
  }

  // Looks the slot up again at each call and dereferences it unchecked, so the table must hold a
  // player: use it after startGame, and do not keep the reference once the table may have been
  // refilled.
  GameObject& player() const { return *objectTable.objectAt(objectTable.getPlayerSlot()); }

  // Takes explosions and wrecks out with the enemies, so that nothing of them is left when the
  // next tick looks at the level. The loop runs over the capacity, not the occupied count, because
  // empty slots can lie between used ones; those give null.
  static void clearLevel() {
    for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
      const GameObject* object = objectTable.objectAt(slot);
      if (object != nullptr && (object->kind == KindEnemy || object->kind == KindEnemyExplosion ||
                                object->kind == KindEnemyWreck)) {
        objectTable.remove(slot);
      }
    }
  }
};

TEST_F(FlowFixture, PictureScreensTimeOutOnGameTime) {
  struct Case {
    std::int32_t screen;
    int ticksToLeave;
    std::int32_t next;
    const char* nextPicture;
  };
  // The rows must follow the order of the flow, since a row starts on the screen the row before it
  // led to. The counts include the tick that leaves: 30 ticks of 100 ms are 3000 ms, so after 29
  // ticks, at 2900 ms, the screen must still stand.
  const Case cases[] = {
      {MakerLogo, 30, TitleLogo, "ZandorLogo.bmp"},
      {TitleLogo, 30, Credits, "Credits.bmp"},
      {Credits, 50, StartMenu, "Start.bmp"},
  };
  enterScreen(MakerLogo);
  EXPECT_EQ(shownIndex(), pictureIndex("TolvaneLogo.bmp"));
  for (const Case& c : cases) {
    ASSERT_EQ(currentScreen, c.screen);
    ticks(c.ticksToLeave - 1);  // each tick sleeps 100 ms of game time
    EXPECT_EQ(currentScreen, c.screen);
    tickScreen();
    EXPECT_EQ(currentScreen, c.next);
    EXPECT_EQ(shownIndex(), pictureIndex(c.nextPicture));
  }
}

TEST_F(FlowFixture, AKeyOnAPictureScreenMovesOnAtTheNextTick) {
  enterScreen(MakerLogo);
  ticks(5);
  menuController.routeKey('A', false);
  EXPECT_EQ(currentScreen, MakerLogo);
  tickScreen();
  EXPECT_EQ(currentScreen, TitleLogo);
  // The flag has to be used up by the change. Left set, it would end the title logo at the next
  // tick as well.
  EXPECT_FALSE(screenDone);
}

TEST_F(FlowFixture, TheLaserIsLoadedOnceOnTheWayFromTheCredits) {
  reachStartMenu();
  EXPECT_EQ(soundBank->getRowCount(), 1);
  // A trip to help and back enters the start menu a second time. Were the laser loaded on entering
  // the menu, the bank would then hold two rows.
  menuChoice = Help;
  screenDone = 1;
  tickScreen();
  menuController.routeKey(platform::kKeyEscape, false);
  tickScreen();
  ASSERT_EQ(currentScreen, StartMenu);
  EXPECT_EQ(soundBank->getRowCount(), 1);
}

TEST_F(FlowFixture, StartMenuShowsItsPictureAndAFreshPanelWithTheCursor) {
  reachStartMenu();
  EXPECT_EQ(shownIndex(), pictureIndex("Start.bmp"));
  ASSERT_NE(menuController.panel, nullptr);
  EXPECT_EQ(menuController.panel->getButtonCount(), 3);
  EXPECT_TRUE(window.cursorShown());
}

TEST_F(FlowFixture, TheFirstGameStartsFreshAtLevelOne) {
  reachStartMenu();
  // Level, score and table are spoiled first, so the values checked below can only come from the
  // start of a new game and not from what was already there.
  level = 7;
  playerRecord.addScore(40);
  objectTable.reset();
  menuChoice = Playing;
  screenDone = 1;
  tickScreen();
  ASSERT_EQ(currentScreen, Playing);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(playerRecord.getScore(), 0);
  EXPECT_EQ(playerRecord.getShields(), 3);
  EXPECT_EQ(playerRecord.getShips(), 3);
  // The 50 enemies and three more objects, the player among them.
  EXPECT_EQ(objectTable.getOccupied(), 53);
  EXPECT_EQ(objectTable.enemyCount(), 50);
  EXPECT_FALSE(window.cursorShown());
  EXPECT_EQ(window.cursorMoves().back(), Point(639, 240));
  // The game's colours are back on the screen.
  EXPECT_EQ(screen.lastFrame().palette[5].red, 5);
}

TEST_F(FlowFixture, PlayTicksDrawAFrameEach) {
  startGame();
  const std::int64_t flips = screen.flipCount();
  const std::int32_t startedAt = gameClock.elapsed();
  // The clock moves before the ticks, so the 320 ms are there for the first of them. Three
  // sleeping ticks would have added 300 ms more to the elapsed time checked below.
  clock.advance(320);
  ticks(3);
  EXPECT_EQ(screen.flipCount(), flips + 3);
  EXPECT_EQ(gameClock.elapsed(), startedAt + 320);  // play does not sleep
  // This 320 is the x at which a new level places the player, not the milliseconds above.
  EXPECT_NE(player().x, 320);
}

TEST_F(FlowFixture, PausedPlayStandsStillWithTheBanner) {
  startGame();
  pauseGame();
  const std::int32_t x = player().x;
  const std::int32_t pausedAt = gameClock.elapsed();
  const std::uint32_t before = clock.now();
  ticks(4);
  // The machine's clock gains four sleeps of 100 ms while the game clock, checked next, stands
  // still.
  EXPECT_EQ(clock.now(), before + 400);  // a paused tick sleeps 100 ms
  EXPECT_EQ(gameClock.elapsed(), pausedAt);
  EXPECT_EQ(player().x, x);
  EXPECT_EQ(screen.lastFrame().indexAt(320, 190), testsupport::kBannerIndex);
  resumeGame();
  // A tick in play does not sleep, so without this step no game time would pass after the pause
  // and the player would have no reason to move.
  clock.advance(160);
  tickScreen();
  EXPECT_NE(player().x, x);
  EXPECT_NE(screen.lastFrame().indexAt(320, 190), testsupport::kBannerIndex);
}

TEST_F(FlowFixture, ClearingTheLevelReturnsWithoutMovingTheCursor) {
  startGame();
  // The number of moves is compared, not the last position, because a move to the same place would
  // otherwise go unseen. Esc and game over differ here: they do put the cursor in the middle.
  const std::size_t moves = window.cursorMoves().size();
  clearLevel();
  tickScreen();
  EXPECT_EQ(currentScreen, StartMenu);
  EXPECT_EQ(window.cursorMoves().size(), moves);
  EXPECT_TRUE(window.cursorShown());
}

TEST_F(FlowFixture, EscAndGameOverReturnWithTheCursorInTheMiddle) {
  for (bool gameOver : {false, true}) {
    startGame();
    if (gameOver) {
      playerRecord.reset();
      // A new game has three ships of three shields. Four rounds of three hits and a lost ship go
      // beyond that, and the record must raise screenDone by itself, before a tick runs.
      for (int ship = 0; ship < 4; ++ship) {
        for (int shield = 0; shield < 3; ++shield) {
          playerRecord.shieldHit();
        }
        playerRecord.shipLost();
      }
    } else {
      menuController.routeKey(platform::kKeyEscape, false);
    }
    ASSERT_TRUE(screenDone) << gameOver;
    tickScreen();
    EXPECT_EQ(currentScreen, StartMenu) << gameOver;
    EXPECT_EQ(window.cursorMoves().back(), Point(320, 240)) << gameOver;
    EXPECT_TRUE(window.cursorShown()) << gameOver;
  }
}

TEST_F(FlowFixture, ScreenDoneWhilePausedEntersTheLastChoiceAndGoesOnAsItStood) {
  startGame();
  playerRecord.addScore(30);
  pauseGame();
  // menuChoice still holds Playing from startGame, so the tick leaves play and enters it again.
  // The two last cursor moves show both halves: to the middle on leaving, then to the right edge
  // on entering. Score and pause must come through untouched.
  screenDone = 1;
  tickScreen();
  EXPECT_EQ(currentScreen, Playing);
  EXPECT_EQ(window.cursorMoves().back(), Point(639, 240));
  EXPECT_EQ(window.cursorMoves()[window.cursorMoves().size() - 2], Point(320, 240));
  EXPECT_EQ(playerRecord.getScore(), 30);
  EXPECT_TRUE(gamePaused);
  EXPECT_FALSE(screenDone);
}

TEST_F(FlowFixture, HelpShowsFivePagesThenReturns) {
  reachStartMenu();
  menuChoice = Help;
  screenDone = 1;
  tickScreen();
  ASSERT_EQ(currentScreen, Help);
  EXPECT_EQ(shownIndex(), pictureIndex("Help000.bmp"));
  EXPECT_FALSE(window.cursorShown());
  // The first page is up on entry, so four keys show the other pages and a fifth one leaves.
  const char* pages[] = {"Help001.bmp", "Help002.bmp", "Help003.bmp", "Help004.bmp"};
  for (const char* page : pages) {
    menuController.routeKey(platform::kKeySpace, false);
    tickScreen();
    EXPECT_EQ(currentScreen, Help);
    EXPECT_EQ(shownIndex(), pictureIndex(page));
  }
  menuController.routeKey(platform::kKeySpace, false);
  tickScreen();
  EXPECT_EQ(currentScreen, StartMenu);
  EXPECT_TRUE(window.cursorShown());
}

TEST_F(FlowFixture, EscLeavesHelpAtAnyPage) {
  reachStartMenu();
  menuChoice = Help;
  screenDone = 1;
  tickScreen();
  menuController.routeKey('X', false);
  tickScreen();
  // One Esc and one tick must be enough, whichever pages are still to come.
  menuController.routeKey(platform::kKeyEscape, false);
  tickScreen();
  EXPECT_EQ(currentScreen, StartMenu);
}

TEST_F(FlowFixture, ASurfaceLossDuringHelpBringsBackThePageShowing) {
  reachStartMenu();
  menuChoice = Help;
  screenDone = 1;
  tickScreen();
  for (int page = 0; page < 2; ++page) {
    menuController.routeKey(platform::kKeySpace, false);
    tickScreen();
  }
  // The count is taken before the loss. A higher one afterwards proves that the page was drawn
  // again, where the right picture alone might be the old frame still standing.
  const std::int64_t flips = screen.flipCount();
  screen.loseSurfacesNow();
  tickScreen();
  EXPECT_GT(screen.flipCount(), flips);
  EXPECT_EQ(shownIndex(), pictureIndex("Help002.bmp"));
  EXPECT_EQ(helpPage, 2);
}

TEST_F(FlowFixture, RepaintShowsEachPictureScreenAgain) {
  struct Case {
    ScreenState screen;
    const char* picture;
  };
  const Case cases[] = {
      {MakerLogo, "TolvaneLogo.bmp"}, {TitleLogo, "ZandorLogo.bmp"},   {Credits, "Credits.bmp"},
      {StartMenu, "Start.bmp"},       {LevelComplete, "LevelCom.bmp"},
  };
  for (const Case& c : cases) {
    // Set directly, without enterScreen, so that nothing but repaintScreen can bring up the
    // picture. The setup picture is put up first because no row expects it: a repaint that did
    // nothing would fail.
    currentScreen = c.screen;
    showPicture("Setup.bmp");
    repaintScreen();
    EXPECT_EQ(shownIndex(), pictureIndex(c.picture)) << c.screen;
  }
  // In play a repaint must not flip; the frames there come from the ticks.
  currentScreen = Playing;
  const std::int64_t flips = screen.flipCount();
  repaintScreen();
  EXPECT_EQ(screen.flipCount(), flips);
}

TEST_F(FlowFixture, SetupShowsItsPictureAndPanelAndLeavesOnlyWhenDone) {
  struct Case {
    bool done;
    std::int32_t next;
  };
  // The :: is needed because gtest's Test class has a member named Setup, there to catch a
  // misspelt SetUp, and inside a test body the plain name would find that one.
  for (const Case c : {Case{false, ::Setup}, Case{true, Playing}}) {
    reachStartMenu();
    const std::int32_t cursor = window.cursorDisplayCount();
    // Must come before enterScreen, as the panel takes its pressed button from the control mode on
    // entry. Mouse control is button 1, and the point (222, 230) checked below lies inside it.
    menuController.controlMode = ControlMouse;
    enterScreen(::Setup);
    EXPECT_EQ(shownIndex(), pictureIndex("Setup.bmp"));
    EXPECT_EQ(window.cursorDisplayCount(), cursor);
    ASSERT_EQ(menuController.panel->getButtonCount(), 4);
    EXPECT_TRUE(menuController.panel->isPressed(1));
    EXPECT_EQ(screen.lastFrame().indexAt(222, 230), testsupport::kButtonPressed);
    screenDone = c.done ? 1 : 0;
    tickScreen();
    EXPECT_EQ(currentScreen, c.next) << c.done;
  }
}

TEST_F(FlowFixture, LevelCompleteContinuesAtTheNextLevel) {
  startGame();
  // Five points short of 250. The level's end adds ten, which gives 255 and carries the score over
  // the mark for another ship.
  playerRecord.addScore(245);
  // Read after the score is added, so that the difference checked below counts only ships gained
  // from the level's end on.
  const std::int32_t ships = playerRecord.getShips();
  const std::int32_t cursorMoves = static_cast<std::int32_t>(window.cursorMoves().size());
  enterScreen(LevelComplete);
  EXPECT_EQ(shownIndex(), pictureIndex("LevelCom.bmp"));
  ticks(34);
  EXPECT_EQ(currentScreen, LevelComplete);
  tickScreen();  // 3500 ms
  ASSERT_EQ(currentScreen, Playing);
  EXPECT_EQ(level, 2);
  EXPECT_EQ(playerRecord.getScore(), 255);
  EXPECT_EQ(playerRecord.getShips(), ships + 2);  // the bonus ship and one for 250 points
  EXPECT_EQ(objectTable.enemyCount(), 50);
  // Entering play always puts the cursor at the right edge.
  EXPECT_EQ(static_cast<std::int32_t>(window.cursorMoves().size()), cursorMoves + 1);
}

TEST_F(FlowFixture, AKeyLeavesLevelCompleteAtOnce) {
  startGame();
  enterScreen(LevelComplete);
  menuController.routeKey(platform::kKeySpace, false);
  // One tick does it, against the 35 that the timeout takes.
  tickScreen();
  EXPECT_EQ(currentScreen, Playing);
  EXPECT_EQ(level, 2);
}

TEST_F(FlowFixture, HelpWhilePausedResumesPlay) {
  startGame();
  pauseGame();
  enterScreen(Help);
  menuController.routeKey(platform::kKeyEscape, false);
  tickScreen();
  // Help entered during a paused game goes back to play, not to the start menu, and ends the pause
  // in the flag and in the clock.
  EXPECT_EQ(currentScreen, Playing);
  EXPECT_FALSE(gamePaused);
  EXPECT_FALSE(gameClock.isPaused());
}

TEST_F(FlowFixture, PauseStopsTheClockAndTheSound) {
  startGame();
  clock.advance(500);
  // Something has to be playing, or the silence during the pause would prove nothing. Sound after
  // resumeGame then shows that it was held and not stopped.
  soundBank->play(0, false);
  const std::vector<std::uint8_t> silence(20, platform::kSilence);
  pauseGame();
  EXPECT_TRUE(gamePaused);
  EXPECT_TRUE(gameClock.isPaused());
  EXPECT_EQ(audio.pump(20), silence);
  resumeGame();
  EXPECT_FALSE(gamePaused);
  EXPECT_FALSE(gameClock.isPaused());
  EXPECT_NE(audio.pump(20), silence);
}

// The window procedure hears of the focus as the shell's main loop would hand it over.
void setFocus(platform::Window& window, bool focused) {
  // Called directly, because the fixture's window hands its messages to the default procedure
  // instead.
  mainWindowProc(window, platform::MessageActivateApp, focused ? 1 : 0, 0);
}

// Another application had the screen: no tick ran, the game clock ran on, and the screen's
// timeout passes at the first tick after the focus is back.
TEST_F(FlowFixture, AFocusLossOnAPictureScreenLetsItsTimeRunOn) {
  enterScreen(MakerLogo);
  tickScreen();
  setFocus(window, false);
  EXPECT_FALSE(appActive);
  EXPECT_FALSE(gameClock.isPaused());
  EXPECT_FALSE(gamePaused);
  // Longer than the logo's 3000 ms, so its time is up while the focus is away. The screen still
  // stands when the focus returns, since only a tick looks at the time.
  clock.advance(5000);
  setFocus(window, true);
  EXPECT_TRUE(appActive);
  EXPECT_EQ(currentScreen, MakerLogo);
  tickScreen();
  EXPECT_EQ(currentScreen, TitleLogo);
}

// A laser paused by F1 stays paused through a focus loss and regain, and F1 then resumes it.
TEST_F(FlowFixture, AFocusLossDuringPausedPlayLeavesTheF1PauseToF1) {
  startGame();
  // Moves past the fire rate's 200 ms, so that Space can fire.
  clock.advance(500);
  const std::vector<std::uint8_t> silence(20, platform::kSilence);
  menuController.routeKey(platform::kKeySpace, false);
  ASSERT_NE(audio.pump(20), silence);
  menuController.routeKey(platform::kKeyF1, false);
  ASSERT_TRUE(gamePaused);
  const std::int32_t pausedAt = gameClock.elapsed();
  setFocus(window, false);
  clock.advance(3000);
  setFocus(window, true);
  EXPECT_TRUE(gamePaused);
  EXPECT_EQ(gameClock.elapsed(), pausedAt);
  EXPECT_EQ(audio.pump(20), silence);
  menuController.routeKey(platform::kKeyF1, false);
  EXPECT_FALSE(gamePaused);
  // The clock goes on from the moment of the pause: the 3000 ms spent without the focus are not
  // added.
  EXPECT_EQ(gameClock.elapsed(), pausedAt);
  EXPECT_NE(audio.pump(20), silence);  // the shot sounds on from where it stopped
}

// A pause the focus loss made: in the page any game key or a click on the picture ends it, the
// click firing no shot; the native game leaves it to F1. A pause by F1 is F1's in both.
TEST_F(FlowFixture, AFocusPauseEndsAtAnyInputOnlyWhereThePageAsksIt) {
  struct Case {
    const char* name;
    bool anyInput;
    bool byF1;
    void (*input)();
    bool resumed;
  };
  const auto space = [] { menuController.routeKey(platform::kKeySpace, false); };
  const auto left = [] { menuController.routeKey(platform::kKeyLeft, false); };
  const auto click = [] { menuController.routeMouseDown(platform::packPosition(320, 240)); };
  const auto f1 = [] { menuController.routeKey(platform::kKeyF1, false); };
  const Case cases[] = {
      {"page, Space", true, false, space, true},     {"page, Left", true, false, left, true},
      {"page, click", true, false, click, true},     {"native, Space", false, false, space, false},
      {"native, click", false, false, click, false}, {"native, F1", false, false, f1, true},
      {"page, F1 pause", true, true, space, false},
  };
  for (const Case& c : cases) {
    startGame();
    menuController.anyInputEndsFocusPause = c.anyInput;
    // With F1 pressed first, the game is already paused when the focus goes, so the focus loss
    // does not make the pause its own and the page's any-input rule must leave it alone.
    if (c.byF1) {
      menuController.routeKey(platform::kKeyF1, false);
    }
    setFocus(window, false);
    setFocus(window, true);
    ASSERT_TRUE(gamePaused) << c.name;
    c.input();
    EXPECT_EQ(gamePaused == 0, c.resumed) << c.name;
    EXPECT_EQ(gameClock.isPaused(), !c.resumed) << c.name;
    // The plus turns the captureless lambda into a plain function pointer, the type Case holds, so
    // the two can be compared and only the click rows are checked for fire.
    if (c.input == +click) {
      EXPECT_FALSE(menuController.fireHeld()) << c.name << ": the click fired";
    }
    // Rows that expect no resume end paused, and a pause can outlast an entry into play, so it is
    // lifted here before the next row starts its game.
    if (gamePaused) {
      resumeGame();
    }
  }
}

// A new game from the start menu stops every sound still playing from the last one.
TEST_F(FlowFixture, ANewGameSilencesTheSoundsPlaying) {
  reachStartMenu();
  soundBank->play(0, false);
  soundBank->play(0, true);
  const std::vector<std::uint8_t> silence(20, platform::kSilence);
  // Makes sure there is sound to stop; otherwise the silence checked at the end would pass without
  // the new game doing anything.
  ASSERT_NE(audio.pump(20), silence);
  menuChoice = Playing;
  screenDone = 1;
  tickScreen();
  ASSERT_EQ(currentScreen, Playing);
  EXPECT_EQ(audio.pump(20), silence);
}

}  // namespace
