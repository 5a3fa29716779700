// The least a developer would write to show a 640 x 480 picture scaled in a window with SDL2,
// as the baseline for the game's start-up, memory and processor use on each display:
//   zandor_minimal_sdl [gl|software|surface] [--fullscreen]
// gl: SDL's default renderer (OpenGL, on llvmpipe where there is no GPU) with vertical sync,
// a streaming texture updated every frame; software: SDL's software renderer; surface: the
// window's surface with SDL_BlitScaled, paced with SDL_Delay to 60 frames a second. A window of
// twice the picture's size (or the full screen); it runs 8 s and prints, as the game's harness
// (zandor_idle) does: the time from main to the window shown and to the first picture, the
// processor time per second of real time over seconds 2 to 7, and the resident memory and
// threads at the end.
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kMeasureFrom = 2.0;
constexpr double kMeasureTo = 7.0;
constexpr double kRunFor = 8.0;
constexpr Uint32 kFrameMs = 16;

double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A field of /proc/self/status ("VmRSS", "Threads"), as its text.
std::string statusField(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(name) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) {
      const std::size_t value = line.find_first_not_of(" \t", key.size());
      return value == std::string::npos ? std::string() : line.substr(value);
    }
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  const auto since = [&start] {
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  std::string mode = "gl";
  bool fullScreen = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fullscreen") == 0) {
      fullScreen = true;
    } else {
      mode = argv[i];
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zandor_minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        2 * kWidth, 2 * kHeight, flags);
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  if (mode != "surface") {
    renderer = SDL_CreateRenderer(window, -1,
                                  mode == "software"
                                      ? SDL_RENDERER_SOFTWARE
                                      : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                  : nullptr;
    if (texture == nullptr) {
      std::fprintf(stderr, "zandor_minimal_sdl: %s\n", SDL_GetError());
      return 1;
    }
  }
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_PumpEvents();
  const double windowAt = since();
  double firstPictureAt = 0;
  double measuredFrom = 0;
  double processorFrom = 0;
  double measured = 0;
  double processor = 0;
  long frames = 0;
  long framesFrom = 0;
  bool quit = false;
  while (!quit && since() < kRunFor) {
    const Uint32 frameStart = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
      quit = quit || event.type == SDL_QUIT;
    }
    // A moving picture, so that nothing can skip an unchanged frame.
    auto* pixels = static_cast<std::uint32_t*>(picture->pixels);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        pixels[y * kWidth + x] = 0xFF000000u |
                                 static_cast<std::uint32_t>((x + frames) & 0xFF) << 16 |
                                 static_cast<std::uint32_t>(y & 0xFF);
      }
    }
    if (renderer != nullptr) {
      SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    } else {
      SDL_Surface* target = SDL_GetWindowSurface(window);
      SDL_BlitScaled(picture, nullptr, target, nullptr);
      SDL_UpdateWindowSurface(window);
    }
    ++frames;
    if (frames == 1) {
      firstPictureAt = since();
    }
    const double now = since();
    if (measuredFrom == 0 && now >= kMeasureFrom) {
      measuredFrom = now;
      processorFrom = processorSeconds();
      framesFrom = frames;
    } else if (measured == 0 && now >= kMeasureTo) {
      measured = now - measuredFrom;
      processor = processorSeconds() - processorFrom;
      framesFrom = frames - framesFrom;
    }
    // Only the renderer with vertical sync is held to the display; the others are paced here.
    if (renderer == nullptr || mode == "software") {
      const Uint32 spent = SDL_GetTicks() - frameStart;
      if (spent < kFrameMs) {
        SDL_Delay(kFrameMs - spent);
      }
    }
  }
  std::printf(
      "minimal SDL2 (%s) on %s: window %.0f ms, first picture %.0f ms, %.2f%% of a core "
      "at %.1f frames/s, resident %s, threads %s\n",
      mode.c_str(), SDL_GetCurrentVideoDriver(), 1000 * windowAt, 1000 * firstPictureAt,
      measured > 0 ? 100 * processor / measured : 0.0,
      measured > 0 ? static_cast<double>(framesFrom) / measured : 0.0, statusField("VmRSS").c_str(),
      statusField("Threads").c_str());
  SDL_FreeSurface(picture);
  if (renderer != nullptr) {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
