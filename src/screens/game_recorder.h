#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "settings/recording_file.h"
#include "state/game_state.h"

// Every game is recorded as it is played: from its first reading of the clock to the moment it
// leaves play, what it read from outside (platform/input_recording.h) and the state that carried
// into it from before. A recorded game replays inside the running game, frame for frame.

// Raised whenever play changes so that a game recorded before would go otherwise: a recording
// of another revision is refused rather than replayed as a different game.
inline constexpr std::uint16_t kPlayRevision = 1;

// The flow's calls: a new game begins before it reads anything; it ends when the flow leaves
// play for another screen, or the program quits.
void beginGameRecording();
void endGameRecording();
bool gameRecording();
// Whether a screen belongs to the game being played: play itself, the picture between levels,
// and whatever a paused game visits.
bool withinGame(ScreenState screen);

// The bytes of the game that ended last, in the recordings' file format; empty before any.
const std::vector<std::uint8_t>& lastGameRecording();
// Called with each game's bytes as it ends (not with a replay's), in the order added.
void addGameEndedHook(std::function<void(const std::vector<std::uint8_t>&)> hook);

// Every game of a recording, when this revision replays them all exactly; false with the reason
// as the end of a line otherwise.
bool readReplayable(std::span<const std::uint8_t> bytes,
                    std::vector<settings::GameRecording>& games, std::string& refusal);
// Replays the first game of a recording inside the running game, from the main loop's next
// pass, then enters returnTo: at the recording's end, at the player's first key, button or
// click (which does nothing else), or where the recording stops being exact. Paced, it goes at
// play's speed; unpaced, as fast as the machine allows. False with the reason, as the end of a
// line ("is damaged"), when the bytes are refused or this revision cannot replay the game
// exactly; nothing else happens then.
bool replayGame(std::span<const std::uint8_t> bytes, ScreenState returnTo, bool paced,
                std::string& refusal);
// The same, entering atEnd at the recording's end and atInput at the player's input.
bool replayGameUntil(std::span<const std::uint8_t> bytes, ScreenState atEnd, ScreenState atInput,
                     bool paced, std::string& refusal);
// From replayGame's call to the replay's end.
bool replayRunning();
// While a game is played and recorded, or replayed (from its start, not from the call).
bool gameInProgress();
// Called as each replay ends, once the player's own game is back.
void addReplayEndedHook(std::function<void()> hook);
// Takes every hook above away again (the shell's end, the tests).
void clearRecorderHooks();
// No recording, no replay, no game kept, no hooks: as the program starts.
void resetRecorder();
// True from a replay's end until the next game starts: the game that left play was a replay.
bool lastGameReplayed();
// Whether the last replay ran to the end of its recording exactly.
bool lastReplayExact();
// The main loop's call at every pass: a replay asked for starts here, one that has run out or
// given way ends here.
void serviceReplay();
// What the flow enters when play is left for next: next itself, or a replay's return screen.
ScreenState screenAfterGame(ScreenState next);
// The flow counts each play frame drawn; a recording keeps the count.
void countPlayFrame();
std::uint32_t playFramesCounted();
