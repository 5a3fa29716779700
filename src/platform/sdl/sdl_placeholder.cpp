// Replaced by the SDL window, event and audio backend.
#include <SDL.h>
int zandorSdlLinked() { return SDL_MAJOR_VERSION; }
