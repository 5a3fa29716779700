// Replays a recording through the web backend's window and display, with a page that only
// shows frames, as fast as it goes, and writes the hash of every frame of each game with its
// final score, the lines --frame-hashes writes on the SDL backend. Built with emscripten it runs
// under Node on the machine's files: the end-to-end test compares a game recorded on Xvfb with
// its replay there.
//   replay_web DATA_FOLDER RECORDING HASHES
#include <cstdio>
#include <string>

#include "desktop/command_line.h"
#include "desktop/recording_options.h"
#include "platform/files.h"
#include "platform/web/web_display.h"
#include "platform/web/web_window.h"
#include "screens/application_shell.h"
#include "tests/support/scripted_page.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: replay_web DATA_FOLDER RECORDING HASHES\n", stderr);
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
    std::fprintf(stderr, "replay_web: %s\n", error.c_str());
    return 1;
  }
  webtest::ScriptedPage page;
  platform::WebWindow window(page);
  platform::WebDisplay display(page);
  recordings.attach(&display);
  const int exitCode = WinMain(window);
  std::printf("%s\n", recordings.finish().c_str());
  return exitCode;
}
