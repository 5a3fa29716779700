#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "state/game_state.h"

// The attract loop: after 30 s without input on the start menu, the title, the best scores, a
// recorded game playing itself under "DEMO", the credits, and round again. Any key, click or
// pad button returns to the start menu at once and does nothing else.

inline constexpr std::int32_t kAttractIdleMs = 30000;

// The `attract` setting and --no-attract (the flow's attractLoop); on at start.
void setAttractEnabled(bool enabled);
bool attractEnabled();
// Whether the loop is on the screen now, the demo included.
bool attractShowing();

// The window's input while the start menu shows: the idle time starts again.
void noteMenuInput();
// The start menu's tick: true when it has been left alone long enough.
bool attractDue();
// From the start menu into the loop's first screen.
void startAttract();
// The loop's screen after the one showing: the title, the best scores (when a screen shows
// them), the demo, the credits.
ScreenState attractStepAfter(ScreenState screen);
// A key, click or button: while the loop shows it leaves for the start menu at the next tick
// and the input goes no further (true); otherwise false.
bool attractTakesInput();
// The tick's first question: the player asked to leave the loop.
bool attractLeaving();
// Entering the start menu ends the loop and starts the idle time afresh.
void endAttract();

// The best-scores screen of the loop, once there is one.
void setAttractScoresScreen(std::optional<ScreenState> screen);
// Where the demo comes from: the best recorded game of the rules being played, if any; else the
// one made at build time for those rules (Demo<rules>.zvr in the data folder).
void setDemoSource(std::function<std::vector<std::uint8_t>()> source);
// The demo made at build time for the rules, by its file name in the data folder.
const char* builtDemoName(RulesId rules);
// The demo's entry: asks for its replay; false when there is none to play.
bool startDemo();
// Whether the play frames show the "DEMO" mark: a demo is playing.
bool demoMarked();
// As the program starts: not showing, no source but the data folder's.
void resetAttract();
