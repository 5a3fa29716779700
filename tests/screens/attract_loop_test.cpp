// Left alone on the start menu for the idle time of the fake clock, the game goes round its
// attract loop (title, a recorded game under DEMO, credits, round again); a key, or a click,
// returns to the start menu at once and does nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"
#include "platform/input_recording.h"
#include "screens/application_shell.h"
#include "screens/attract_loop.h"
#include "screens/best_scores_screen.h"
#include "screens/game_recorder.h"
#include "tests/support/game_files.h"
#include "tests/support/game_globals.h"
#include "world/game_clock.h"

namespace {

using platform::HeadlessWindow;

struct Visit {
  ScreenState screen;
  bool demo;
  std::int32_t at;

  friend bool operator==(const Visit& a, const Visit& b) {
    return a.screen == b.screen && a.demo == b.demo;
  }
};

class AttractLoop : public testsupport::GlobalsTest {
 protected:
  AttractLoop() {
    testsupport::writeGameFiles(dir);
    platform::setAudioOutput(&audio);
  }

  // One pass of the main loop that found no input: the display's frame time goes by, and each
  // new screen is noted.
  void pass() {
    clock.advance(kFrameMs);
    const Visit now{currentScreen, demoMarked(), gameClock.elapsed()};
    if (visits.empty() || !(visits.back() == now)) {
      visits.push_back(now);
    }
  }

  // The logos moved on by a key, then a short game played and left by Esc: the loop's demo.
  bool reachMenuWithAGameKept(HeadlessWindow& w) {
    if (!lastGameRecording().empty()) {
      return true;
    }
    if (currentScreen == Playing && ++passesInGame == 60) {
      w.scriptKeyPress(platform::kKeyEscape);
    } else if (currentScreen == Playing && passesInGame % 7 == 0) {
      w.scriptKeyPress(passesInGame % 14 == 0 ? platform::kKeySpace : platform::kKeyRight);
    } else if (currentScreen == StartMenu && passesInGame == 0 && ++idle % 10 == 0) {
      w.scriptKeyPress('N');
    } else if (currentScreen != StartMenu && currentScreen != Playing && ++idle % 10 == 0) {
      w.scriptKeyPress('A');
    }
    return false;
  }

  std::vector<ScreenState> screensSince(std::size_t first) const {
    std::vector<ScreenState> screens;
    for (std::size_t i = first; i < visits.size(); ++i) {
      if (screens.empty() || screens.back() != visits[i].screen) {
        screens.push_back(visits[i].screen);
      }
    }
    return screens;
  }

