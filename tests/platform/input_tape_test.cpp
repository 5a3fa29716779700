// The tape keeps every event in order through its compact form, and a damaged tape reads as
// damaged from the first bad byte on, never as other events.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/clock.h"
#include "platform/input_recording.h"
#include "platform/input_tape.h"

namespace {

using platform::Message;
using platform::TapeEvent;

struct Event {
  TapeEvent kind = TapeEvent::End;
  std::uint32_t reading = 0;
  Message message;

  friend bool operator==(const Event&, const Event&) = default;
};

std::vector<std::uint8_t> write(const std::vector<Event>& events) {
  platform::TapeWriter writer;
  for (const Event& event : events) {
    if (event.kind == TapeEvent::ClockReading) {
      writer.clockReading(event.reading);
    } else if (event.kind == TapeEvent::EmptyPeek) {
      writer.emptyPeek();
    } else {
      writer.message(event.message);
    }
  }
  return writer.bytes();
}

std::vector<Event> read(const std::vector<std::uint8_t>& bytes, TapeEvent& last) {
  platform::TapeReader reader(bytes);
  std::vector<Event> events;
  for (;;) {
    last = reader.next();
    if (last == TapeEvent::End || last == TapeEvent::Damaged) {
      return events;
    }
    events.push_back({last, last == TapeEvent::ClockReading ? reader.reading() : 0,
                      last == TapeEvent::Message ? reader.message() : Message{}});
    reader.take();
  }
}

// Frames as the game reads them: a look at the queue, many readings of one time, a step of the
// clock, now and then a message; with steps of every size, wraps and runs longer than a token.
std::vector<Event> playLike(std::uint32_t seed) {
  std::minstd_rand random(seed);
  std::vector<Event> events;
  std::uint32_t now = 0xFFFFF000u;
  for (int frame = 0; frame < 3000; ++frame) {
    events.push_back({TapeEvent::EmptyPeek, 0, {}});
    const int repeats = static_cast<int>(random() % 150);
    for (int i = 0; i < repeats; ++i) {
      events.push_back({TapeEvent::ClockReading, now, {}});
    }
    const std::uint32_t steps[] = {16, 17, 1, 64, 65, 1000, 0u - 5u, 1u << 31};
    now += steps[random() % 8];
    events.push_back({TapeEvent::ClockReading, now, {}});
    if (random() % 10 == 0) {
      const auto kind = random() % 2 == 0 ? platform::MessageKeyDown : platform::MessageMouseMove;
      events.push_back({TapeEvent::Message, 0,
                        Message{kind, static_cast<std::uint32_t>(random()),
                                static_cast<std::uint32_t>(random())}});
    }
  }
  return events;
}

TEST(InputTape, KeepsEveryEventInOrder) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    const std::vector<Event> events = playLike(seed);
    TapeEvent last = TapeEvent::Damaged;
    EXPECT_EQ(read(write(events), last), events) << "seed " << seed;
    EXPECT_EQ(last, TapeEvent::End);
  }
}

TEST(InputTape, ARepeatedReadingAndAnEmptyLookTakeAByteARunOf64) {
  std::vector<Event> events(64, Event{TapeEvent::ClockReading, 0, {}});
  events.insert(events.end(), 64, Event{TapeEvent::EmptyPeek, 0, {}});
  events.push_back({TapeEvent::ClockReading, 16, {}});
  EXPECT_EQ(write(events).size(), 3u);
}

TEST(InputTape, DamageReadsAsDamageNotAsOtherEvents) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"an unknown token", {0x00, 0xFE, 0x00}},
      {"a step cut short", {0xC0, 0x80}},
      {"a varint too long", {0xC0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
      {"a varint past 32 bits", {0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"a message cut short", {0xC1, platform::MessageKeyDown, 0x20}},
      {"a message of a kind never taped", {0xC1, platform::MessageQuit, 0, 0}},
      {"a message of no kind", {0xC1, 0xEE, 0, 0}},
  };
  for (const Case& c : cases) {
    TapeEvent last = TapeEvent::End;
    read(c.bytes, last);
    EXPECT_EQ(last, TapeEvent::Damaged) << c.what;
  }
}

// What the game reads through the clock while a tape records comes back from it while the tape
// replays, whatever the counter says then; past its end the clock stands at the last reading.
TEST(InputRecording, TheClockReadsTheTapeWhileItReplays) {
  platform::FakeClock clock(1000);
  platform::startRecordingInput();
  std::vector<std::uint32_t> recorded;
  for (int i = 0; i < 50; ++i) {
    recorded.push_back(platform::timeGetTime());
    clock.advance(static_cast<std::uint32_t>(i % 3) * 7u);
  }
  const std::vector<std::uint8_t> tape = platform::stopRecordingInput();

  clock.set(99999);
  platform::startReplayingInput(tape, true);
  std::vector<std::uint32_t> replayed;
  for (int i = 0; i < 50; ++i) {
    replayed.push_back(platform::timeGetTime());
  }
  EXPECT_EQ(platform::replayState(), platform::ReplayState::Running);
  EXPECT_EQ(platform::timeGetTime(), recorded.back());
  EXPECT_EQ(platform::replayState(), platform::ReplayState::TapeOver);
  EXPECT_EQ(platform::deviceTime(), 99999u);
  platform::stopReplayingInput();
  EXPECT_EQ(replayed, recorded);
  EXPECT_EQ(platform::timeGetTime(), 99999u);
}

}  // namespace
