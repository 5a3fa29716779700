#pragma once

#include <cstdint>

#include "platform/display_backend.h"

namespace platform {

// A 64-bit FNV-1a hash of what one flip shows: the palette's colours and the 640x480 indices,
// rows pitch bytes apart. Two backends showing the same game show the same hashes.
std::uint64_t frameHash(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette);

// A backend that passes every frame on to another (or to none) and folds each frame's hash
// into a running one: the hash of a whole replay, and a line per frame for those who ask.
class HashingDisplay : public DisplayBackend {
 public:
  explicit HashingDisplay(DisplayBackend* shownOn) : shownOn_(shownOn) {}

  void present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) override;

  std::uint64_t lastHash() const { return last_; }
  std::uint64_t runningHash() const { return running_; }
  std::int64_t frames() const { return frames_; }
  // Off, frames only pass through and are counted: a timed replay that writes no hashes.
  void setHashing(bool on) { hashing_ = on; }
  void setFrameListener(void (*listener)(std::uint64_t hash, void* context), void* context) {
    listener_ = listener;
    context_ = context;
  }

 private:
  DisplayBackend* shownOn_;
  std::uint64_t last_ = 0;
  std::uint64_t running_ = 0;
  std::int64_t frames_ = 0;
  bool hashing_ = true;
  void (*listener_)(std::uint64_t, void*) = nullptr;
  void* context_ = nullptr;
};

}  // namespace platform
