#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_backend.h"
#include "platform/frame_conversion.h"
#include "platform/letterbox.h"
#include "platform/sdl/window_pixels.h"
#include "platform/shell_hooks.h"

namespace platform {

// Where a note stands over the picture: centred, with its top where the shell put it or else
// near the bottom, in game pixels scaled as the picture is.
PixelRect notePlace(const PixelRect& picture, std::int32_t noteWidth, std::int32_t noteHeight,
                    std::optional<std::int32_t> top);

// Presents without a renderer, for machines that draw in software: each frame goes through its
// palette straight into the window's own pixels at the picture's place and size, in one pass,
// and only the picture's rectangle is handed to the window system. The black borders are drawn
// only when the pixels are new (SDL makes its surface again after a size change, the old one is
// lost; a compositor's buffer is new until drawn whole), when the picture's place changes, or
// when the window asks for everything again. The frame is kept in its 8 bits, to be drawn again.
class SurfacePresenter {
 public:
  // Into the window's surface as SDL makes it.
  explicit SurfacePresenter(SDL_Window* window);
  explicit SurfacePresenter(std::unique_ptr<WindowPixels> pixels);
  ~SurfacePresenter();
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  // Whether the window has a surface to draw into; a line in error when it has not.
  bool ready(std::string& error);
  // Keeps a copy of a kScreenWidth x kScreenHeight frame, rows pitch bytes apart.
  void take(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette);
  // Draws the kept frame with the note over it (a note without pixels is none); everything,
  // borders included, when asked or when the surface is new.
  void draw(const NotePicture& note, ScaleMode mode, bool everything);
  // Hands what draw changed to the window system.
  void show();
  // The surface's size in pixels.
  PixelSize outputSize() const;
  // The kept frame as kScreenWidth x kScreenHeight ARGB rows.
  void keptFrame(std::vector<std::uint32_t>& out);

 private:
  SDL_Surface* stagingFor(SDL_Surface* surface, const PixelRect& picture);
  void drawPicture(SDL_Surface* target, PixelRows rows, const PixelRect& picture);
  void drawNote(SDL_Surface* target, PixelRows rows, const PixelRect& picture,
                const NotePicture& note);

  std::unique_ptr<WindowPixels> pixels_;
  std::vector<std::uint8_t> indices_;
  Palette palette_{};
  FrameConverter converter_;
  // Made again only when the picture's size changes.
  NearestMap map_;
  PixelRect picture_;
  // Where the window's surface is not 32-bit: the picture in ARGB, then blitted by SDL.
  SDL_Surface* staging_ = nullptr;
  SDL_Rect changed_{};
  bool everythingChanged_ = false;
};

}  // namespace platform
