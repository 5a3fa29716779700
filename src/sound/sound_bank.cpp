/*
 * Keeps the game's sounds in numbered rows, each a list of buffers with the same sound, so that
 * one sound can overlap itself. Loading a file makes the first buffer, fills it and then
 * duplicates it, in that order, since each step works on the buffer of the one before. Without a
 * sound device the public calls do nothing. The pausable bank adds two flags per copy, written on
 * pausing and read on resuming.
 */
#include "sound/sound_bank.h"

#include <cstring>

#include "sound/wave_file.h"

std::unique_ptr<PausableSoundBank> soundBank;

SoundBank::SoundBank() {
  directSound = platform::SoundDevice::create();
  available = directSound != nullptr;
}

// The device is released whenever it was made; it stops mixing before the memory goes.
SoundBank::~SoundBank() {
  // Finds no rows left when the pausable bank's destructor has already released them.
  releaseRows();
  directSound.reset();
}

void SoundBank::loadSound(std::string_view fileName, std::int32_t copies) {
  if (!available || rowCount == kRowLimit) {
    return;
  }
  const std::int32_t row = rowCount;
  std::unique_ptr<std::uint8_t[]> data;
  const std::int32_t size = readWaveFile(fileName, data);
  createRow(row, size, copies);
  fillRow(row, data.get(), size);
  duplicateRow(row, copies);
  data.reset();
  // The row is counted even when a step above failed. It then stays silent, but the sounds loaded
  // after it keep their numbers.
  rowCount = rowCount + 1;
}

void SoundBank::play(std::int32_t row, bool looping) {
  if (!available || !isLoadedRow(row)) {
    return;
  }
  // Starts the first copy that is not already sounding. With four copies, a fifth request made
  // while all of them sound is dropped.
  for (std::int32_t i = 0; i < rowCopies[row]; ++i) {
    platform::SoundBuffer* copy = copyAt(row, i);
    std::uint32_t status = 0;
    if (copy == nullptr || !copy->getStatus(status) || (status & platform::kStatusPlaying) != 0) {
      continue;
    }
    copy->play(looping);
    return;
  }
}

void SoundBank::stopRow(std::int32_t row) {
  if (!available || !isLoadedRow(row)) {
    return;
  }
  for (std::int32_t i = 0; i < rowCopies[row]; ++i) {
    if (platform::SoundBuffer* copy = copyAt(row, i)) {
      copy->stop();
      // Stopping keeps the position, so it is set back for the next play to start at the
      // beginning.
      copy->setCurrentPosition(0);
    }
  }
}

void SoundBank::stopAll() {
  if (!available) {
    return;
  }
  for (std::int32_t row = 0; row < rowCount; ++row) {
    stopRow(row);
  }
}

bool SoundBank::createRow(std::int32_t row, std::int32_t size, std::int32_t copies) {
  if (!available) {
    return false;
  }
  if (size <= 0 || copies < 1) {
    return false;
  }
  // The list gets its full length now, but only entry 0 gets a buffer; the others stay null until
  // duplicateRow.
  rowBuffers[row] = CopyList(static_cast<std::size_t>(copies));
  rowBuffers[row][0] = directSound->createBuffer(static_cast<std::uint32_t>(size));
  return rowBuffers[row][0] != nullptr;
}

bool SoundBank::fillRow(std::int32_t row, const std::uint8_t* data, std::int32_t size) {
  if (!available) {
    return false;
  }
  platform::SoundBuffer* first = copyAt(row, 0);
  if (size <= 0 || first == nullptr) {
    return false;
  }
  const auto bytes = static_cast<std::uint32_t>(size);
  platform::LockedRegions regions;
  platform::LockResult locked = first->lock(0, bytes, regions);
  // A lost buffer has to be restored before it can be locked; this is tried once, and a second
  // failure gives up on the row.
  if (locked == platform::LockResult::Lost) {
    first->restore();
    locked = first->lock(0, bytes, regions);
  }
  if (locked != platform::LockResult::Locked) {
    return false;
  }
  std::memcpy(regions.first, data, regions.firstBytes);
  // The lock may hand out the range in two pieces; the second takes the data from where the first
  // ended.
  if (regions.second != nullptr) {
    std::memcpy(regions.second, data + regions.firstBytes, regions.secondBytes);
  }
  return first->unlock(regions);
}

