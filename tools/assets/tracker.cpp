#include "tracker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "laser_sound.h"

namespace assets {

namespace {

constexpr double kPi = 3.14159265358979;
// Envelopes, vibrato and arpeggios move on the tick of a screen at fifty frames a second, as a
// tracker's effects did; drums, being shorter, on a quarter of it.
constexpr std::int32_t kTickSamples = kSampleRate / 50;  // 441
constexpr std::int32_t kDrumTickSamples = kTickSamples / 4;
// Volumes have sixteen steps, 0 to 15.
constexpr double kVolumeSteps = 15.0;

// A note that sounds from a row for some rows: a MIDI note number, with the chord of an
// arpeggio or the drum of a drum part.
struct Event {
  std::int32_t row = 0;
  std::int32_t rows = 1;
  std::int32_t note = 0;
  std::vector<std::int32_t> chord;
  char drum = 0;
};

double frequencyOf(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// The note number of a name such as "C#5"; the text after it is left in rest.
std::optional<std::int32_t> readNoteName(std::string_view text, std::string_view& rest) {
  static constexpr std::array<std::int32_t, 7> kSemitones = {9, 11, 0, 2, 4, 5, 7};  // A to G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') {
    return std::nullopt;
  }
  std::int32_t semitone = kSemitones[static_cast<std::size_t>(text[0] - 'A')];
  std::size_t at = 1;
  if (at < text.size() && text[at] == '#') {
    ++semitone;
    ++at;
  }
  if (at >= text.size() || text[at] < '0' || text[at] > '8') {
    return std::nullopt;
  }
  const std::int32_t octave = text[at] - '0';
  rest = text.substr(at + 1);
  return (octave + 1) * 12 + semitone;
}

std::optional<std::vector<std::int32_t>> readChord(std::string_view kind) {
  if (kind == "min") {
    return std::vector<std::int32_t>{0, 3, 7};
  }
  if (kind == "maj") {
    return std::vector<std::int32_t>{0, 4, 7};
  }
  if (kind == "dom7") {
    return std::vector<std::int32_t>{0, 4, 7, 10};
  }
  if (kind == "sus4") {
    return std::vector<std::int32_t>{0, 5, 7};
  }
  return std::nullopt;
}

std::optional<std::int32_t> readRows(std::string_view text) {
  if (text.empty()) {
    return 1;
  }
  if (text[0] != ':' || text.size() < 2) {
    return std::nullopt;
  }
  std::int32_t rows = 0;
  for (const char c : text.substr(1)) {
    if (c < '0' || c > '9' || rows > 1000) {
      return std::nullopt;
    }
    rows = rows * 10 + (c - '0');
  }
  return rows > 0 ? std::optional<std::int32_t>(rows) : std::nullopt;
}

// A bar ends at each "|" and at the end of the part; every bar must hold exactly its rows.
class BarCheck {
 public:
  explicit BarCheck(std::int32_t rowsPerBar) : rowsPerBar_(rowsPerBar) {}
  bool endBar(std::int32_t row) {
    const bool whole = row - barStart_ == rowsPerBar_;
    barStart_ = row;
    ++bars_;
    return whole;
  }
  std::int32_t bars() const { return bars_; }

