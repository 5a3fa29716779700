#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/window.h"

// The platform's side of recording and replaying a game: while a tape records, the clock and
// the window write on it what the game reads from them; while one replays, they read the game's
// input from it instead of from the devices and the counter. The devices' own timing (repeats,
// notes, pacing) reads deviceTime, which is never taped. Single-threaded, as the game is.
namespace platform {

// Starts a fresh tape; the one recording before is dropped.
void startRecordingInput();
bool recordingInput();
// Ends the recording and hands over its tape.
std::vector<std::uint8_t> stopRecordingInput();
// The tape so far, without ending it.
std::vector<std::uint8_t> recordedInputSoFar();

// How a replay stands.
enum class ReplayState : std::uint8_t {
  Running,
  // Every event was read.
  TapeOver,
  // The player pressed a key, a button or clicked: the replay gives way at once.
  PlayerInput,
  // The game read something else than the tape holds next, or the tape is damaged: from here
  // on it would play a different game.
  Diverged,
};

// Starts replaying a tape. Paced, the game's sleeps and the frame pacer wait as in play;
// unpaced, they return at once (the timed replay).
void startReplayingInput(std::span<const std::uint8_t> tape, bool paced);
bool replayingInput();
bool replayPaced();
ReplayState replayState();
// Whether every event of the replay's tape has been read.
bool replayTapeAtEnd();
// Ends the replay; the clock and the window read the devices again.
void stopReplayingInput();

// While the window pumps a backend's events (the shell's hooks run then), the clock's readings
// are the devices': never taped, and during a replay the last reading taken from the tape. What
// the shell does between the game's looks at the queue cannot shift the game's readings.
class PumpReadings {
 public:
  PumpReadings();
  ~PumpReadings();
  PumpReadings(const PumpReadings&) = delete;
  PumpReadings& operator=(const PumpReadings&) = delete;
};
bool pumpingEvents();
std::uint32_t lastReplayedReading();

// The hooks of the clock and the window.
// The next reading while replaying (the last one once the tape has none to give).
std::uint32_t replayedReading();
void recordReading(std::uint32_t reading);
void recordEmptyPeek();
void recordMessage(const Message& message);
// While replaying: the message waiting on the tape (true), or an empty look taken (false).
bool peekReplayedMessage(Message& message);
// While replaying: takes the message peekReplayedMessage found.
bool takeReplayedMessage(Message& message);
// While replaying, the player's own key, button or click ends it.
void notePlayerInput();

}  // namespace platform
