/*
 * Packs a game's clock readings, empty queue looks and input messages into a byte string and
 * unpacks them again. The writer holds back the current run of equal events and writes it as one
 * token when another kind of event comes or the run is full, so the order of events is kept. The
 * reader decodes one event at a time, on demand, and expands runs back into single events. Both
 * sides start from a reading of 0 and must apply the same steps, since the tape holds differences,
 * not absolute times.
 */
#include "platform/input_tape.h"

#include <limits>

#include "platform/clock.h"

namespace platform {
namespace {
// One byte each: a run of 1 to 64 readings equal to the last, one reading 1 to 64 ms after the
// last, a run of 1 to 64 empty looks at the queue. Then the escapes with their operands.
constexpr std::uint8_t kSameReadings = 0x00;
// Tokens 0x00 to 0x3F, 0x40 to 0x7F and 0x80 to 0xBF are the three one-byte forms; the low six
// bits hold the length or step less one, so none is wasted on zero.
constexpr std::uint8_t kSmallStep = 0x40;
constexpr std::uint8_t kEmptyPeeks = 0x80;
constexpr std::uint8_t kTokenSpan = 0x40;
constexpr std::uint8_t kAnyStep = 0xC0;       // a zigzag varint of the signed step
constexpr std::uint8_t kMessageToken = 0xC1;  // kind byte, varint first, varint second
constexpr std::uint32_t kLongestRun = kTokenSpan;
constexpr std::uint32_t kLargestSmallStep = kTokenSpan;
constexpr std::uint8_t kVarintMore = 0x80;
constexpr std::uint8_t kVarintBits = 0x7F;
constexpr int kVarintShift = 7;
// Five groups of 7 bits give 35, enough for any 32-bit value.
constexpr int kLongestVarint = 5;

// Lowest 7 bits first, the top bit set on all but the last byte: 300 becomes 0xAC 0x02.
void writeVarint(std::vector<std::uint8_t>& out, std::uint32_t value) {
  while (value >= kVarintMore) {
    out.push_back(static_cast<std::uint8_t>(value | kVarintMore));
    value >>= kVarintShift;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

// Moves the sign to the lowest bit so that small negative steps stay short too: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint32_t zigzag(std::int32_t value) {
  return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}

std::int32_t unzigzag(std::uint32_t value) {
  // The right-hand side is 0 for an even value and all ones for an odd one: 3 gives 1 with every
  // bit flipped, which is -2.
  return static_cast<std::int32_t>((value >> 1) ^ (~(value & 1u) + 1u));
}
}  // namespace

bool isTapedMessage(MessageKind kind) {
  switch (kind) {
    case MessageActivateApp:
    case MessageKeyDown:
    case MessageMouseMove:
    case MessageLeftButtonDown:
    case MessageLeftButtonUp:
    case MessageKeyUp:
      return true;
    case MessageCreate:
    case MessageDestroy:
    case MessageClose:
    case MessageQuit:
      break;
  }
  return false;
}

void TapeWriter::clockReading(std::uint32_t reading) {
  const std::int32_t step = wrappedDifference(reading, lastReading_);
  if (step == 0) {
    extendRun(Run::SameReading);
    return;
  }
  // The held-back run happened before this reading, so it must reach the bytes first.
  extendRun(Run::None);
  lastReading_ = reading;
  if (step > 0 && static_cast<std::uint32_t>(step) <= kLargestSmallStep) {
    // A step of 16 ms is the single byte 0x4F; a step back or one above 64 takes the escape below.
    bytes_.push_back(static_cast<std::uint8_t>(kSmallStep + step - 1));
  } else {
    bytes_.push_back(kAnyStep);
    writeVarint(bytes_, zigzag(step));
  }
}

void TapeWriter::emptyPeek() {
  extendRun(Run::EmptyPeek);
}

void TapeWriter::message(const Message& message) {
  extendRun(Run::None);
  bytes_.push_back(kMessageToken);
  bytes_.push_back(static_cast<std::uint8_t>(message.kind));
  writeVarint(bytes_, message.firstParam);
  writeVarint(bytes_, message.secondParam);
}

std::vector<std::uint8_t> TapeWriter::bytes() const {
  // Finishes the run in a copy only, so the writer can go on extending it after the tape so far
  // has been read.
  std::vector<std::uint8_t> out = bytes_;
  writeRun(out, run_, runLength_);
  return out;
}

void TapeWriter::extendRun(Run kind) {
  // A full run is closed and a new one begun: 70 equal readings become 0x3F for 64 and 0x05 for
  // the other 6.
  if (kind == run_ && kind != Run::None && runLength_ < kLongestRun) {
    ++runLength_;
    return;
  }
  writeRun(bytes_, run_, runLength_);
  run_ = kind;
  runLength_ = kind == Run::None ? 0 : 1;
}

void TapeWriter::writeRun(std::vector<std::uint8_t>& out, Run kind, std::uint32_t length) {
  if (kind == Run::None || length == 0) {
    return;
  }
  const std::uint8_t base = kind == Run::SameReading ? kSameReadings : kEmptyPeeks;
  out.push_back(static_cast<std::uint8_t>(base + length - 1));
}

TapeReader::TapeReader(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

TapeEvent TapeReader::next() {
  if (!decoded_) {
    decode();
    decoded_ = true;
  }
  return front_;
}

void TapeReader::take() {
  // Calling next first makes sure front_ is decoded; End and Damaged are never consumed, so they
  // stay at the front for good.
  if (next() == TapeEvent::End || front_ == TapeEvent::Damaged) {
    return;
  }
  decoded_ = false;
}

void TapeReader::decode() {
  if (front_ == TapeEvent::Damaged) {
    return;
  }
  // The rest of a run is served without touching the bytes; a repeated clock reading leaves
  // reading_ as it is.
  if (runLeft_ > 0) {
    --runLeft_;
    front_ = runEvent_;
    return;
  }
  if (at_ >= bytes_.size()) {
    front_ = TapeEvent::End;
    return;
  }
  const std::uint8_t token = bytes_[at_++];
  if (token < kSmallStep) {
    runEvent_ = TapeEvent::ClockReading;
    // The token's own event is delivered now, so only the others are left: 0x05 stands for six
    // readings, this one and five more.
    runLeft_ = token - kSameReadings;
    front_ = TapeEvent::ClockReading;
  } else if (token < kEmptyPeeks) {
    reading_ += static_cast<std::uint32_t>(token - kSmallStep) + 1u;
    front_ = TapeEvent::ClockReading;
  } else if (token < kAnyStep) {
    runEvent_ = TapeEvent::EmptyPeek;
    runLeft_ = token - kEmptyPeeks;
    front_ = TapeEvent::EmptyPeek;
  } else if (token == kAnyStep) {
    std::uint32_t step = 0;
    front_ = readVarint(step) ? TapeEvent::ClockReading : TapeEvent::Damaged;
    // Unsigned addition wraps, so a negative step moves the reading back correctly.
    reading_ += static_cast<std::uint32_t>(unzigzag(step));
  } else if (token == kMessageToken && at_ < bytes_.size()) {
    const auto kind = static_cast<MessageKind>(bytes_[at_++]);
    Message read{kind, 0, 0};
    const bool whole = readVarint(read.firstParam) && readVarint(read.secondParam);
    // A kind that the writer's callers filter out with isTapedMessage is treated as damage, even
    // if its operands are whole.
    front_ = whole && isTapedMessage(kind) ? TapeEvent::Message : TapeEvent::Damaged;
    message_ = read;
  } else {
    front_ = TapeEvent::Damaged;
  }
}

bool TapeReader::readVarint(std::uint32_t& value) {
  value = 0;
  for (int i = 0; i < kLongestVarint; ++i) {
    if (at_ >= bytes_.size()) {
      return false;
    }
    const std::uint8_t byte = bytes_[at_++];
    // Worked out in 64 bits because the fifth group is shifted by 28: any value above 15 there
    // would exceed 32 bits and is refused, not cut off.
    const std::uint64_t part = static_cast<std::uint64_t>(byte & kVarintBits) << (kVarintShift * i);
    if (part > std::numeric_limits<std::uint32_t>::max()) {
      return false;
    }
    value |= static_cast<std::uint32_t>(part);
    if ((byte & kVarintMore) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace platform
