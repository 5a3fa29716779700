// The entry point in the browser: the web backend in the page, and the game's shell in it. The
// page's files lie in /zandor of the virtual file system, as the data folder on the desktop.
#include <unistd.h>

#include <cstdio>

#include "platform/audio_output.h"
#include "platform/display_backend.h"
#include "platform/web/browser_page.h"
#include "platform/web/web_audio_output.h"
#include "platform/web/web_display.h"
#include "platform/web/web_window.h"
#include "screens/application_shell.h"

namespace {
constexpr const char* kDataFolder = "/zandor";
}

int main() {
  if (::chdir(kDataFolder) != 0) {
    std::fprintf(stderr, "zandor: the page's files are missing (%s)\n", kDataFolder);
    return kExitStartupFailed;
  }
  platform::BrowserPage page;
  platform::WebWindow window(page);
  platform::WebDisplay display(page);
  platform::WebAudioOutput audio(page);
  page.attach(window, audio);
  platform::setDisplayBackend(&display);
  platform::setAudioOutput(&audio);

  const std::int32_t exitCode = WinMain(window);

  platform::setAudioOutput(nullptr);
  platform::setDisplayBackend(nullptr);
  page.detach();
  page.ended(exitCode);
  return exitCode;
}
