// The entry point in the browser: the web backend in the page, and the player's shell around
// the game in it, as on the desktop. The page's files lie in /zandor of the virtual file
// system, as the data folder on the desktop; what the shell keeps lies in /kept, each kept file
// mirrored in the page's storage between visits.
#include <dirent.h>
#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "desktop/command_line.h"
#include "desktop/kept_recordings.h"
#include "desktop/session.h"
#include "platform/audio_output.h"
#include "platform/backend.h"
#include "platform/display_backend.h"
#include "platform/program_name.h"
#include "platform/web/web_backend.h"
#include "screens/application_shell.h"
#include "screens/controller_buttons.h"
#include "screens/menu_controller.h"
#include "settings/atomic_file.h"
#include "state/game_state.h"

namespace {

constexpr const char* kDataFolder = "/zandor";
constexpr const char* kKeptFolder = "/kept";
constexpr const char* kPicturesFolder = "/kept/pictures";
constexpr const char* kRecordingsFolder = "/kept/recordings";

struct KeptFile {
  const char* path;
  const char* key;  // in the page's storage
};
constexpr KeptFile kSettingsFile{"/kept/settings.ini", "zandor-velmarch.settings"};
constexpr KeptFile kBestScoresFile{"/kept/best-scores", "zandor-velmarch.best-scores"};
constexpr std::array<KeptFile, 2> kKeptFiles{kSettingsFile, kBestScoresFile};
// The recordings beside the table, packed as text for the storage, which holds text only.
constexpr KeptFile kPackedRecordings{"/kept/recordings.pack", "zandor-velmarch.recordings"};
// The page knows no login: the table's games are the player's.
constexpr const char* kPlayerName = "player";

// Between the session and the page's window: the shell's hooks pass through, and after each
// the files the shell wrote go to the page, the kept ones to its storage and screenshots as
// downloads. A page is closed rather than quit, so the setup screen's choices (control,
// extended play) are kept as they are made.
class PageKeeping : public platform::ShellWindow, public platform::ShellHooks {
 public:
  PageKeeping(platform::BrowserPage& page, platform::WebWindow& window)
      : page_(page), window_(window), choices_(choicesNow()) {
    page_.setExtendedPlay(extendedChosen());
    for (std::size_t i = 0; i < kKeptFiles.size(); ++i) {
      seen_[i] = stampOf(kKeptFiles[i].path);
    }
  }

  void setSave(std::function<void()> save) { save_ = std::move(save); }

  void setShellHooks(platform::ShellHooks* hooks) override {
    hooks_ = hooks;
    window_.setShellHooks(hooks != nullptr ? this : nullptr);
  }
  bool fullScreenChosen() const override { return window_.fullScreenChosen(); }
  platform::PixelSize windowedSize() const override { return window_.windowedSize(); }

  void shellKey(platform::ShellKey key) override {
    hooks_->shellKey(key);
    if (key == platform::ShellKey::Screenshot) {
      offerPictures();
    }
    keepChanged();
  }

  void onLookForInput() override {
    hooks_->onLookForInput();
    if (const Choices now = choicesNow(); now != choices_) {
      choices_ = now;
      page_.setExtendedPlay(extendedChosen());
      if (save_) {
        save_();
      }
    }
    keepChanged();
  }

  // Hands every kept file that changed since the last look to the page's storage.
  void keepChanged() {
    for (std::size_t i = 0; i < kKeptFiles.size(); ++i) {
      const Stamp now = stampOf(kKeptFiles[i].path);
      if (now.present && now != seen_[i]) {
        page_.keepFile(kKeptFiles[i].path, kKeptFiles[i].key);
        // A recording comes and goes only with a write of the table, under its lock.
        if (std::string_view(kKeptFiles[i].path) == kBestScoresFile.path) {
          keepRecordings();
        }
      }
      seen_[i] = now;
    }
  }

 private:
  // A file's identity and time: a kept file is written anew under a new inode each time.
  struct Stamp {
    bool present = false;
    ino_t inode = 0;
    off_t size = 0;
    time_t seconds = 0;
    long nanoseconds = 0;
    bool operator==(const Stamp&) const = default;
  };
  using Choices = std::pair<std::int32_t, std::int32_t>;