 private:
  std::int32_t rowsPerBar_;
  std::int32_t barStart_ = 0;
  std::int32_t bars_ = 0;
};

std::optional<std::vector<Event>> readDrumPart(const Piece& piece, std::string_view part) {
  std::vector<Event> events;
  BarCheck bars(piece.rowsPerBar);
  std::int32_t row = 0;
  for (const char c : part) {
    if (c == ' ' || c == '\n') {
      continue;
    }
    if (c == '|') {
      if (!bars.endBar(row)) {
        return std::nullopt;
      }
      continue;
    }
    if (c == 'K' || c == 'S' || c == 'H' || c == 'O') {
      events.push_back(Event{row, 1, 0, {}, c});
    } else if (c != '-') {
      return std::nullopt;
    }
    ++row;
  }
  if (!bars.endBar(row) || bars.bars() != piece.bars) {
    return std::nullopt;
  }
  return events;
}

std::optional<std::vector<Event>> readNotePart(const Piece& piece, const Channel& channel) {
  std::vector<Event> events;
  BarCheck bars(piece.rowsPerBar);
  std::int32_t row = 0;
  std::string_view part = channel.part;
  while (!part.empty()) {
    const std::size_t start = part.find_first_not_of(" \n");
    if (start == std::string_view::npos) {
      break;
    }
    part.remove_prefix(start);
    const std::size_t end = std::min(part.find_first_of(" \n"), part.size());
    const std::string_view token = part.substr(0, end);
    part.remove_prefix(end);
    if (token == "|") {
      if (!bars.endBar(row)) {
        return std::nullopt;
      }
      continue;
    }
    Event event;
    event.row = row;
    std::string_view rest;
    if (token[0] == '-') {
      rest = token.substr(1);
      event.note = -1;
    } else if (const auto note = readNoteName(token, rest)) {
      event.note = *note;
    } else {
      return std::nullopt;
    }
    const std::size_t colon = std::min(rest.find(':'), rest.size());
    if (channel.instrument == Instrument::Arpeggio && event.note >= 0) {
      const auto chord = readChord(rest.substr(0, colon));
      if (!chord) {
        return std::nullopt;
      }
      event.chord = *chord;
    } else if (colon != 0) {
      return std::nullopt;
    }
    const auto rows = readRows(rest.substr(colon));
    if (!rows) {
      return std::nullopt;
    }
    event.rows = *rows;
    row += *rows;
    if (event.note >= 0) {
      events.push_back(std::move(event));
    }
  }
  if (!bars.endBar(row) || bars.bars() != piece.bars) {
    return std::nullopt;
  }
  return events;
}

// A pulse of the given duty whose swing averages to nothing, so that a note starting or ending
// moves no floor under the mix.
double pulse(double phase, double duty) {
  return phase < duty ? 1.0 - duty : -duty;
}

// The triangle of sixteen levels, starting from its middle on the way up.
double steppedTriangle(double phase) {
  const double smooth = phase < 0.25   ? 4.0 * phase
                        : phase < 0.75 ? 2.0 - 4.0 * phase
                                       : 4.0 * phase - 4.0;
  const double level = std::clamp(std::floor((smooth + 1.0) * 8.0), 0.0, 15.0);
  return (level - 7.5) / 7.5;
}

void advance(double& phase, double frequency) {
  phase += frequency / kSampleRate;
  phase -= std::floor(phase);
}

// The voices. Each writes one note into out, which holds the samples from the note's start
// until the channel's next note, where the note is cut if it still sounds.

void playLead(const Event& event, double level, std::int32_t gate, double* out, std::int32_t span) {
  static constexpr std::array<double, 5> kAttack = {15, 14, 13, 12, 11};
  constexpr double kSustain = 10;
  constexpr double kReleasePerTick = 3;
  constexpr std::int32_t kVibratoFromTick = 12;
  constexpr double kVibratoSemitones = 0.14;
  constexpr double kVibratoHz = 5.5;
  constexpr double kDuty = 0.25;
  double phase = 0.0;
  for (std::int32_t i = 0; i < span; ++i) {
    const std::int32_t tick = i / kTickSamples;
    double volume = tick < static_cast<std::int32_t>(kAttack.size())
                        ? kAttack[static_cast<std::size_t>(tick)]
                        : kSustain;
    if (i >= gate) {
      const std::int32_t ticksReleased = (i - gate) / kTickSamples + 1;
      const std::int32_t gateTick = gate / kTickSamples;
      const double held = gateTick < static_cast<std::int32_t>(kAttack.size())
                              ? kAttack[static_cast<std::size_t>(gateTick)]
                              : kSustain;
      volume = held - kReleasePerTick * ticksReleased;
      if (volume <= 0) {
        return;
      }
    }
    double bend = 0.0;
    if (tick >= kVibratoFromTick) {
      bend =
          kVibratoSemitones * std::sin(2.0 * kPi * kVibratoHz * (tick - kVibratoFromTick) / 50.0);
    }
    advance(phase, frequencyOf(event.note + bend));
    out[i] += pulse(phase, kDuty) * volume / kVolumeSteps * level;
  }
}

void playArpeggio(const Event& event, double level, std::int32_t gate, double* out,
                  std::int32_t span) {
  constexpr double kStart = 15;
  constexpr double kFloor = 9;
  constexpr std::int32_t kTicksPerFall = 3;
  constexpr double kReleasePerTick = 4;
  double phase = 0.0;
  const auto steps = static_cast<std::int32_t>(event.chord.size());
  const auto held = [&](std::int32_t tick) {
    return std::max(kFloor, kStart - static_cast<double>(tick / kTicksPerFall));
  };
  for (std::int32_t i = 0; i < span; ++i) {
    const std::int32_t tick = i / kTickSamples;
    double volume = held(tick);
    if (i >= gate) {
      volume = held(gate / kTickSamples) - kReleasePerTick * ((i - gate) / kTickSamples + 1);
      if (volume <= 0) {
        return;
      }
    }
    advance(phase, frequencyOf(event.note + event.chord[static_cast<std::size_t>(tick % steps)]));
    out[i] += pulse(phase, 0.5) * volume / kVolumeSteps * level;
  }
}

void playBass(const Event& event, double level, std::int32_t gate, double* out, std::int32_t span) {
  double phase = 0.0;
  const double frequency = frequencyOf(event.note);
  for (std::int32_t i = 0; i < span; ++i) {
    const double before = phase;
    advance(phase, frequency);
    // Past its gate the note ends where its wave comes round to the start, near silence, so
    // that it stops without a click.
    if (i >= gate && phase < before) {
      return;
    }
    out[i] += steppedTriangle(phase) * level;
  }
}

// The sixteen steps of a decay that falls to 1/e in the given seconds, on the drums' tick.
double drumVolume(std::int32_t sample, double seconds) {
  const double t = static_cast<double>(sample / kDrumTickSamples * kDrumTickSamples) / kSampleRate;
  return std::floor(kVolumeSteps * std::exp(-t / seconds) + 0.5) / kVolumeSteps;
}

// The sound chips' noise: a 15-bit shift register that starts afresh with every hit, so that
// each hit of a drum sounds alike.
class NoiseRegister {
 public:
  double next() {
    const std::uint32_t bit = (state_ ^ (state_ >> 1)) & 1u;
    state_ = (state_ >> 1) | (bit << 14);
    return (state_ & 1u) != 0 ? 1.0 : -1.0;
  }

