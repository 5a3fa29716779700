#include "screens/menu_controller.h"

bool MenuController::restorePanel() {
  return !panel || panel->restoreImages();
}

void MenuController::releasePanel() {
  if (panel) {
    panel->releaseImages();
  }
}
