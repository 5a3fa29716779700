#include "tracker.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "laser_sound.h"
#include "synth.h"

namespace assets {

namespace {

// Envelopes, vibrato and arpeggios move on the tick of a screen at fifty frames a second, as a
// tracker's effects did; drums, being shorter, on a quarter of it.
constexpr std::int32_t kTickSamples = kSampleRate / 50;  // 441
constexpr std::int32_t kDrumTickSamples = kTickSamples / 4;
// Volumes have sixteen steps, 0 to 15.
constexpr std::int32_t kVolumeSteps = 15;

// A note that sounds from a row for some rows: a MIDI note number, with the chord of an
// arpeggio or the drum of a drum part.
struct Event {
  std::int32_t row = 0;
  std::int32_t rows = 1;
  std::int32_t note = 0;
  std::vector<std::int32_t> chord;
  char drum = 0;
};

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

// The mix is kept in 1/256 steps of the 8-bit sample.
constexpr std::int64_t kMixStep = 256;

// What a voice adds to the mix: a signal (a synth unit) at a volume of the sixteen steps, at the
// channel's level.
std::int32_t mixed(std::int32_t signal, std::int64_t volume, std::int32_t level) {
  return static_cast<std::int32_t>(signal * volume * level * kMixStep /
                                   (synth::kUnit * kVolumeSteps));
}

// 2^(k/12) in 2^-30, the semitones of an octave.
constexpr std::array<std::int64_t, 12> kSemitoneRatios = {
    1073741824, 1137589835, 1205234447, 1276901417, 1352829926, 1433273380,
    1518500250, 1608794974, 1704458901, 1805811301, 1913190429, 2026954652};

// The phase step of a note: A4 (note 69) is 440 Hz, each octave doubles it.
std::uint32_t stepOf(std::int32_t note) {
  const std::int32_t fromA4 = note - 69;
  const std::int32_t octave = fromA4 >= 0 ? fromA4 / 12 : -((11 - fromA4) / 12);
  const std::int32_t semitone = fromA4 - octave * 12;
  // In 1/4096 mHz, so that the low octaves keep their precision.
  std::int64_t fine = 440'000LL * 4096 * kSemitoneRatios[static_cast<std::size_t>(semitone)] >> 30;
  fine = octave >= 0 ? fine << octave : fine >> -octave;
  return synth::phaseStep(fine / 4096);
}

// A step bent by a part of a semitone, bend / 1000000 semitones: close to the true curve for
// the vibrato's small bends.
std::uint32_t bent(std::uint32_t step, std::int64_t bendMicroSemitones) {
  constexpr std::int64_t kPerSemitone = 57'762;  // ln 2 / 12, in 10^-6
  return static_cast<std::uint32_t>(step + static_cast<std::int64_t>(step) * kPerSemitone *
                                               bendMicroSemitones / 1'000'000'000'000LL);
}

// The triangle of sixteen levels, starting from its middle on the way up.
std::int32_t steppedTriangle(std::uint32_t phase) {
  const std::int64_t smooth = synth::triangle(phase) + synth::kUnit;  // 0 to 2 units
  const std::int64_t level = std::clamp<std::int64_t>(smooth * 8 / synth::kUnit, 0, 15);
  return static_cast<std::int32_t>((2 * level - 15) * synth::kUnit / 15);
}

// The voices. Each writes one note into out, which holds the samples from the note's start
// until the channel's next note, where the note is cut if it still sounds.

void playLead(const Event& event, std::int32_t level, std::int32_t gate, std::int32_t* out,
              std::int32_t span) {
  static constexpr std::array<std::int32_t, 5> kAttack = {15, 14, 13, 12, 11};
  constexpr std::int32_t kSustain = 10;
  constexpr std::int32_t kReleasePerTick = 3;
  constexpr std::int32_t kVibratoFromTick = 12;
  constexpr std::int64_t kVibratoMicroSemitones = 140'000;
  // 5.5 Hz on the 50 Hz tick: 11 hundredths of a turn a tick.
  constexpr std::uint32_t kVibratoTurnsPerTick = 11;
  constexpr std::int32_t kDuty = 64;  // a quarter
  const auto held = [&](std::int32_t tick) {
    return tick < static_cast<std::int32_t>(kAttack.size())
               ? kAttack[static_cast<std::size_t>(tick)]
               : kSustain;
  };
  const std::uint32_t step = stepOf(event.note);
  std::uint32_t phase = 0;
  for (std::int32_t i = 0; i < span; ++i) {
    const std::int32_t tick = i / kTickSamples;
    std::int32_t volume = held(tick);
    if (i >= gate) {
      volume = held(gate / kTickSamples) - kReleasePerTick * ((i - gate) / kTickSamples + 1);
      if (volume <= 0) {
        return;
      }
    }
    std::uint32_t thisStep = step;
    if (tick >= kVibratoFromTick) {
      const std::uint32_t turn =
          static_cast<std::uint32_t>(tick - kVibratoFromTick) * kVibratoTurnsPerTick % 100;
      const std::uint32_t vibratoPhase =
          static_cast<std::uint32_t>((std::uint64_t{turn} << 32) / 100);
      thisStep = bent(step, kVibratoMicroSemitones * synth::sine(vibratoPhase) / synth::kUnit);
    }
    phase += thisStep;
    out[i] += mixed(synth::pulse(phase, kDuty), volume, level);
  }
}

void playArpeggio(const Event& event, std::int32_t level, std::int32_t gate, std::int32_t* out,
                  std::int32_t span) {
  constexpr std::int32_t kStart = 15;
  constexpr std::int32_t kFloor = 9;
  constexpr std::int32_t kTicksPerFall = 3;
  constexpr std::int32_t kReleasePerTick = 4;
  std::uint32_t phase = 0;
  const auto steps = static_cast<std::int32_t>(event.chord.size());
  const auto held = [&](std::int32_t tick) {
    return std::max(kFloor, kStart - tick / kTicksPerFall);
  };
  for (std::int32_t i = 0; i < span; ++i) {
    const std::int32_t tick = i / kTickSamples;
    std::int32_t volume = held(tick);
    if (i >= gate) {
      volume = held(gate / kTickSamples) - kReleasePerTick * ((i - gate) / kTickSamples + 1);
      if (volume <= 0) {
        return;
      }
    }
    phase += stepOf(event.note + event.chord[static_cast<std::size_t>(tick % steps)]);
    out[i] += mixed(synth::pulse(phase, 128), volume, level);
  }
}

void playBass(const Event& event, std::int32_t level, std::int32_t gate, std::int32_t* out,
              std::int32_t span) {
  std::uint32_t phase = 0;
  const std::uint32_t step = stepOf(event.note);
  for (std::int32_t i = 0; i < span; ++i) {
    const std::uint32_t before = phase;
    phase += step;
    // Past its gate the note ends where its wave comes round to the start, near silence, so
    // that it stops without a click.
    if (i >= gate && phase < before) {
      return;
    }
    out[i] += mixed(steppedTriangle(phase), kVolumeSteps, level);
  }
}

// The sixteen steps of a decay halving every halfLife samples, on the drums' tick.
std::int32_t drumVolume(std::int32_t sample, std::int32_t halfLife) {
  const std::int32_t ticked = sample / kDrumTickSamples * kDrumTickSamples;
  return (kVolumeSteps * synth::fall(ticked, halfLife) + synth::kUnit / 2) / synth::kUnit;
}

// The sound chips' noise: a 15-bit shift register that starts afresh with every hit, so that
// each hit of a drum sounds alike.
class NoiseRegister {
 public:
  std::int32_t next() {
    const std::uint32_t bit = (state_ ^ (state_ >> 1)) & 1u;
    state_ = (state_ >> 1) | (bit << 14);
    return (state_ & 1u) != 0 ? synth::kUnit : -synth::kUnit;
  }

