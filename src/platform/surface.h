#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display_backend.h"
#include "platform/opaque_runs.h"

namespace platform {

// The transparent palette index of every sprite, glyph and button picture.
inline constexpr std::uint8_t kColourKey = 215;

// Surfaces larger than this many pixels are refused; the largest the game makes is 640 x 480.
inline constexpr std::int64_t kMaxSurfacePixels = 4096 * 4096;

// What a surface's memory holds after a restore until it is filled again.
inline constexpr std::uint8_t kRestoredFill = 0xCC;

// A rectangle of pixels; right and bottom are exclusive.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int64_t width() const { return std::int64_t{right} - left; }
  std::int64_t height() const { return std::int64_t{bottom} - top; }
  bool empty() const { return width() <= 0 || height() <= 0; }
};

enum class SurfaceResult : std::int32_t {
  Ok = 0,
  Lost = 1,     // the display memory was taken away; restore, then fill again
  Busy = 2,     // the surface is locked
  Invalid = 3,  // the request makes no sense for this surface (no stretching, no such chain)
};

enum class BlitMode : std::int32_t {
  Plain,      // every source pixel is copied
  SourceKey,  // source pixels of the source's colour key leave the target unchanged
};

class Surface;

// One blit as it was asked for, before any clipping.
struct BlitRequest {
  const Surface* target;
  Rect destination;
  const Surface* source;
  Rect sourceRect;
  BlitMode mode;
};

// Sees every blit request as it is made, for tools that count or replay what a frame is made
// of; an empty function watches nothing.
void setBlitWatcher(std::function<void(const BlitRequest&)> watcher);

// 256 colours that give a surface's palette indices their look.
class DisplayPalette {
 public:
  explicit DisplayPalette(const Palette& entries) : entries_(entries) {}
  // New colours count from the next flip on.
  void setEntries(const Palette& entries) { entries_ = entries; }
  const Palette& entries() const { return entries_; }

 private:
  Palette entries_;
};

// Keeps blits into its surface inside a rectangle (the screen).
class Clipper {
 public:
  void setClipRect(const Rect& rect) { clipRect_ = rect; }
  const Rect& clipRect() const { return clipRect_; }

 private:
  Rect clipRect_;
};

// Where a lock gives access to a surface's pixels: row y starts at topRow + y * pitch.
struct SurfaceLock {
  std::uint8_t* topRow = nullptr;
  std::int32_t pitch = 0;
};

class Display;

// An 8-bit indexed surface. Rows are pitch bytes apart, pitch being at least the width.
class Surface {
 public:
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  std::int32_t pitch() const { return pitch_; }

  // The whole surface; fails while lost or already locked.
  SurfaceResult lock(SurfaceLock& access);
  void unlock();

  // Attaches palette and clipper; both belong to the display and are not owned here.
  SurfaceResult setPalette(DisplayPalette* palette);
  DisplayPalette* palette() const { return palette_; }
  void setClipper(Clipper* clipper) { clipper_ = clipper; }
  Clipper* clipper() const { return clipper_; }

  // The colour key used when this surface is the source of a SourceKey blit.
  void setSourceColourKey(std::uint8_t key) {
    colourKey_ = key;
    runsValid_ = false;
  }
  std::optional<std::uint8_t> sourceColourKey() const { return colourKey_; }

  // Copies sourceRect of source into destination of this surface, rectangles of equal size.
  // The copy is clipped to this surface (and its clipper) and to the source, so rectangles may
  // lie partly or wholly outside; an empty or wholly clipped rectangle copies nothing.
  SurfaceResult blit(const Rect& destination, Surface* source, const Rect& sourceRect,
                     BlitMode mode);

  // The back buffer of a flip chain's front surface; null for any other surface.
  Surface* attachedBackBuffer() const { return backBuffer_.get(); }
  // Front surface only: swaps front and back and shows the new front through this surface's
  // palette. Lost when either buffer is lost; nothing is shown then.
  SurfaceResult flip();

  // A lost surface has no pixels until it is restored; restoring brings memory back, whose
  // contents are undefined (kRestoredFill) until the owner fills them again.
  bool isLost() const { return lost_; }
  SurfaceResult restore();
  void markLost();

 private:
  friend class Display;
  Surface(Display* display, std::int32_t width, std::int32_t height);
  Rect bounds() const { return Rect{0, 0, width_, height_}; }
  Rect clipBounds() const;
  void detachFromDisplay();
  // The pixels are about to change (or went): the run form no longer holds.
  void pixelsChanged() { runsValid_ = false; }
  const OpaqueRuns& keyedRuns();

  Display* display_;
  std::int32_t width_;
  std::int32_t height_;
  std::int32_t pitch_;
  std::vector<std::uint8_t> pixels_;
  bool locked_ = false;
  bool lost_ = false;
  DisplayPalette* palette_ = nullptr;
  Clipper* clipper_ = nullptr;
  std::optional<std::uint8_t> colourKey_;
  // The opaque runs under the colour key, made at the first keyed copy from this surface after
  // its pixels or key changed; a sprite frame is filled once and drawn many times.
  OpaqueRuns runs_;
  bool runsValid_ = false;
  std::unique_ptr<Surface> backBuffer_;
};

// The display object: the display mode, and the maker of surfaces, palettes and clippers. While
// it exists, a loss reported by the backend (reportSurfaceLoss) makes every surface lost.
class Display {
 public:
  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Only the game's mode, 640 x 480 with 8-bit palette indices, is offered.
  bool setDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel);

  // A front surface of the display mode's size with one attached back buffer.
  std::unique_ptr<Surface> createFlipChain();
  // An offscreen surface; null for a size of 0 or less or beyond kMaxSurfacePixels.
  std::unique_ptr<Surface> createSurface(std::int32_t width, std::int32_t height);
  // Palettes and clippers live as long as the display.
  DisplayPalette* createPalette(const Palette& entries);
  Clipper* createClipper();

  void loseAllSurfaces();

 private:
  friend class Surface;
  void forget(Surface* surface);
  std::unique_ptr<Surface> makeSurface(std::int32_t width, std::int32_t height);

  bool modeSet_ = false;
  std::vector<Surface*> surfaces_;
  std::vector<std::unique_ptr<DisplayPalette>> palettes_;
  std::vector<std::unique_ptr<Clipper>> clippers_;
};

}  // namespace platform