  static constexpr std::uint32_t kFrameMs = 16;
  testsupport::TempDir dir;
  platform::FakeClock clock{40000};
  platform::HeadlessDisplay capture;
  platform::HeadlessAudio audio;
  HeadlessWindow window;
  std::vector<Visit> visits;
  int passesInGame = 0;
  int idle = 0;
};

TEST_F(AttractLoop, LeftAloneTheMenuGoesRoundTheLoopAndAKeyOnlyReturns) {
  setDemoSource([] { return lastGameRecording(); });
  std::size_t menuVisit = 0;
  bool keyGiven = false;
  bool clickGiven = false;
  std::size_t afterKey = 0;
  window.setIdleHandler([&](HeadlessWindow& w) {
    pass();
    if (!reachMenuWithAGameKept(w)) {
      menuVisit = visits.size();
      return;
    }
    const std::vector<ScreenState> seen = screensSince(menuVisit);
    const int titles = static_cast<int>(std::count(seen.begin(), seen.end(), TitleLogo));
    if (!keyGiven && titles == 2) {
      // N on the title: back to the start menu, and no game.
      w.scriptKeyPress('N');
      keyGiven = true;
      afterKey = visits.size();
    } else if (keyGiven && !clickGiven && currentScreen == Playing && demoMarked()) {
      w.scriptLeftButtonDown(155, 160);
      w.scriptLeftButtonUp(155, 160);
      clickGiven = true;
    } else if (clickGiven && currentScreen == StartMenu && ++idle > 20) {
      w.scriptKeyPress(platform::kKeyEscape);
    }
  });

  EXPECT_EQ(WinMain(window), 0);

  const std::vector<ScreenState> seen = screensSince(menuVisit);
  const std::vector<ScreenState> expected = {StartMenu, TitleLogo, Playing, Credits,  TitleLogo,
                                             StartMenu, TitleLogo, Playing, StartMenu};
  ASSERT_GE(seen.size(), expected.size());
  EXPECT_EQ(std::vector<ScreenState>(seen.begin(), seen.begin() + expected.size()), expected);
  // The loop begins once the menu stood alone for the idle time, not before.
  const auto firstTitle = std::find_if(visits.begin() + menuVisit, visits.end(),
                                       [](const Visit& v) { return v.screen == TitleLogo; });
  ASSERT_NE(firstTitle, visits.end());
  const std::int32_t menuAt = visits[menuVisit].at;
  EXPECT_GE(timeBetween(firstTitle->at, menuAt), kAttractIdleMs);
  EXPECT_LT(timeBetween(firstTitle->at, menuAt), kAttractIdleMs + 200);
  // The demo is marked, the key on the title starts no game: the screen after it is the menu.
  EXPECT_TRUE(std::any_of(visits.begin(), visits.end(), [](const Visit& v) { return v.demo; }));
  ASSERT_GT(visits.size(), afterKey);
  EXPECT_EQ(visits[afterKey].screen, StartMenu);
  EXPECT_TRUE(window.cursorShown());
}

// With a best-scores screen the loop shows it between the title and the demo for its time; a
// key there (one that would turn the table) returns to the start menu and turns nothing.
TEST_F(AttractLoop, TheBestScoresAreAStepOfTheLoopAndAKeyThereOnlyReturns) {
  setAttractScoresScreen(BestScoresScreen);
  setDemoSource([] { return lastGameRecording(); });
  std::size_t menuVisit = 0;
  bool keyGiven = false;
  settings::Rules tableShown = settings::Rules::Classic;
  // The first table's time on the fake clock (the demo's replay sets the game's own clock).
  std::uint32_t tableFrom = 0;
  std::uint32_t tableTo = 0;
  window.setIdleHandler([&](HeadlessWindow& w) {
    pass();
    if (currentScreen == BestScoresScreen && tableFrom == 0) {
      tableFrom = clock.now();
    } else if (currentScreen != BestScoresScreen && tableFrom != 0 && tableTo == 0) {
      tableTo = clock.now();
    }
    if (!reachMenuWithAGameKept(w)) {
      menuVisit = visits.size();
      return;
    }
    const std::vector<ScreenState> seen = screensSince(menuVisit);
    const int titles = static_cast<int>(std::count(seen.begin(), seen.end(), TitleLogo));
    if (!keyGiven && titles == 2 && currentScreen == BestScoresScreen) {
      tableShown = bestScoresView.rules;
      w.scriptKeyPress(platform::kKeyRight);
      keyGiven = true;
    } else if (keyGiven && currentScreen == StartMenu && ++idle > 20) {
      w.scriptKeyPress(platform::kKeyEscape);
    }
  });

  EXPECT_EQ(WinMain(window), 0);

  const std::vector<ScreenState> seen = screensSince(menuVisit);
  const std::vector<ScreenState> expected = {StartMenu, TitleLogo, BestScoresScreen, Playing,
                                             Credits,   TitleLogo, BestScoresScreen, StartMenu};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(bestScoresView.rules, tableShown);
  // The table stands for its time, then gives way to the demo.
  EXPECT_GE(tableTo - tableFrom, 5000u);
  EXPECT_LT(tableTo - tableFrom, 6000u);
}

TEST_F(AttractLoop, TheSettingTurnsItOff) {
  setAttractEnabled(false);
  std::int32_t menuAt = -1;
  window.setIdleHandler([&](HeadlessWindow& w) {
    pass();
    if (currentScreen == StartMenu && menuAt < 0) {
      menuAt = gameClock.elapsed();
    } else if (currentScreen != StartMenu && menuAt < 0 && ++idle % 10 == 0) {
      w.scriptKeyPress('A');
    } else if (menuAt >= 0 && timeBetween(gameClock.elapsed(), menuAt) > 3 * kAttractIdleMs) {
      w.scriptKeyPress(platform::kKeyEscape);
    }
  });

  EXPECT_EQ(WinMain(window), 0);

  EXPECT_EQ(visits.back().screen, StartMenu);
  EXPECT_TRUE(std::none_of(visits.begin(), visits.end(), [menuAt](const Visit& v) {
    return v.at > menuAt && v.screen != StartMenu;
  }));
}

}  // namespace
