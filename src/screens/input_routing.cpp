// The routing of keys and mouse events to the handlers of the current screen: each key becomes
// its actions through the binding table (actions.h), and the handlers see only those. They set
// the screen flow's flags, steer or fire, toggle the pause or press and release buttons; the next
// tick makes any move.
#include "platform/display_backend.h"
#include "platform/virtual_key.h"
#include "platform/window.h"
#include "screens/actions.h"
#include "screens/best_scores_screen.h"
#include "screens/menu_controller.h"
#include "screens/name_entry_screen.h"
#include "screens/options_screen.h"
#include "screens/screen_flow.h"
#include "screens/setup_screen.h"
#include "world/object_table.h"

namespace {
constexpr std::int32_t kPlayButton = 0;
constexpr std::int32_t kHelpButton = 1;
constexpr std::int32_t kOptionsButton = 2;
constexpr std::int32_t kKeyboardButton = 0;
constexpr std::int32_t kMouseButton = 1;
constexpr std::int32_t kLeaveSetupButton = 3;

using platform::positionX;
using platform::positionY;
using platform::VirtualKey;

// Steering by mouse leaves the keys only the actions that do not steer or fire.
bool playsWithMouseControl(Action action) {
  return action == Action::Pause || action == Action::End || action == Action::Bomb;
}
}  // namespace

bool MenuController::routeKey(VirtualKey key, bool fromMouse) {
  return routeKey(key, fromMouse, false);
}

bool MenuController::routeKey(VirtualKey key, bool fromMouse, bool repeat) {
  const Action play = playActionOf(bindings, key);
  if (play == Action::Fire && !fromMouse) {
    fireKeyHeld = true;
  }
  // A name is typed in letters, which are the keys themselves, not what they mean.
  if (currentScreen == NameEntry) {
    nameEntryKey(key, menuActionOf(bindings, key), repeat);
    return false;
  }
  // The options screen takes the key itself while a row waits for its new key.
  if (currentScreen == Options) {
    optionsKey(key, menuActionOf(bindings, key));
    return false;
  }
  return routeAction(play, menuActionOf(bindings, key), fromMouse, repeat);
}

