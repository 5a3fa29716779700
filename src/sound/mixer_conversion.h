#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/wave_format.h"

// Turns the frames of a wave file into the mixer's samples (8-bit unsigned mono at the mixer's
// rate) as they are read, block by block, so that only the result is held whole: the channels
// are averaged, and a different rate is resampled through a windowed-sinc low-pass filter that
// keeps what lies above the mixer's half rate from folding back as noise.
class MixerConversion {
 public:
  // For a data chunk of frameCount frames.
  MixerConversion(const WaveFormat& format, std::uint64_t frameCount);
  MixerConversion(const MixerConversion&) = delete;
  MixerConversion& operator=(const MixerConversion&) = delete;

  // The mixer's samples that frameCount frames become.
  static std::uint64_t outputCount(const WaveFormat& format, std::uint64_t frameCount);

  // Makes the buffer of the result; false when there is no memory for it.
  bool allocate();
  // Takes the next frames of the data chunk, frameCount whole frames.
  void feed(const std::uint8_t* frames, std::size_t frameCount);
  // After the last frame: finishes the samples and hands them over, outputCount of them.
  std::unique_ptr<std::uint8_t[]> finish();

 private:
  float decodeFrame(const std::uint8_t* frame) const;
  void makeKernel();
  float kernelAt(double distance) const;
  // The taps of a sample that falls remainder / mixer rate of a frame after a frame.
  void fillRow(std::uint64_t remainder, float* row) const;
  // Makes every sample whose window the frames held cover.
  void produce();
  void put(float level);

  WaveFormat format_;
  std::uint64_t outputCount_;
  std::unique_ptr<std::uint8_t[]> output_;
  std::uint64_t produced_ = 0;
  // The frames read and not yet behind every later sample's window, as mono levels in -1 to 1;
  // the first of them is frame pendingStart_ of the file (before 0, the silence ahead of it).
  std::vector<float> pending_;
  std::int64_t pendingStart_ = 0;
  // The low-pass kernel from its centre outwards, kKernelSteps entries per frame.
  std::vector<float> kernel_;
  // The frames a sample reads on its left, and in all.
  std::int64_t reach_ = 0;
  std::size_t taps_ = 0;
  // The rows of taps for each place between two frames, phaseStep_ apart in units of 1 / mixer
  // rate of a frame; empty when there are too many, and then scratch_ holds each sample's row.
  std::uint64_t phaseStep_ = 1;
  std::vector<float> rows_;
  std::vector<float> scratch_;
};