bool SoundBank::duplicateRow(std::int32_t row, std::int32_t copies) {
  if (!available) {
    return false;
  }
  // Holds the number asked for, not the number made, so loops over the row must expect copyAt to
  // return null.
  rowCopies[row] = copies;
  platform::SoundBuffer* first = copyAt(row, 0);
  if (first == nullptr) {
    return false;
  }
  bool ok = true;
  // Stops at the first failure: if copy 2 of 4 cannot be made, copy 3 is not tried, and the row
  // plays with copies 0 and 1.
  for (std::int32_t i = 1; i < copies && ok; ++i) {
    rowBuffers[row][static_cast<std::size_t>(i)] = directSound->duplicate(*first);
    ok = rowBuffers[row][static_cast<std::size_t>(i)] != nullptr;
  }
  return ok;
}

void SoundBank::releaseRows() {
  if (!available) {
    return;
  }
  // Must come before the count is reset, as stopAll walks the rows by rowCount.
  stopAll();
  for (std::int32_t row = 0; row < rowCount; ++row) {
    rowBuffers[row].clear();
  }
  rowCount = 0;
}

// Null for an index outside the list or an entry without a buffer. Only i is checked; the row must
// already be a valid index.
platform::SoundBuffer* SoundBank::copyAt(std::int32_t row, std::int32_t i) const {
  const CopyList& copies = rowBuffers[row];
  if (i < 0 || static_cast<std::size_t>(i) >= copies.size()) {
    return nullptr;
  }
  return copies[static_cast<std::size_t>(i)].get();
}

// Releasing here rather than in the base destructor lets the flag lists go with the rows.
PausableSoundBank::~PausableSoundBank() {
  releaseRows();
}

void PausableSoundBank::pauseRow(std::int32_t row) {
  if (!available || !isLoadedRow(row)) {
    return;
  }
  // At most one of the two flags is set for a copy. Looping is tested before playing, so a copy
  // that reports both resumes as a loop.
  std::vector<bool>& playing = wasPlaying[row];
  std::vector<bool>& looping = wasLooping[row];
  for (std::int32_t i = 0; i < rowCopies[row]; ++i) {
    const auto at = static_cast<std::size_t>(i);
    platform::SoundBuffer* copy = copyAt(row, i);
    std::uint32_t status = 0;
    // One call reads the status and stops, so a copy that ends in between is not recorded as
    // playing and played whole again on resuming. The position stays, so a resume goes on where
    // the sound stopped.
    if (copy == nullptr || !copy->stopWithStatus(status)) {
      playing[at] = false;
      looping[at] = false;
    } else if ((status & platform::kStatusLooping) != 0) {
      looping[at] = true;
      playing[at] = false;
    } else if ((status & platform::kStatusPlaying) != 0) {
      playing[at] = true;
      looping[at] = false;
    } else {
      playing[at] = false;
      looping[at] = false;
    }
  }
}

void PausableSoundBank::pauseAll() {
  if (!available) {
    return;
  }
  for (std::int32_t row = 0; row < rowCount; ++row) {
    pauseRow(row);
  }
}

// Starts only what the latest pauseRow recorded; before any pause all flags are false and nothing
// starts.
void PausableSoundBank::resumeRow(std::int32_t row) {
  if (!available || !isLoadedRow(row)) {
    return;
  }
  for (std::int32_t i = 0; i < rowCopies[row]; ++i) {
    const auto at = static_cast<std::size_t>(i);
    platform::SoundBuffer* copy = copyAt(row, i);
    if (copy == nullptr) {
      continue;
    }
    if (wasPlaying[row][at]) {
      copy->play(false);
    } else if (wasLooping[row][at]) {
      copy->play(true);
    }
  }
}

void PausableSoundBank::resumeAll() {
  if (!available) {
    return;
  }
  for (std::int32_t row = 0; row < rowCount; ++row) {
    resumeRow(row);
  }
}

bool PausableSoundBank::createRow(std::int32_t row, std::int32_t size, std::int32_t copies) {
  // A negative count would turn into a huge size in the cast, so it becomes 0. The flags are sized
  // even if the base call then fails, because pauseRow writes one for every copy asked for.
  const auto entries = static_cast<std::size_t>(copies < 0 ? 0 : copies);
  wasPlaying[row].assign(entries, false);
  wasLooping[row].assign(entries, false);
  return SoundBank::createRow(row, size, copies);
}

void PausableSoundBank::releaseRows() {
  // Taken first, because the base call sets rowCount to 0 and the loop below would then clear
  // nothing.
  const std::int32_t n = rowCount;
  SoundBank::releaseRows();
  for (std::int32_t row = 0; row < n; ++row) {
    wasPlaying[row].clear();
    wasLooping[row].clear();
  }
}
