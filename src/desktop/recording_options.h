#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "desktop/command_line.h"
#include "platform/display_backend.h"
#include "platform/frame_hash.h"
#include "platform/window.h"
#include "settings/recording_file.h"

// What the command line asks of recordings: every game played kept in a file (--record), a
// file's games replayed at play's pace and then the game quits (--play) or replayed as fast as
// the machine allows, silent, with its speed printed (--timedemo), and a hash of every frame of
// each game written down (--frame-hashes), for comparing a game across backends.
class RecordingOptions {
 public:
  explicit RecordingOptions(const CommandLine& commandLine);
  ~RecordingOptions();
  RecordingOptions(const RecordingOptions&) = delete;
  RecordingOptions& operator=(const RecordingOptions&) = delete;

  // Reads the file to replay and opens the file of hashes; false with one line for standard
  // error when either cannot be had, and then nothing else happens.
  bool prepare(std::string& error);
  // Whether sound stays off: a timed replay is silent.
  bool silent() const { return timedemo_; }
  // Puts the hooks into the game; frames shown on the backend given pass through the hashing
  // display, which then is the backend in force.
  void attach(platform::DisplayBackend* shownOn);
  // At the shell's end: the timed replay's figures, and the hooks taken away. The line for
  // standard output is returned; empty when there are none.
  std::string finish();

 private:
  void keepGame(const std::vector<std::uint8_t>& game);
  void replayNext();
  void hashFrame(std::uint64_t hash);

  std::string recordTo_;
  std::string playFrom_;
  std::string hashesTo_;
  bool timedemo_ = false;
  std::vector<std::uint8_t> kept_;
  std::vector<settings::GameRecording> games_;
  std::size_t nextGame_ = 0;
  std::unique_ptr<platform::HashingDisplay> hashing_;
  std::unique_ptr<platform::DisplayBackend> thinning_;
  std::FILE* hashes_ = nullptr;
  std::int64_t frameInGame_ = 0;
  std::uint32_t startedAt_ = 0;
  std::uint32_t framesAtStart_ = 0;
  std::uint32_t endedAt_ = 0;
  std::uint32_t framesAtEnd_ = 0;
  bool timing_ = false;
  bool timerStarted_ = false;
};

// The timed replay's line: "1234 frames in 2.5 s, 493.6 frames per second".
std::string timedemoLine(std::uint32_t frames, std::uint32_t milliseconds);
