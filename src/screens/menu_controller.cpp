/*
 * Builds, restores and releases the button panel of the menu screens. One panel at most is held:
 * each build drops the old one, releasing its images before destroying it. A hook set during
 * static initialisation lets the display's restore reach the panel of the global controller.
 */
#include "screens/menu_controller.h"

#include "graphics/display_device.h"
#include "screens/screen_flow.h"

namespace {
constexpr const char* kButtonPicture = "buttons.bmp";
constexpr std::int32_t kButtonWidth = 29;
constexpr std::int32_t kButtonHeight = 41;

constexpr std::int32_t kStartButtons = 3;
constexpr std::int32_t kStartX = 141;
constexpr std::int32_t kStartY = 140;
constexpr std::int32_t kStartStepY = 47;

constexpr std::int32_t kSetupButtons = 4;
constexpr std::int32_t kSetupX = 209;
constexpr std::int32_t kSetupRows[kSetupButtons] = {130, 210, 291, 372};
}  // namespace

void MenuController::buildPanel(ScreenState screen) {
  if (screen == StartMenu) {
    buildStartPanel();
  } else if (screen == Setup) {
    buildSetupPanel();
  }
}

void MenuController::dropPanel() {
  if (panel) {
    panel->releaseImages();
    panel.reset();
  }
}

void MenuController::buildStartPanel() {
  dropPanel();
  panel = std::make_unique<ButtonPanel>(kStartButtons, kButtonWidth, kButtonHeight, kStartX,
                                        kStartY, kStartStepY, kButtonPicture);
}

void MenuController::buildSetupPanel() {
  dropPanel();
  panel = std::make_unique<ButtonPanel>(kSetupButtons, kButtonWidth, kButtonHeight, kButtonPicture);
  panel->setRadioMode(true);
  // The order of adding gives the button numbers that the input routing compares with, so the rows
  // must keep their order.
  for (std::int32_t y : kSetupRows) {
    panel->addButton(kSetupX, y);
  }
  // The control mode doubles as a button number: 0 is the keyboard's button, 1 the mouse's.
  panel->press(controlMode);
}

bool MenuController::restorePanel() {
  // Before the first menu screen there is no panel; the display's restore goes on to the font.
  if (!panel) {
    return true;
  }
  return panel->restoreImages();
}

void MenuController::releasePanel() {
  if (panel) {
    // The panel itself stays, unlike in dropPanel, so restorePanel still finds it.
    panel->releaseImages();
  }
}

MenuController menuController;
// The display's restore brings the menu panel back through the screens' hook.
[[maybe_unused]] const bool panelRestoreHooked = [] {
  setPanelRestoreHook([] { return menuController.restorePanel(); });
  return true;
}();
