// The routing of keys and mouse events to the handlers of the current screen. The handlers only
// set the screen flow's flags, steer or fire, toggle the pause or press and release buttons;
// the next tick makes any move.
#include "platform/display_backend.h"
#include "platform/virtual_key.h"
#include "platform/window.h"
#include "screens/best_scores_screen.h"
#include "screens/menu_controller.h"
#include "screens/name_entry_screen.h"
#include "screens/screen_flow.h"
#include "screens/setup_screen.h"
#include "world/object_table.h"

namespace {
// The letter keys of the menus, by the codes of their capitals.
constexpr platform::VirtualKey kKeyB = 'B';
constexpr platform::VirtualKey kKeyD = 'D';
constexpr platform::VirtualKey kKeyE = 'E';
constexpr platform::VirtualKey kKeyH = 'H';
constexpr platform::VirtualKey kKeyK = 'K';
constexpr platform::VirtualKey kKeyL = 'L';
constexpr platform::VirtualKey kKeyM = 'M';
constexpr platform::VirtualKey kKeyN = 'N';
constexpr platform::VirtualKey kKeyQ = 'Q';
constexpr platform::VirtualKey kKeyS = 'S';

constexpr std::int32_t kPlayButton = 0;
constexpr std::int32_t kHelpButton = 1;
constexpr std::int32_t kKeyboardButton = 0;
constexpr std::int32_t kMouseButton = 1;
constexpr std::int32_t kLeaveSetupButton = 3;

using platform::positionX;
using platform::positionY;
using platform::VirtualKey;

bool isFunctionKey(VirtualKey key) {
  return key >= platform::kKeyF1 && key <= platform::kKeyF12;
}
}  // namespace

bool MenuController::routeKey(VirtualKey key, bool fromMouse) {
  return routeKey(key, fromMouse, false);
}

bool MenuController::routeKey(VirtualKey key, bool fromMouse, bool repeat) {
  if (key == platform::kKeySpace && !fromMouse) {
    spaceHeld = true;
  }
  switch (currentScreen) {
    case MakerLogo:
    case TitleLogo:
    case Credits:
      pictureScreenKey();
      return false;
    case LevelComplete:
      levelCompleteKey(repeat);
      return false;
    case StartMenu:
      return startMenuKey(key);
    case Playing:
      // Steering by mouse leaves the keyboard only Esc and the function keys.
      if (controlMode == ControlKeyboard || key == platform::kKeyEscape || isFunctionKey(key) ||
          fromMouse) {
        playKey(key, repeat);
      }
      return false;
    case Setup:
      setupKey(key);
      return false;
    case Help:
      helpKey(key);
      return false;
    case BestScoresScreen:
      bestScoresKey(key, repeat);
      return false;
    case NameEntry:
      nameEntryKey(key, repeat);
      return false;
  }
  return false;
}

void MenuController::pictureScreenKey() {
  screenDone = 1;
}

// Only a press made after the picture appeared moves on: a key held through the end of the
// level (usually fire) repeats, and a repeat is no press.
void MenuController::levelCompleteKey(bool repeat) {
  if (!repeat) {
    screenDone = 1;
  }
}

void MenuController::routeKeyUp(VirtualKey key) {
  if (key == platform::kKeySpace) {
    spaceHeld = false;
  }
}

bool MenuController::fireHeld() const {
  return controlMode == ControlMouse ? buttonHeld : spaceHeld;
}

void MenuController::releaseHeld() {
  spaceHeld = false;
  buttonHeld = false;
  pressScreen = -1;
}

bool MenuController::startMenuKey(VirtualKey key) {
  switch (key) {
    case platform::kKeyEscape:
    case kKeyQ:
      return true;
    case kKeyH:
      menuChoice = Help;
      screenDone = 1;
      return false;
    case kKeyN:
      menuChoice = Playing;
      screenDone = 1;
      return false;
    case kKeyS:
      menuChoice = Setup;
      screenDone = 1;
      return false;
    case kKeyB:
      menuChoice = BestScoresScreen;
      screenDone = 1;
      return false;
    default:
      return false;
  }
}

void MenuController::playKey(VirtualKey key, bool repeat) {
  if (gamePaused && key != platform::kKeyF1) {
    return;
  }
  switch (key) {
    case platform::kKeyEscape:
      screenDone = 1;
      break;
    case platform::kKeySpace:
      // Extended play fires a held Space at the game's own rate (tickScreen), not at the
      // keyboard's.
      if (!rules().heldFire || !repeat) {
        objectTable.fire();
      }
      break;
    case platform::kKeyLeft:
      objectTable.steerPlayer(-1, 0);
      break;
    case platform::kKeyUp:
      objectTable.steerPlayer(0, -1);
      break;
    case platform::kKeyRight:
      objectTable.steerPlayer(1, 0);
      break;
    case platform::kKeyDown:
      objectTable.steerPlayer(0, 1);
      break;
    case platform::kKeyF1:
      if (gamePaused) {
        resumeGame();
      } else {
        pauseGame();
      }
      break;
    default:
      break;
  }
}

