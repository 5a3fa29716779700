#pragma once

#include <cstdint>
#include <memory>

#include "screens/button_panel.h"

// How the player steers: with the keys, or with the mouse.
enum ControlMode : std::int32_t {
  ControlKeyboard = 0,
  ControlMouse = 1,
};

// Holds the current menu's button panel and the player's control mode.
class MenuController {
 public:
  // Restores and refills the panel's pictures after a loss of display memory. With no panel
  // there is nothing to restore, which counts as success.
  bool restorePanel();
  // Releases the panel's picture surfaces; nothing without a panel.
  void releasePanel();

  std::int32_t controlMode = ControlKeyboard;
  std::unique_ptr<ButtonPanel> panel;
};

extern MenuController menuController;
