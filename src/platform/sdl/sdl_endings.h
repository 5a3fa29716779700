#pragma once

#include <functional>
#include <string>

namespace platform {

// Whether the video driver SDL started is one that shows nothing (offscreen, dummy) although
// SDL_VIDEODRIVER does not name it: SDL falls back to those when no display can be opened, and
// the game would then run unseen for ever. Call after SDL's video has started.
bool startedUnseen();
// A line for the player about the display that could not be opened.
std::string noDisplayText();

// SIGTERM, SIGINT and SIGHUP (the terminal the game was started from closing) ask the game to
// end: SDL turns them into the close request, so the game ends by its own path and keeps the
// settings. Every sleep ends at once, so that the request is read within a frame, and a game
// that has not ended a second later is ended there (exit code 143). Only a SIGHUP left at its
// default is taken (nohup's choice stands), and a SIGINT only where SDL took it. Call after SDL
// has started, and undo before it stops.
void hearEndingSignals();
void stopHearingEndingSignals();

// What runs when the X server goes away: Xlib ends the program from its I/O error handler, so
// the last words (saving the settings) are said there, before the program ends with exit
// code 1. Nothing on a display that is not X. Null takes the words away.
void setDisplayLostHandler(std::function<void()> lastWords);

}  // namespace platform
