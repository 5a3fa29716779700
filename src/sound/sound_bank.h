#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio.h"

inline constexpr std::int32_t kRowLimit = 64;

// The game's sound effects by row, each row one wave file played on several copies at once;
// row 0 is the laser. Without a sound device every operation does nothing.
class SoundBank {
 public:
  // Opens the sound device.
  SoundBank();
  virtual ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Loads a wave file into the next row with copies copies (1 or more).
  void loadSound(std::string_view fileName, std::int32_t copies);
  // Starts the first idle copy of the row, once or in a loop; a row that is not loaded plays
  // nothing, and a request finding every copy busy is dropped.
  void play(std::int32_t row, bool looping);
  // Stop and rewind.
  void stopRow(std::int32_t row);
  void stopAll();

  bool isAvailable() const { return available; }
  // The sound device the rows play on, null without one; the shell plays its music on it too,
  // through the same mixer.
  platform::SoundDevice* device() const { return directSound.get(); }
  std::int32_t getRowCount() const { return rowCount; }

 protected:
  using CopyList = std::vector<std::unique_ptr<platform::SoundBuffer>>;

  // The steps of loadSound.
  virtual bool createRow(std::int32_t row, std::int32_t size, std::int32_t copies);
  bool fillRow(std::int32_t row, const std::uint8_t* data, std::int32_t size);
  bool duplicateRow(std::int32_t row, std::int32_t copies);
  // Stops and releases everything that the rows hold.
  virtual void releaseRows();

  // Copy i of a loaded row, null where making it failed or the row has no list.
  platform::SoundBuffer* copyAt(std::int32_t row, std::int32_t i) const;
  bool isLoadedRow(std::int32_t row) const { return row >= 0 && row < rowCount; }

  std::int32_t rowCount = 0;
  // One list per row, entry 0 the buffer holding the data, the others its duplicates; an empty
  // list is a row that has none, since its wave file gave no sound.
  std::array<CopyList, kRowLimit> rowBuffers;
  std::array<std::int32_t, kRowLimit> rowCopies{};
  bool available = false;
  std::unique_ptr<platform::SoundDevice> directSound;
};

// A bank that can pause every sound and resume each copy as it was playing.
class PausableSoundBank : public SoundBank {
 public:
  PausableSoundBank() = default;
  ~PausableSoundBank() override;

  void pauseRow(std::int32_t row);
  void pauseAll();
  void resumeRow(std::int32_t row);
  void resumeAll();

 protected:
  bool createRow(std::int32_t row, std::int32_t size, std::int32_t copies) override;
  void releaseRows() override;

  // Per row and copy: it was playing once, or in a loop, when the bank was last paused.
  std::array<std::vector<bool>, kRowLimit> wasPlaying;
  std::array<std::vector<bool>, kRowLimit> wasLooping;
};

// The game's one bank; null until the shell makes it.
extern std::unique_ptr<PausableSoundBank> soundBank;
