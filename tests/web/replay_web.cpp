// Replays a recording through the web backend's window and display, with a page that only
// shows frames, as fast as it goes, and writes the hash of every frame of each game with its
// final score, the lines --frame-hashes writes on the SDL backend. Built with emscripten it runs
// under Node on the machine's files: the end-to-end test compares a game recorded on Xvfb with
// its replay there.
//   replay_web DATA_FOLDER RECORDING HASHES
#include "platform/web/web_display.h"
#include "platform/web/web_window.h"
#include "tests/support/frame_hash_replay.h"
#include "tests/support/scripted_page.h"

int main(int argc, char** argv) {
  webtest::ScriptedPage page;
  platform::WebWindow window(page);
  platform::WebDisplay display(page);
  return replayWithFrameHashes("replay_web", argc, argv, window, display);
}