  static Stamp stampOf(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0) {
      return {};
    }
    return {true, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
  }

  void keepRecordings() {
    std::string error;
    if (settings::writeFileAtomically(kPackedRecordings.path,
                                      packRecordings(kRecordingsFolder, kPackedRecordingsMax),
                                      error)) {
      page_.keepFile(kPackedRecordings.path, kPackedRecordings.key);
    }
  }

  static Choices choicesNow() {
    return {static_cast<std::int32_t>(playRules), menuController.controlMode};
  }

  void offerPictures() {
    DIR* folder = ::opendir(kPicturesFolder);
    if (folder == nullptr) {
      return;
    }
    while (const dirent* entry = ::readdir(folder)) {
      const std::string_view name = entry->d_name;
      if (name.size() > 4 && name.ends_with(".png")) {
        page_.offerFile(std::string(kPicturesFolder) + "/" + std::string(name));
      }
    }
    ::closedir(folder);
  }

  platform::BrowserPage& page_;
  platform::WebWindow& window_;
  platform::ShellHooks* hooks_ = nullptr;
  std::function<void()> save_;
  std::array<Stamp, kKeptFiles.size()> seen_{};
  Choices choices_;
};

PlayerSession* theSession = nullptr;
PageKeeping* theKeeping = nullptr;

}  // namespace

int main() {
  // A page is closed, not quit: the game offers no quit in it.
  quitOffered = 0;
  menuController.anyInputEndsFocusPause = true;
  if (::chdir(kDataFolder) != 0) {
    platform::printNotice(std::string("the page's files are missing (") + kDataFolder + ")");
    return kExitStartupFailed;
  }
  ::mkdir(kKeptFolder, 0700);
  ::mkdir(kPicturesFolder, 0700);
  std::string error;
  std::unique_ptr<platform::Backend> backend =
      platform::startBackend(platform::WindowOptions{}, error);
  platform::WebBackend& web = platform::webBackendOf(*backend);
  platform::BrowserPage& page = web.page();
  for (const KeptFile& file : kKeptFiles) {
    page.restoreFile(file.path, file.key);
  }
  page.restoreFile(kPackedRecordings.path, kPackedRecordings.key);
  if (std::string packed; settings::readSmallFile(kPackedRecordings.path, kPackedRecordingsMax,
                                                  packed) == settings::FileRead::Read) {
    unpackRecordings(packed, kRecordingsFolder);
  }
  PlayerSession session(CommandLine{}, kSettingsFile.path);
  backend->setButtonMeanings(kControllerButtons);
  platform::setDisplayBackend(&backend->display());
  PageKeeping keeping(page, web.webWindow());
  keeping.setSave([&session] { session.save(); });
  session.attach({backend->audio(), keeping, backend->shellDisplay()},
                 {kPicturesFolder, kBestScoresFile.path, "", kPlayerName, kRecordingsFolder});
  theSession = &session;
  theKeeping = &keeping;

  const std::int32_t exitCode = WinMain(backend->window());

  theSession = nullptr;
  theKeeping = nullptr;
  session.finish();
  keeping.keepChanged();
  backend->ended(exitCode);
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

// For the page: its touch controls are shown (1) or hidden (0), which the hints' wordings follow.
extern "C" EMSCRIPTEN_KEEPALIVE void zandor_web_set_touch_controls(int shown) {
  touchControls = shown != 0 ? 1 : 0;
}

// For the page's sound controls, which speak the keys F9, minus and plus: the volume now, -1
// while muted.
extern "C" EMSCRIPTEN_KEEPALIVE int zandor_web_volume() {
  if (theSession == nullptr) {
    return -1;
  }
  return theSession->settings().muted ? -1 : theSession->settings().volume;
}

// For the page, as it is closed or left: what the player chose is kept.
extern "C" EMSCRIPTEN_KEEPALIVE void zandor_web_keep() {
  if (theSession != nullptr) {
    theSession->save();
    theKeeping->keepChanged();
  }
}
