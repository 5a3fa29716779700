// Photographs the game for the README: runs the real shell headless in the folder of the game's
// pictures and sound, plays a fixed round and writes the start menu and the play screen as
// 24-bit BMP files.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "photo_session.h"
#include "platform/audio_output.h"
#include "platform/headless/headless_audio.h"
#include "rgb_bitmap.h"
#include "screens/application_shell.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Any start value will do; fixed, so every run sees the same times.
constexpr std::uint32_t kClockStart = 40000;

bool writePhoto(const std::filesystem::path& path, const std::optional<platform::ShownFrame>& photo,
                const char* what) {
  if (!photo) {
    std::fprintf(stderr, "zandor_screenshot: the round never showed %s\n", what);
    return false;
  }
  if (!screenshot::writeRgbBitmap(path, *photo)) {
    std::fprintf(stderr, "zandor_screenshot: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: zandor_screenshot DATA_DIR PLAY.bmp [START_MENU.bmp]\n");
    return kExitUsage;
  }
  std::error_code error;
  // The outputs are named from where the tool was started; the game opens its files by bare name.
  const std::filesystem::path playPath = std::filesystem::absolute(argv[2], error);
  const std::filesystem::path menuPath =
      argc == 4 ? std::filesystem::absolute(argv[3], error) : std::filesystem::path();
  if (!error) {
    std::filesystem::current_path(argv[1], error);
  }
  if (error) {
    std::fprintf(stderr, "zandor_screenshot: %s: %s\n", argv[1], error.message().c_str());
    return kExitFailed;
  }

  platform::FakeClock clock(kClockStart);
  platform::HeadlessDisplay display;
  platform::HeadlessAudio audio;
  platform::setAudioOutput(&audio);
  platform::HeadlessWindow window;
  screenshot::PhotoSession session(window, display, clock);
  window.setIdleHandler([&session](platform::HeadlessWindow&) { session.onIdle(); });

  const std::int32_t exitCode = WinMain(window);
  platform::setAudioOutput(nullptr);
  if (exitCode != kExitQuit) {
    return kExitFailed;
  }
  bool written = writePhoto(playPath, session.playPhoto(), "the play screen");
  if (!menuPath.empty()) {
    written = writePhoto(menuPath, session.startMenuPhoto(), "the start menu") && written;
  }
  return written ? 0 : kExitFailed;
}