 private:
  std::uint32_t state_ = 1;
};

struct DrumSound {
  double seconds;           // the length, after which it is silent
  double noiseDecay;        // seconds of the noise's fall to 1/e
  double noiseLevel;        // its share of the channel's level
  std::int32_t noiseClock;  // samples per step of the register: higher is darker
  double toneDecay;         // the same for the falling tone, 0 for none
  double toneLevel;
  double toneFrom;  // its pitch falls from here (Hz)...
  double toneTo;    // ...to here
  double toneFall;  // in about this many seconds
};

DrumSound drumSound(char drum) {
  switch (drum) {
    case 'K':
      return {0.20, 0.004, 0.5, 1, 0.07, 1.0, 190.0, 46.0, 0.025};
    case 'S':
      return {0.24, 0.055, 0.8, 2, 0.018, 0.6, 240.0, 180.0, 0.05};
    case 'H':
      return {0.06, 0.011, 0.32, 1, 0.0, 0.0, 0.0, 0.0, 1.0};
    default:  // 'O', the open hat
      return {0.22, 0.06, 0.28, 1, 0.0, 0.0, 0.0, 0.0, 1.0};
  }
}

void playDrum(const Event& event, double level, double* out, std::int32_t span) {
  const DrumSound sound = drumSound(event.drum);
  const auto length = std::min(span, static_cast<std::int32_t>(sound.seconds * kSampleRate));
  NoiseRegister noise;
  double noiseValue = 0.0;
  double phase = 0.0;
  for (std::int32_t i = 0; i < length; ++i) {
    if (i % sound.noiseClock == 0) {
      noiseValue = noise.next();
    }
    double value = noiseValue * drumVolume(i, sound.noiseDecay) * sound.noiseLevel;
    if (sound.toneDecay > 0.0) {
      const double seconds = static_cast<double>(i) / kSampleRate;
      advance(phase,
              sound.toneTo + (sound.toneFrom - sound.toneTo) * std::exp(-seconds / sound.toneFall));
      value += steppedTriangle(phase) * drumVolume(i, sound.toneDecay) * sound.toneLevel;
    }
    out[i] += value * level;
  }
}

std::optional<std::vector<Event>> readPart(const Piece& piece, const Channel& channel) {
  return channel.instrument == Instrument::Drums ? readDrumPart(piece, channel.part)
                                                 : readNotePart(piece, channel);
}

// How much of its rows a note holds before it lets go.
std::int32_t gateOf(const Channel& channel, const Event& event, std::int32_t rowSamples) {
  const std::int32_t whole = event.rows * rowSamples;
  switch (channel.instrument) {
    case Instrument::Bass:
      return whole * 3 / 4;  // plucked: the notes stand apart
    case Instrument::Lead:
      return whole - kTickSamples * 2;
    default:
      return whole;
  }
}

}  // namespace

std::vector<std::uint8_t> renderLaps(const Piece& piece, std::int32_t laps) {
  const std::int64_t lapRows = static_cast<std::int64_t>(piece.rowsPerBar) * piece.bars;
  const std::int64_t total = lapRows * piece.rowSamples * laps;
  if (piece.rowSamples <= 0 || lapRows <= 0 || laps <= 0 || total > 64 * kSampleRate * 10) {
    return {};
  }
  std::vector<double> mix(static_cast<std::size_t>(total), 0.0);
  for (const Channel& channel : piece.channels) {
    const auto part = readPart(piece, channel);
    if (!part) {
      return {};
    }
    std::vector<std::int64_t> starts;
    std::vector<const Event*> events;
    for (std::int32_t lap = 0; lap < laps; ++lap) {
      for (const Event& event : *part) {
        starts.push_back((lap * lapRows + event.row) * piece.rowSamples);
        events.push_back(&event);
      }
    }
    for (std::size_t k = 0; k < events.size(); ++k) {
      const std::int64_t cut = k + 1 < events.size() ? starts[k + 1] : total;
      const auto span = static_cast<std::int32_t>(cut - starts[k]);
      double* out = mix.data() + starts[k];
      const Event& event = *events[k];
      const std::int32_t gate = gateOf(channel, event, piece.rowSamples);
      switch (channel.instrument) {
        case Instrument::Lead:
          playLead(event, channel.level, gate, out, span);
          break;
        case Instrument::Arpeggio:
          playArpeggio(event, channel.level, gate, out, span);
          break;
        case Instrument::Bass:
          playBass(event, channel.level, gate, out, span);
          break;
        case Instrument::Drums:
          playDrum(event, channel.level, out, span);
          break;
      }
    }
  }
  std::vector<std::uint8_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(), [](double value) {
    return static_cast<std::uint8_t>(std::clamp(128L + std::lround(value), 1L, 254L));
  });
  return samples;
}

std::vector<std::uint8_t> renderLoop(const Piece& piece) {
  std::vector<std::uint8_t> two = renderLaps(piece, 2);
  if (two.empty()) {
    return {};
  }
  return std::vector<std::uint8_t>(two.begin() + static_cast<std::ptrdiff_t>(two.size() / 2),
                                   two.end());
}

}  // namespace assets
