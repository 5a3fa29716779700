#include "screens/application_shell.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "platform/file_report.h"
#include "platform/program_name.h"
#include "screens/attract_loop.h"
#include "screens/game_recorder.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "sound/sound_bank.h"
#include "world/game_clock.h"
#include "world/object_table.h"

platform::Window* mainWindow = nullptr;

void releaseDisplay() {
  backBuffer = nullptr;
  primarySurface.reset();
  backdropSurface.reset();
  for (auto& sprites : kindSprites) {
    if (sprites) {
      sprites->releaseFrames();
      sprites.reset();
    }
  }
  menuController.releasePanel();
  if (font) {
    font->releaseGlyphs();
  }
  if (pauseBanner) {
    pauseBanner->releaseFrames();
    pauseBanner.reset();
  }
  primaryPalette = nullptr;
  backPalette = nullptr;
  directDraw.reset();
}

namespace {

std::string workingDirectory() {
  std::string path(4096, '\0');
  if (::getcwd(path.data(), path.size()) == nullptr) {
    return "(unknown)";
  }
  path.resize(path.find('\0'));
  return path;
}

// loadPictures stops at the first failure; the picture it was working on is the last of the
// four, in load order, that it had read, or the first it could not read.
const char* failedPicture() {
  struct Step {
    const PaletteBitmap& image;
    const char* fileName;
  };
  const Step steps[] = {{backgroundImage, "BackGround.bmp"},
                        {fontImage, "Text.bmp"},
                        {spriteImage, "Sprites.bmp"},
                        {foregroundImage, "ForeGround.bmp"}};
  const char* lastRead = steps[0].fileName;
  for (const Step& step : steps) {
    if (!step.image.hasPixels()) {
      return step.fileName;
    }
    lastRead = step.fileName;
  }
  return lastRead;
}

void reportStartupFailure(const std::string& what) {
  platform::printNotice(what);
}

void shutdown(platform::Window& window) {
  // A game cut short by the quit is kept as far as it went.
  endGameRecording();
  objectTable.reset();
  if (directDraw) {
    releaseDisplay();
  }
  soundBank.reset();
  font.reset();
  window.showCursor(true);
  window.postQuitMessage(kExitQuit);
}

void deactivate() {
  menuController.releaseHeld();
  if (currentScreen == Playing && !gamePaused) {
    pauseGame();
    menuController.pausedByFocusLoss = true;
  }
}

// One message per pass; the screen flow ticks only while no message waits. Once the window
// is gone only the quit message is left, and the loop ends on it.
std::int32_t runMainLoop(platform::Window& window) {
  platform::Message message;
  for (;;) {
    serviceReplay();
    if (window.peekMessage(message)) {
      if (!window.getMessage(message)) {
        return static_cast<std::int32_t>(message.firstParam);
      }
      window.dispatchMessage(message);
      if (!window.exists()) {
        while (window.getMessage(message)) {
        }
        return static_cast<std::int32_t>(message.firstParam);
      }
    } else if (appActive) {
      tickScreen();
    } else {
      window.waitMessage();
    }
  }
}

}  // namespace

bool createMainWindow(platform::Window& window) {
  return window.create(kWindowTitle, mainWindowProc);
}

std::int32_t WinMain(platform::Window& window) {
  if (!createMainWindow(window)) {
    reportStartupFailure("cannot create the window");
    return kExitStartupFailed;
  }
  mainWindow = &window;
  window.show();
  window.showCursor(false);
  // The focus may have arrived before the window could hear of it.
  appActive = window.hasFocus() ? 1 : 0;

  for (auto& sprites : kindSprites) {
    sprites.reset();
  }
  const std::size_t reportsBefore = platform::reportedFileCount();
  const bool displayMade = createDisplay();
  const bool picturesLoaded = displayMade && loadPictures();
  if (!picturesLoaded) {
    // A picture that could not be read has had its line already; this one is for the rest.
    if (!displayMade) {
      reportStartupFailure("cannot set up the 640x480 display");
    } else if (platform::reportedFileCount() == reportsBefore) {
      reportStartupFailure(std::string("cannot load the picture ") + failedPicture() + " from " +
                           workingDirectory());
    }
    window.destroy();
    mainWindow = nullptr;
    return kExitStartupFailed;
  }

  gameClock.start();
  soundBank = std::make_unique<PausableSoundBank>();
  enterScreen(MakerLogo);
  populateLevel();

  const std::int32_t exitCode = runMainLoop(window);
  mainWindow = nullptr;
  return exitCode;
}

namespace {
// The player's input; during the attract loop it only returns to the start menu. A replayed
// game's own messages are its input, not the player's, who is heard at the platform.
bool attractTook(platform::MessageKind message) {
  const bool press =
      message == platform::MessageKeyDown || message == platform::MessageLeftButtonDown;
  const bool input = press || message == platform::MessageKeyUp ||
                     message == platform::MessageLeftButtonUp ||
                     message == platform::MessageMouseMove;
  if (!input || replayRunning()) {
    return false;
  }
  noteMenuInput();
  if (press) {
    return attractTakesInput();
  }
  return attractShowing();
}
}  // namespace

std::int32_t mainWindowProc(platform::Window& window, platform::MessageKind message,
                            std::uint32_t firstParam, std::uint32_t secondParam) {
  if (attractTook(message)) {
    return 0;
  }
  switch (message) {
    case platform::MessageCreate:
      return 0;
    case platform::MessageActivateApp:
      appActive = firstParam != 0 ? 1 : 0;
      if (!appActive) {
        deactivate();
      }
      return 0;
    case platform::MessageKeyDown:
      if (menuController.routeKey(firstParam, false,
                                  (secondParam & platform::kKeyRepeatBit) != 0)) {
        window.destroy();
      }
      return 0;
    case platform::MessageKeyUp:
      menuController.routeKeyUp(firstParam);
      return 0;
    case platform::MessageMouseMove:
      menuController.routeMouseMove(secondParam);
      return 0;
    case platform::MessageLeftButtonDown:
      menuController.routeMouseDown(secondParam);
      return 0;
    case platform::MessageLeftButtonUp:
      if (menuController.routeMouseUp(secondParam)) {
        window.destroy();
      }
      return 0;
    case platform::MessageClose:
      // Closing the window quits as Esc on the start menu does.
      window.destroy();
      return 0;
    case platform::MessageDestroy:
      shutdown(window);
      return 0;
    default:
      return window.defaultProcedure(message, firstParam, secondParam);
  }
}
