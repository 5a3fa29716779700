/*
 * Holds the one tape being written and the one being replayed, each present only while its mode is
 * on. The record hooks do nothing without a recording; the replay hooks look at the tape's next
 * event and check its kind against what the game asked for. A mismatch or the end of the tape
 * moves the replay out of Running, after which no further event is taken, though the replay itself
 * stays until stopReplayingInput.
 */
#include "platform/input_recording.h"

#include <optional>

#include "platform/input_tape.h"

namespace platform {
namespace {
std::optional<TapeWriter> recording;

struct Replay {
  TapeReader tape;
  bool paced = true;
  ReplayState state = ReplayState::Running;
};
std::optional<Replay> replay;
// A count instead of a flag, so that with nested PumpReadings pumpingEvents stays true until the
// outermost one ends.
int pumpDepth = 0;

// Ends the replay's reading for why; the first reason stands.
void stopReading(ReplayState why) {
  if (replay && replay->state == ReplayState::Running) {
    replay->state = why;
  }
}

ReplayState endOf(TapeEvent event) {
  return event == TapeEvent::End ? ReplayState::TapeOver : ReplayState::Diverged;
}
}  // namespace

void startRecordingInput() {
  recording.emplace();
}

bool recordingInput() {
  return recording.has_value();
}

std::vector<std::uint8_t> stopRecordingInput() {
  // The bytes have to be copied out before the reset destroys the writer.
  std::vector<std::uint8_t> tape = recordedInputSoFar();
  recording.reset();
  return tape;
}

std::vector<std::uint8_t> recordedInputSoFar() {
  return recording ? recording->bytes() : std::vector<std::uint8_t>{};
}

void startReplayingInput(std::span<const std::uint8_t> tape, bool paced) {
  replay.emplace(Replay{TapeReader(tape), paced, ReplayState::Running});
}

bool replayingInput() {
  return replay.has_value();
}

bool replayPaced() {
  // No replay counts as paced, so ordinary play waits as usual.
  return !replay || replay->paced;
}

ReplayState replayState() {
  return replay ? replay->state : ReplayState::TapeOver;
}

bool replayTapeAtEnd() {
  return !replay || replay->tape.next() == TapeEvent::End;
}

void stopReplayingInput() {
  replay.reset();
}

PumpReadings::PumpReadings() {
  ++pumpDepth;
}

PumpReadings::~PumpReadings() {
  --pumpDepth;
}

bool pumpingEvents() {
  return pumpDepth > 0;
}

std::uint32_t lastReplayedReading() {
  return replay ? replay->tape.reading() : 0;
}

std::uint32_t replayedReading() {
  // The replay is dereferenced without a test, so this may be called only while replayingInput is
  // true; the same holds for the peek and take below.
  if (replay->state == ReplayState::Running) {
    const TapeEvent next = replay->tape.next();
    if (next == TapeEvent::ClockReading) {
      replay->tape.take();
    } else {
      stopReading(endOf(next));
    }
  }
  return replay->tape.reading();
}

void recordReading(std::uint32_t reading) {
  if (recording) {
    recording->clockReading(reading);
  }
}

void recordEmptyPeek() {
  if (recording) {
    recording->emptyPeek();
  }
}

void recordMessage(const Message& message) {
  if (recording && isTapedMessage(message.kind)) {
    recording->message(message);
  }
}

bool peekReplayedMessage(Message& message) {
  if (replay->state != ReplayState::Running) {
    return false;
  }
  const TapeEvent next = replay->tape.next();
  if (next == TapeEvent::Message) {
    // The message stays on the tape, so repeated peeks give the same one until
    // takeReplayedMessage.
    message = replay->tape.message();
    return true;
  }
  if (next == TapeEvent::EmptyPeek) {
    replay->tape.take();
  } else {
    stopReading(endOf(next));
  }
  return false;
}

bool takeReplayedMessage(Message& message) {
  if (replay->state != ReplayState::Running || replay->tape.next() != TapeEvent::Message) {
    // A take with no message at the front counts as divergence, but a replay that had already
    // stopped keeps its first reason.
    stopReading(ReplayState::Diverged);
    return false;
  }
  message = replay->tape.message();
  replay->tape.take();
  return true;
}

void notePlayerInput() {
  stopReading(ReplayState::PlayerInput);
}

}  // namespace platform
