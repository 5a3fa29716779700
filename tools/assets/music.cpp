#include "music.h"

namespace assets {

namespace {

// How loud each voice is at its loudest, in steps of the 8-bit sample either side of silence.
// Together they stay under 45, so that the laser and the explosion (about 100) stand out over
// the music, and the two add up without reaching the ends of the sample's range.
constexpr std::int32_t kLeadLevel = 11;
constexpr std::int32_t kArpeggioLevel = 6;
constexpr std::int32_t kBassLevel = 12;
constexpr std::int32_t kDrumLevel = 12;

// The tempo as samples per row, four rows to the beat: 120, 150 and 157.5 beats a minute.
constexpr std::int32_t kThemeRowSamples = 2756;
constexpr std::int32_t kPlayRowSamples = 2205;
constexpr std::int32_t kBossRowSamples = 2100;

}  // namespace

Piece themePiece() {
  Piece piece;
  piece.rowSamples = kThemeRowSamples;
  piece.bars = 4;
  // Two chords to the bar, Am F, C G, Am F, G E: the E major at the end leads back to the A
  // minor of the start.
  piece.channels = {
      {Instrument::Lead, kLeadLevel,
       "E5:2 A5:2 B5:2 C6:2 A5:4 F5:2 A5:2 | G5:2 E5:2 G5:2 C6:2 B5:4 G5:2 D5:2 |"
       " E5:2 A5:2 B5:2 C6:2 F6:3 E6:1 D6:2 C6:2 | B5:2 D6:2 G5:2 B5:2 G#5:4 E5:2 B4:2"},
      {Instrument::Arpeggio, kArpeggioLevel,
       "A4min:8 F4maj:8 | C4maj:8 G4maj:8 | A4min:8 F4maj:8 | G4maj:8 E4maj:8"},
      {Instrument::Bass, kBassLevel,
       "A2:2 A3:2 A2:2 E3:2 F2:2 F3:2 F2:2 C3:2 | C3:2 C4:2 C3:2 G3:2 G2:2 G3:2 G2:2 D3:2 |"
       " A2:2 A3:2 A2:2 E3:2 F2:2 F3:2 F2:2 C3:2 | G2:2 G3:2 G2:2 B2:2 E2:2 E3:2 G#2:2 B2:2"},
      {Instrument::Drums, kDrumLevel,
       "K-H-S-H-K-H-S-H- | K-H-S-H-K-HHS-H- | K-H-S-H-K-H-S-H- | K-HHS-HKK-S-SSSS"},
  };
  return piece;
}

Piece playPiece() {
  Piece piece;
  piece.rowSamples = kPlayRowSamples;
  piece.bars = 4;
  // Em C D B7, a bar each.
  piece.channels = {
      {Instrument::Lead, kLeadLevel,
       "E5:3 G5:3 B5:2 A5:2 G5:2 F#5:2 G5:2 | E5:6 -:2 C5:2 E5:2 G5:4 |"
       " F#5:3 A5:3 D6:2 C6:2 B5:2 A5:2 F#5:2 | D#5:6 F#5:2 B5:4 A5:2 F#5:2"},
      {Instrument::Arpeggio, kArpeggioLevel,
       "E4min:4 E4min:4 E4min:4 E4min:4 | C4maj:4 C4maj:4 C4maj:4 C4maj:4 |"
       " D4maj:4 D4maj:4 D4maj:4 D4maj:4 | B3dom7:4 B3dom7:4 B3dom7:4 B3dom7:4"},
      {Instrument::Bass, kBassLevel,
       "E2 E3 E2 E3 E2 E3 E2 E3 E2 E3 E2 E3 E2 E3 E2 E3 |"
       " C2 C3 C2 C3 C2 C3 C2 C3 C2 C3 C2 C3 C2 C3 C2 C3 |"
       " D2 D3 D2 D3 D2 D3 D2 D3 D2 D3 D2 D3 D2 D3 D2 D3 |"
       " B1 B2 B1 B2 B1 B2 B1 B2 B1 B2 B1 B2 D#2 F#2 A2 B2"},
      {Instrument::Drums, kDrumLevel,
       "K-H-S-HKK-H-S-HH | K-H-S-HKK-H-S-HH | K-H-S-HKK-H-S-HH | K-HHS-HKK-S-SSSO"},
  };
  return piece;
}

Piece bossPiece() {
  Piece piece;
  piece.rowSamples = kBossRowSamples;
  piece.bars = 4;
  // Cm Ab Bb G7, a bar each: the lead circles the minor third and the tritone, and the G7 with
  // its B natural pulls back into the C minor of the start.
  piece.channels = {
      {Instrument::Lead, kLeadLevel,
       "C5:2 D#5:2 G5:2 F#5:2 G5:4 D#5:2 C5:2 | G#5:2 G5:2 F5:2 D#5:2 F5:4 G#4:4 |"
       " A#4:2 D5:2 F5:2 A#5:2 A5:4 F5:2 D5:2 | B4:3 D5:3 F5:2 G#5:4 G5:2 B4:2"},
      {Instrument::Arpeggio, kArpeggioLevel,
       "C4min:8 C4min:8 | G#3maj:8 G#3maj:8 | A#3maj:8 A#3maj:8 | G3dom7:8 G3dom7:8"},
      {Instrument::Bass, kBassLevel,
       "C2:2 C3:2 C2:2 C3:2 C2:2 C3:2 D#2:2 G2:2 | G#1:2 G#2:2 G#1:2 G#2:2 G#1:2 G#2:2 C2:2 D#2:2 |"
       " A#1:2 A#2:2 A#1:2 A#2:2 A#1:2 A#2:2 D2:2 F2:2 | G1:2 G2:2 G1:2 G2:2 B1:2 D2:2 F2:2 G2:2"},
      {Instrument::Drums, kDrumLevel,
       "K-HKS-HKK-HKS-HH | K-HKS-HKK-HKS-HH | K-HKS-HKK-HKS-HH | KKHKS-HKKKS-SSSO"},
  };
  return piece;
}

std::vector<std::uint8_t> themeMusic() {
  return renderLoop(themePiece());
}

std::vector<std::uint8_t> playMusic() {
  return renderLoop(playPiece());
}

std::vector<std::uint8_t> bossMusic() {
  return renderLoop(bossPiece());
}

}  // namespace assets
