// The entry point in the browser: the web backend in the page, and the game's shell in it. The
// page's files lie in /zandor of the virtual file system, as the data folder on the desktop.
#include <emscripten/emscripten.h>
#include <unistd.h>

#include <string>

#include "desktop/music_player.h"
#include "platform/audio_output.h"
#include "platform/display_backend.h"
#include "platform/program_name.h"
#include "platform/web/browser_page.h"
#include "platform/web/web_audio_output.h"
#include "platform/web/web_display.h"
#include "platform/web/web_window.h"
#include "screens/application_shell.h"
#include "screens/controller_buttons.h"
#include "settings/settings.h"
#include "state/game_state.h"

namespace {
constexpr const char* kDataFolder = "/zandor";

// What the page has of the shell: the music, as the settings' defaults give it (on in extended
// play, off in the classic game). The page keeps its keys for the browser.
class PageShell : public platform::ShellHooks {
 public:
  void shellKey(platform::ShellKey) override {}
  void onLookForInput() override { music_.follow(); }

 private:
  settings::Settings settings_;
  MusicPlayer music_{settings_};
};
}  // namespace

int main() {
  if (::chdir(kDataFolder) != 0) {
    platform::printNotice(std::string("the page's files are missing (") + kDataFolder + ")");
    return kExitStartupFailed;
  }
  platform::BrowserPage page;
  platform::WebWindow window(page);
  window.setButtonMeanings(kControllerButtons);
  platform::WebDisplay display(page);
  platform::WebAudioOutput audio(page);
  page.attach(window, audio);
  platform::setDisplayBackend(&display);
  platform::setAudioOutput(&audio);
  PageShell shell;
  window.setShellHooks(&shell);

  const std::int32_t exitCode = WinMain(window);

  window.setShellHooks(nullptr);
  platform::setAudioOutput(nullptr);
  platform::setDisplayBackend(nullptr);
  page.detach();
  page.ended(exitCode);
  return exitCode;
}

// For the page: a double-click toggles full screen on the picture screens, never in play, where
// quick clicks are shots.
extern "C" EMSCRIPTEN_KEEPALIVE int zandor_web_in_play() {
  return currentScreen == Playing ? 1 : 0;
}

// For the page: the sound stops while play is paused.
extern "C" EMSCRIPTEN_KEEPALIVE int zandor_web_paused() {
  return gamePaused != 0 ? 1 : 0;
}