void MenuController::helpKey(VirtualKey key) {
  if (key == platform::kKeyEscape) {
    screenDone = 1;
  } else {
    helpAdvance = 1;
  }
}

void MenuController::setupKey(VirtualKey key) {
  switch (key) {
    case platform::kKeyEscape:
    case kKeyD:
      screenDone = 1;
      break;
    case kKeyK:
      controlMode = ControlKeyboard;
      if (panel) {
        panel->press(kKeyboardButton);
      }
      break;
    case kKeyM:
      controlMode = ControlMouse;
      if (panel) {
        panel->press(kMouseButton);
      }
      break;
    case kKeyE:
      toggleExtendedPlay();
      break;
    case kKeyL:
      stepDifficulty();
      break;
    default:
      break;
  }
}

void MenuController::routeMouseDown(std::uint32_t position) {
  const std::int32_t x = positionX(position);
  const std::int32_t y = positionY(position);
  buttonHeld = true;
  pressScreen = currentScreen;
  pressEnteredAt = screenEnteredAt;
  if (currentScreen == StartMenu) {
    if (panel && panel->buttonAt(x, y) >= 0) {
      panel->pressAt(x, y);
    }
  } else if (currentScreen == Setup) {
    setupMouseDown(x, y);
  } else if (currentScreen == Playing && controlMode == ControlMouse) {
    // Steering by mouse drops Space; the mouse's own entry for firing makes the mode playable.
    routeKey(platform::kKeySpace, true);
  }
}

bool MenuController::routeMouseUp(std::uint32_t position) {
  const std::int32_t x = positionX(position);
  const std::int32_t y = positionY(position);
  buttonHeld = false;
  const bool pressedHere = pressScreen == currentScreen && pressEnteredAt == screenEnteredAt;
  pressScreen = -1;
  switch (currentScreen) {
    case MakerLogo:
    case TitleLogo:
    case Credits:
      screenDone = 1;
      return false;
    case LevelComplete:
      // A click counts when its press came on this picture, as a key's does.
      if (pressedHere) {
        screenDone = 1;
      }
      return false;
    case StartMenu:
      return startMenuMouseUp(x, y);
    case Setup:
      setupMouseUp(x, y);
      return false;
    case BestScoresScreen:
      // As on the level-complete picture, only a click pressed here counts: the one that ended
      // the name entry does not go back at once.
      if (pressedHere) {
        bestScoresClick(x, y);
      }
      return false;
    case NameEntry:
      if (pressedHere) {
        nameEntryClick(x, y);
      }
      return false;
    case Playing:
    case Help:
      return false;
  }
  return false;
}

bool MenuController::startMenuMouseUp(std::int32_t x, std::int32_t y) {
  if (!panel) {
    return false;
  }
  const std::int32_t hit = panel->pressedButtonAt(x, y);
  if (hit == kPlayButton) {
    routeKey(kKeyN, false);
  } else if (hit == kHelpButton) {
    routeKey(kKeyH, false);
  }
  if (hit >= 0) {
    panel->release(hit);
  } else {
    panel->releaseAll();
  }
  return false;
}

void MenuController::setupMouseDown(std::int32_t x, std::int32_t y) {
  if (!panel) {
    return;
  }
  const std::int32_t hit = panel->buttonAt(x, y);
  if (hit == kKeyboardButton) {
    routeKey(kKeyK, false);
  } else if (hit == kMouseButton) {
    routeKey(kKeyM, false);
  } else if (hit == kExtendedPlayButton) {
    routeKey(kKeyE, false);
  } else if (hit == kLeaveSetupButton) {
    panel->press(kLeaveSetupButton);
  }
}

void MenuController::setupMouseUp(std::int32_t x, std::int32_t y) {
  if (!panel) {
    return;
  }
  const std::int32_t hit = panel->pressedButtonAt(x, y);
  if (hit == kLeaveSetupButton) {
    panel->release(kLeaveSetupButton);
    routeKey(platform::kKeyEscape, false);
  } else if (hit == -1) {
    panel->releaseAll();
  }
}

void MenuController::routeMouseMove(std::uint32_t position) {
  if (controlMode != ControlMouse || currentScreen != Playing || gamePaused) {
    return;
  }
  steerByMouse(positionX(position), positionY(position));
}

void MenuController::steerByMouse(std::int32_t x, std::int32_t y) {
  std::int32_t minX = 0;
  std::int32_t maxX = 0;
  std::int32_t minY = 0;
  std::int32_t maxY = 0;
  objectTable.playerSpeedLimits(minX, maxX, minY, maxY);
  const std::int32_t columns = maxX - minX + 1;
  const std::int32_t rows = maxY - minY + 1;
  // Bounds that give no band, or more bands than pixels, leave the ship as it flies.
  if (columns <= 0 || rows <= 0 || columns > platform::kScreenWidth ||
      rows > platform::kScreenHeight) {
    return;
  }
  const std::int32_t cellWidth = platform::kScreenWidth / columns;
  const std::int32_t cellHeight = platform::kScreenHeight / rows;
  objectTable.setPlayerVelocity(x / cellWidth + minX, y / cellHeight + minY);
}
