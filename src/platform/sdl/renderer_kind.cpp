/*
 * Decides whether a renderer draws on the processor. SDL's own flag settles it first; for an
 * OpenGL renderer, the driver's renderer string is then compared with known software rasterisers.
 * Whatever cannot be found out counts as not software.
 */
#include "platform/sdl/renderer_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {
namespace {

// OpenGL's names, so that no GL header is needed for the one question asked of it.
constexpr unsigned int kGlRenderer = 0x1F01;
using GlGetString = const unsigned char* (*)(unsigned int);
// Renderer strings of the rasterisers that draw OpenGL on the processor.
constexpr std::string_view kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "swrast",
                                                     "software rasterizer"};

std::string lowered(std::string_view text) {
  std::string out(text);
  // Taking unsigned char matters, since std::tolower is undefined for negative values.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// A match anywhere in the string is enough, so "Mesa Software Rasterizer" is recognised despite
// its prefix and capitals.
bool namesSoftwareRasteriser(std::string_view glRenderer) {
  const std::string name = lowered(glRenderer);
  return std::any_of(std::begin(kSoftwareRasterisers), std::end(kSoftwareRasterisers),
                     [&name](std::string_view r) { return name.find(r) != std::string::npos; });
}

bool drawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) {
    return false;
  }
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    return true;
  }
  // The six-letter prefix also admits the OpenGL ES renderers; other back ends have no GL string
  // to ask for.
  if (info.name == nullptr || std::string_view(info.name).substr(0, 6) != "opengl") {
    return false;
  }
  const auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  return name != nullptr && namesSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

}  // namespace platform
