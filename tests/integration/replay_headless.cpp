// Replays a recording through the headless backends, as fast as it goes, and writes the hash of
// every frame of each game with its final score, the lines --frame-hashes writes on the SDL
// backend: the end-to-end test compares a game recorded on Xvfb with its replay here.
//   replay_headless DATA_FOLDER RECORDING HASHES
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"
#include "tests/support/frame_hash_replay.h"

int main(int argc, char** argv) {
  platform::HeadlessDisplay display;
  platform::HeadlessWindow window;
  return replayWithFrameHashes("replay_headless", argc, argv, window, display);
}