bool MenuController::routeAction(Action play, Action menu, bool fromMouse, bool repeat) {
  switch (currentScreen) {
    case MakerLogo:
    case TitleLogo:
    case Credits:
      pictureScreenKey();
      return false;
    case LevelComplete:
    case Ending:
      levelCompleteKey(repeat);
      return false;
    case StartMenu:
      return startMenuAction(menu);
    case Playing:
      if (controlMode == ControlKeyboard || fromMouse || playsWithMouseControl(play)) {
        playAction(play, repeat);
      }
      return false;
    case Setup:
      setupAction(menu);
      return false;
    case Help:
      helpAction(menu);
      return false;
    case BestScoresScreen:
      bestScoresAction(menu, repeat);
      return false;
    case NameEntry:
      // Its keys came through routeKey; what only means an action (a click's fire) is nothing.
      return false;
    case Options:
      return false;
    case Demo:
      // The attract loop takes every key before the routing.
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
  if (playActionOf(bindings, key) == Action::Fire) {
    fireKeyHeld = false;
  }
}

bool MenuController::fireHeld() const {
  return controlMode == ControlMouse ? buttonHeld : fireKeyHeld;
}

void MenuController::releaseHeld() {
  fireKeyHeld = false;
  buttonHeld = false;
  pressScreen = -1;
}

namespace {
constexpr std::uint32_t kSpaceHeldBit = 1u;
constexpr std::uint32_t kButtonHeldBit = 2u;
constexpr int kBombRequestsShift = 2;
}  // namespace

std::uint32_t MenuController::heldBits() const {
  return (fireKeyHeld ? kSpaceHeldBit : 0u) | (buttonHeld ? kButtonHeldBit : 0u) |
         static_cast<std::uint32_t>(bombRequests) << kBombRequestsShift;
}

void MenuController::restoreHeld(std::uint32_t bits) {
  releaseHeld();
  fireKeyHeld = (bits & kSpaceHeldBit) != 0;
  buttonHeld = (bits & kButtonHeldBit) != 0;
  bombRequests = static_cast<std::int32_t>(bits >> kBombRequestsShift);
}

std::int32_t MenuController::takeBombRequests() {
  const std::int32_t asked = bombRequests;
  bombRequests = 0;
  return asked;
}

bool MenuController::startMenuAction(Action action) {
  switch (action) {
    case Action::Back:
    case Action::Quit:
      return quitOffered != 0;
    case Action::Help:
      chooseFromMenu(Help);
      return false;
    case Action::Play:
    case Action::Select:
      chooseFromMenu(Playing);
      return false;
    case Action::Setup:
      chooseFromMenu(Setup);
      return false;
    case Action::BestScores:
      chooseFromMenu(BestScoresScreen);
      return false;
    case Action::Options:
      chooseFromMenu(Options);
      return false;
    default:
      return false;
  }
}

void MenuController::chooseFromMenu(ScreenState screen) {
  menuChoice = screen;
  screenDone = 1;
}

void MenuController::playAction(Action action, bool repeat) {
  if (gamePaused && action != Action::Pause) {
    if (action != Action::None && action != Action::Other) {
      endFocusPause();
    }
    return;
  }
  switch (action) {
    case Action::End:
      screenDone = 1;
      break;
    case Action::Fire:
      // Extended play fires a held fire key at the game's own rate (tickScreen), not at the
      // keyboard's.
      if (!rules().heldFire || !repeat) {
        objectTable.fire();
      }
      break;
    case Action::Left:
      objectTable.steerPlayer(-1, 0);
      break;
    case Action::Up:
      objectTable.steerPlayer(0, -1);
      break;
    case Action::Right:
      objectTable.steerPlayer(1, 0);
      break;
    case Action::Down:
      objectTable.steerPlayer(0, 1);
      break;
    case Action::Pause:
      pausedByFocusLoss = false;
      if (gamePaused) {
        resumeGame();
      } else {
        pauseGame();
      }
      break;
    case Action::Bomb:
      // The classic game has no bomb; extended play's rules take the requests.
      if (rules().bombsPerGame > 0 && !repeat) {
        ++bombRequests;
      }
      break;
    default:
      break;
  }
}

bool MenuController::endFocusPause() {
  if (!gamePaused || !pausedByFocusLoss || !anyInputEndsFocusPause) {
    return false;
  }
  pausedByFocusLoss = false;
  resumeGame();
  return true;
}

void MenuController::helpAction(Action action) {
  if (action == Action::Back) {
    screenDone = 1;
  } else {
    helpAdvance = 1;
  }
}

void MenuController::setupAction(Action action) {
  switch (action) {
    case Action::Back:
    case Action::Done:
      screenDone = 1;
      break;
    case Action::Keyboard:
      controlMode = ControlKeyboard;
      if (panel) {
        panel->press(kKeyboardButton);
      }
      break;
    case Action::Mouse:
      controlMode = ControlMouse;
      if (panel) {
        panel->press(kMouseButton);
      }
      break;
    case Action::Extended:
      toggleExtendedPlay();
      break;
    case Action::Options:
      chooseFromMenu(Options);
      break;
    case Action::Difficulty:
      stepDifficulty();
      break;
    default:
      break;
  }
}

void MenuController::routeMouseDown(std::uint32_t position) {
  const std::int32_t x = positionX(position);
  const std::int32_t y = positionY(position);
  if (currentScreen == Playing && endFocusPause()) {
    // The click that brings the player back resumes play and is no shot.
    return;
  }
  buttonHeld = true;
  pressScreen = currentScreen;
  pressEnteredAt = screenEnteredAt;
  if (currentScreen == StartMenu) {
    if (panel && panel->buttonAt(x, y) >= 0) {
      panel->pressAt(x, y);
    }
  } else if (currentScreen == Setup) {
    setupMouseDown(x, y);
  } else if (currentScreen == Options) {
    optionsClick(x, y);
  } else if (currentScreen == Playing && controlMode == ControlMouse) {
    // Steering by mouse drops the fire key; the mouse's own entry for firing makes the mode
    // playable.
    routeAction(Action::Fire, Action::Other, true, false);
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
    case Ending:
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
    case Options:
    case Demo:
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
    startMenuAction(Action::Play);
  } else if (hit == kHelpButton) {
    startMenuAction(Action::Help);
  } else if (hit == kOptionsButton) {
    startMenuAction(Action::Options);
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
    setupAction(Action::Keyboard);
  } else if (hit == kMouseButton) {
    setupAction(Action::Mouse);
  } else if (hit == kExtendedPlayButton) {
    setupAction(Action::Extended);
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
    setupAction(Action::Done);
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
