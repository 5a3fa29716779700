#pragma once

#include <SDL.h>

#include <string_view>

namespace platform {

// Whether OpenGL's renderer string names a rasteriser that draws on the processor.
bool namesSoftwareRasteriser(std::string_view glRenderer);

// Whether the renderer's drawing falls to the processor: SDL's own software renderer, or OpenGL
// on a software rasteriser (its context is the current one right after it is made).
bool drawsInSoftware(SDL_Renderer* renderer);

}  // namespace platform
