#pragma once

#include <cstdint>

#include "platform/window.h"
// appActive, the activation state the window procedure keeps.
#include "state/game_state.h"

// The window's title, as the backend shows it.
inline constexpr const char* kWindowTitle = "Zandor: Velmarch";

// The exit code of a normal quit, and of a start-up that could not set up the display or read
// a picture.
inline constexpr std::int32_t kExitQuit = 0;
inline constexpr std::int32_t kExitStartupFailed = 1;

// The game's one window while the shell runs; null before and after.
extern platform::Window* mainWindow;

// Starts the game in the window a backend made (not yet created), runs the main loop until the
// quit message and returns the exit code.
std::int32_t WinMain(platform::Window& window);
// Releases every display object, in the order that keeps each surface's owner alive until the
// surface is gone; every global but the font is left empty (its glyphs are released).
void releaseDisplay();
// Makes the window with mainWindowProc as its procedure.
bool createMainWindow(platform::Window& window);
// The procedure of the game's window.
std::int32_t mainWindowProc(platform::Window& window, platform::MessageKind message,
                            std::uint32_t firstParam, std::uint32_t secondParam);
