#pragma once

// The clickable buttons of a menu screen. The buttons and their pictures come with the menus;
// until then a panel has no pictures to restore or release.
class ButtonPanel {
 public:
  bool restoreImages() { return true; }
  void releaseImages() {}
};
