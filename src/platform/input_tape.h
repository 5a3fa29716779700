#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/window.h"

namespace platform {

// What the game reads from outside during one game, in the order it reads it: the platform
// clock's readings, the main loop's looks at the queue that found nothing, and the window's
// messages, each message timed by its place among the readings.
enum class TapeEvent : std::uint8_t {
  ClockReading,
  EmptyPeek,
  Message,
  End,
  // A byte this version does not know, or an event cut short: nothing after it is read.
  Damaged,
};

// Whether a message is input that a tape keeps: keys, the mouse and the focus.
bool isTapedMessage(MessageKind kind);

// Writes the events compactly as they happen: most readings within a frame repeat the last one
// and most steps of the clock are small, so runs and small steps take a byte each.
class TapeWriter {
 public:
  void clockReading(std::uint32_t reading);
  void emptyPeek();
  void message(const Message& message);

  // The events so far as bytes, the run in progress included.
  std::vector<std::uint8_t> bytes() const;

 private:
  enum class Run : std::uint8_t { None, SameReading, EmptyPeek };

  void extendRun(Run kind);
  static void writeRun(std::vector<std::uint8_t>& out, Run kind, std::uint32_t length);

  std::vector<std::uint8_t> bytes_;
  std::uint32_t lastReading_ = 0;
  Run run_ = Run::None;
  std::uint32_t runLength_ = 0;
};

// Reads the events back one by one; input from a file, so every byte is checked.
class TapeReader {
 public:
  TapeReader() = default;
  explicit TapeReader(std::span<const std::uint8_t> bytes);

  // The event at the front, left there until take.
  TapeEvent next();
  void take();
  // The front event's reading or message; the reading stays the last one read otherwise.
  std::uint32_t reading() const { return reading_; }
  const Message& message() const { return message_; }

 private:
  void decode();
  bool readVarint(std::uint32_t& value);

  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
  TapeEvent front_ = TapeEvent::End;
  bool decoded_ = false;
  std::uint32_t runLeft_ = 0;
  TapeEvent runEvent_ = TapeEvent::End;
  std::uint32_t reading_ = 0;
  Message message_;
};

}  // namespace platform
