#pragma once

#include <cstdio>
#include <string>

#include "desktop/command_line.h"
#include "desktop/recording_options.h"
#include "platform/display_backend.h"
#include "platform/files.h"
#include "platform/window.h"
#include "screens/application_shell.h"

// The replay tools' program, DATA_FOLDER RECORDING HASHES: the recording replayed as fast as it
// goes on the window and display given, the hash of every frame of each game written with its
// final score (the lines --frame-hashes writes on the SDL backend), and the timed replay's line
// printed. Returns the program's exit code: 2 for a wrong command line, 1 for a recording or a
// file of hashes it cannot have, else the shell's.
inline int replayWithFrameHashes(const char* program, int argc, char** argv,
                                 platform::Window& window, platform::DisplayBackend& display) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DATA_FOLDER RECORDING HASHES\n", program);
    return 2;
  }
  platform::setDataFolders({argv[1]});
  CommandLine commandLine;
  commandLine.playFrom = argv[2];
  commandLine.timedemo = true;
  commandLine.frameHashesTo = argv[3];
  RecordingOptions recordings(commandLine);
  std::string error;
  if (!recordings.prepare(error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 1;
  }
  recordings.attach(&display);
  const int exitCode = WinMain(window);
  std::printf("%s\n", recordings.finish().c_str());
  return exitCode;
}
