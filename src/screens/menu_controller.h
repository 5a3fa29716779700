#pragma once

#include <cstdint>
#include <memory>

#include "platform/virtual_key.h"
#include "screens/actions.h"
#include "screens/button_panel.h"
#include "state/game_state.h"

// How the player steers during play.
enum ControlMode : std::int32_t {
  ControlKeyboard = 0,
  ControlMouse = 1,
};

// Holds the current menu screen's button panel and the control mode, and routes the keys and
// mouse events of every screen (input_routing.cpp), since the routing reads both.
class MenuController {
 public:
  MenuController() = default;
  ~MenuController() = default;
  MenuController(const MenuController&) = delete;
  MenuController& operator=(const MenuController&) = delete;

  // Builds a fresh panel for a menu screen, replacing the one held; other screens keep it.
  void buildPanel(ScreenState screen);
  void buildStartPanel();
  void buildSetupPanel();
  // Brings the held panel's frames back after the display memory was lost.
  bool restorePanel();
  // Releases the held panel's frame surfaces while the display still exists.
  void releasePanel();
  // Releases the held panel's frames and destroys it: a screen without buttons.
  void dropPanel();

  // Key-down of a virtual-key code; true asks to quit. A repeat is the auto-repeat of a key
  // held down: the classic rules take it as one more key-down, extended play's fire and its
  // level-complete picture wait for a press.
  bool routeKey(platform::VirtualKey key, bool fromMouse);
  bool routeKey(platform::VirtualKey key, bool fromMouse, bool repeat);
  // Key-up of a virtual-key code.
  void routeKeyUp(platform::VirtualKey key);
  // Left button and mouse moves, the position packed x in the low and y in the high 16 bits.
  void routeMouseDown(std::uint32_t position);
  bool routeMouseUp(std::uint32_t position);
  void routeMouseMove(std::uint32_t position);
  // Whether fire is held now: the fire key steering by the keyboard (or a pad's or the page's
  // fire button), the left button by the mouse.
  bool fireHeld() const;
  // The bomb presses made in extended play since the last call; the rules drop the bombs.
  std::int32_t takeBombRequests();
  // Lets go of every key and button held: their releases may never come once the focus is gone.
  void releaseHeld();
  // What is held now as bits (the fire key, the left button, the bombs asked for), for a
  // recorded game to start with the same; restoring forgets where a press began.
  std::uint32_t heldBits() const;
  void restoreHeld(std::uint32_t bits);

  std::int32_t controlMode = ControlKeyboard;
  // Play stands paused because the focus went, not by the player's pause key.
  bool pausedByFocusLoss = false;
  // Whether such a pause ends at any game key or a click on the picture, as in the page, where a
  // click back on the picture is how a player comes back; else F1 alone ends it.
  bool anyInputEndsFocusPause = false;
  std::unique_ptr<ButtonPanel> panel;

 private:
  // The actions of one key-down, of play and of the menus, to the current screen's handler.
  bool routeAction(Action play, Action menu, bool fromMouse, bool repeat);
  void pictureScreenKey();
  void levelCompleteKey(bool repeat);
  bool startMenuAction(Action action);
  void chooseFromMenu(ScreenState screen);
  void playAction(Action action, bool repeat);
  // Resumes play paused by the focus loss where any input ends such a pause; false otherwise.
  bool endFocusPause();
  void helpAction(Action action);
  void setupAction(Action action);
  bool startMenuMouseUp(std::int32_t x, std::int32_t y);
  void setupMouseDown(std::int32_t x, std::int32_t y);
  void setupMouseUp(std::int32_t x, std::int32_t y);
  void steerByMouse(std::int32_t x, std::int32_t y);

  bool fireKeyHeld = false;
  std::int32_t bombRequests = 0;
  bool buttonHeld = false;
  // The screen visit on which the left button went down, by its entry time.
  std::int32_t pressScreen = -1;
  std::int32_t pressEnteredAt = 0;
};

extern MenuController menuController;