 private:
  std::uint32_t state_ = 1;
};

// Times in samples; the decays as half-lives (a fall to 1/e in s seconds halves in 0.69 s).
struct DrumSound {
  std::int32_t length;         // after which it is silent
  std::int32_t noiseHalfLife;  // the noise's decay
  std::int32_t noisePercent;   // its share of the channel's level
  std::int32_t noiseClock;     // samples per step of the register: higher is darker
  std::int32_t toneHalfLife;   // the falling tone's decay, 0 for none
  std::int32_t tonePercent;
  std::int32_t toneFrom;      // its pitch falls from here (Hz)...
  std::int32_t toneTo;        // ...to here
  std::int32_t toneHalfFall;  // halving the distance every this many samples
};

DrumSound drumSound(char drum) {
  switch (drum) {
    case 'K':
      return {4410, 61, 50, 1, 1070, 100, 190, 46, 382};
    case 'S':
      return {5292, 841, 80, 2, 275, 60, 240, 180, 764};
    case 'H':
      return {1323, 168, 32, 1, 0, 0, 0, 0, 1};
    default:  // 'O', the open hat
      return {4851, 917, 28, 1, 0, 0, 0, 0, 1};
  }
}

void playDrum(const Event& event, std::int32_t level, std::int32_t* out, std::int32_t span) {
  const DrumSound sound = drumSound(event.drum);
  const auto length = std::min(span, sound.length);
  NoiseRegister noise;
  std::int32_t noiseValue = 0;
  synth::Sweep tone(sound.toneFrom, sound.toneTo, sound.toneHalfFall);
  for (std::int32_t i = 0; i < length; ++i) {
    if (i % sound.noiseClock == 0) {
      noiseValue = noise.next();
    }
    std::int64_t value = static_cast<std::int64_t>(noiseValue) *
                         drumVolume(i, sound.noiseHalfLife) * sound.noisePercent / 100;
    if (sound.toneHalfLife > 0) {
      value += static_cast<std::int64_t>(steppedTriangle(tone.next(i))) *
               drumVolume(i, sound.toneHalfLife) * sound.tonePercent / 100;
    }
    out[i] += mixed(static_cast<std::int32_t>(value / kVolumeSteps), kVolumeSteps, level);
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
  std::vector<std::int32_t> mix(static_cast<std::size_t>(total), 0);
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
      std::int32_t* out = mix.data() + starts[k];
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
  std::transform(mix.begin(), mix.end(), samples.begin(), [](std::int32_t value) {
    const std::int32_t rounded = (value + static_cast<std::int32_t>(kMixStep / 2)) >> 8;
    return static_cast<std::uint8_t>(std::clamp(128 + rounded, 1, 254));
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
