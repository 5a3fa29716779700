/*
 * Keeps 8-bit drawing surfaces in plain memory, with locking, clipped and colour-keyed copies,
 * page flipping and loss of pixels. A Display makes the surfaces and keeps raw pointers to them,
 * while it owns the palettes and clippers; whichever goes first tells the other. Pixels are
 * written through lock or blit, and flip swaps the front's memory with its back buffer's and
 * presents the result. After a loss, lock, blit and flip answer Lost until restore gives the
 * surface memory again. createFlipChain needs an accepted setDisplayMode before it.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// Rows are padded past the width to a multiple of this, so that code mixing up width and
// pitch shows at once.
constexpr std::int32_t kPitchAlignment = 16;

// The Display made last, not owned; its destructor clears this.
Display* activeDisplay = nullptr;
std::function<void(const BlitRequest&)> blitWatcher;

// The handler is not taken back when a Display goes, so a loss reported after that finds null and
// does nothing.
void loseActiveDisplaySurfaces() {
  if (activeDisplay != nullptr) {
    activeDisplay->loseAllSurfaces();
  }
}

// Adds at least one byte of padding even to an exact multiple: width 5 gives 16, 16 gives 32 and
// 640 gives 656.
std::int32_t pitchFor(std::int32_t width) {
  return (width / kPitchAlignment + 1) * kPitchAlignment;
}

// Clipping runs on 64-bit edges, so rectangles far outside any surface cannot overflow.
struct Edges {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;

  explicit Edges(const Rect& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
  bool empty() const { return right <= left || bottom <= top; }
};

// Trims rect to bounds and moves the same edges of partner, a rectangle of equal size.
void clipPair(Edges& rect, Edges& partner, const Rect& bounds) {
  // Each cut is zero or more and is applied to both rectangles, so they stay equal in size. With
  // bounds starting at 0, a rect from -10 to 30 and a partner from 0 to 40 become 0 to 30 and 10
  // to 40. A rect wholly outside ends with crossed edges, which empty() reports.
  const std::int64_t cutLeft = std::max<std::int64_t>(0, bounds.left - rect.left);
  const std::int64_t cutTop = std::max<std::int64_t>(0, bounds.top - rect.top);
  const std::int64_t cutRight = std::max<std::int64_t>(0, rect.right - bounds.right);
  const std::int64_t cutBottom = std::max<std::int64_t>(0, rect.bottom - bounds.bottom);
  rect.left += cutLeft;
  partner.left += cutLeft;
  rect.top += cutTop;
  partner.top += cutTop;
  rect.right -= cutRight;
  partner.right -= cutRight;
  rect.bottom -= cutBottom;
  partner.bottom -= cutBottom;
}

// Rectangles that do not meet give crossed edges rather than a zero rectangle; clipping to such
// bounds leaves nothing to copy.
Rect intersect(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// The two areas must not overlap, as memcpy does not allow it; blit sees to that with its staging
// copy.
void copyRows(std::uint8_t* target, std::int32_t targetPitch, const std::uint8_t* source,
              std::int32_t sourcePitch, std::int32_t width, std::int32_t height) {
  for (std::int32_t row = 0; row < height; ++row) {
    std::memcpy(target + std::ptrdiff_t{row} * targetPitch,
                source + std::ptrdiff_t{row} * sourcePitch, static_cast<std::size_t>(width));
  }
}

// The colour-keyed copy: key pixels of the source leave the target as it was.
void copyKeyedRows(std::uint8_t* target, std::int32_t targetPitch, const std::uint8_t* source,
                   std::int32_t sourcePitch, std::int32_t width, std::int32_t height,
                   std::uint8_t key) {
  for (std::int32_t row = 0; row < height; ++row) {
    std::uint8_t* out = target + std::ptrdiff_t{row} * targetPitch;
    const std::uint8_t* in = source + std::ptrdiff_t{row} * sourcePitch;
    for (std::int32_t column = 0; column < width; ++column) {
      if (in[column] != key) {
        out[column] = in[column];
      }
    }
  }
}

}  // namespace

// One watcher serves all surfaces; an empty function turns it off.
void setBlitWatcher(std::function<void(const BlitRequest&)> watcher) {
  blitWatcher = std::move(watcher);
}

Surface::Surface(Display* display, std::int32_t width, std::int32_t height)
    : display_(display),
      width_(width),
      height_(height),
      pitch_(pitchFor(width)),
      pixels_(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height), 0) {}

// Takes the raw pointer out of the display's list, so a later loss does not reach a dead surface.
Surface::~Surface() {
  if (display_ != nullptr) {
    display_->forget(this);
  }
}

// Called as the display goes. It owns the palettes and clippers, so those pointers would dangle,
// and a null display_ keeps the destructor from calling forget on it.
void Surface::detachFromDisplay() {
  display_ = nullptr;
  palette_ = nullptr;
  clipper_ = nullptr;
}

SurfaceResult Surface::lock(SurfaceLock& access) {
  if (lost_) {
    return SurfaceResult::Lost;
  }
  if (locked_) {
    return SurfaceResult::Busy;
  }
  locked_ = true;
  // Called here and again in unlock, because the holder can write through the pointer at any time
  // in between.
  pixelsChanged();
  access.topRow = pixels_.data();
  access.pitch = pitch_;
  return SurfaceResult::Ok;
}

void Surface::unlock() {
  locked_ = false;
  pixelsChanged();
  if (lost_) {
    // The loss came while the pixels were in use; they go now.
    std::vector<std::uint8_t>().swap(pixels_);
  }
}

// The palette is borrowed and may be null, in which case flip presents with an all-black one.
SurfaceResult Surface::setPalette(DisplayPalette* palette) {
  palette_ = palette;
  return SurfaceResult::Ok;
}

Rect Surface::clipBounds() const {
  return clipper_ != nullptr ? intersect(bounds(), clipper_->clipRect()) : bounds();
}

SurfaceResult Surface::blit(const Rect& destination, Surface* source, const Rect& sourceRect,
                            BlitMode mode) {
  if (source == nullptr) {
    return SurfaceResult::Invalid;
  }
  // The watcher hears of each request with a source before the checks, so it also sees copies that
  // are then refused or clipped away.
  if (blitWatcher) {
    blitWatcher(BlitRequest{this, destination, source, sourceRect, mode});
  }
  if (destination.empty() || sourceRect.empty()) {
    return SurfaceResult::Ok;
  }
  if (destination.width() != sourceRect.width() || destination.height() != sourceRect.height()) {
    return SurfaceResult::Invalid;
  }
  // A lost surface may have no pixel memory at all, so this must come before any pixel address is
  // formed.
  if (lost_ || source->lost_) {
    return SurfaceResult::Lost;
  }
  if (locked_ || source->locked_) {
    return SurfaceResult::Busy;
  }
  Edges to(destination);
  Edges from(sourceRect);
  // The target is clipped first and moves the source with it, then the source is clipped and moves
  // the target. The second step can only shrink the target, so it stays inside its bounds.
  clipPair(to, from, clipBounds());
  clipPair(from, to, source->bounds());
  if (to.empty()) {
    return SurfaceResult::Ok;
  }
  // Both rectangles now lie inside their surfaces.
  const auto width = static_cast<std::int32_t>(to.right - to.left);
  const auto height = static_cast<std::int32_t>(to.bottom - to.top);
  const std::uint8_t* in = source->pixels_.data() + from.top * source->pitch_ + from.left;
  std::int32_t inPitch = source->pitch_;
  std::vector<std::uint8_t> staging;
  if (source == this) {
    // A copy within one surface may overlap; take the source rows aside first.
    staging.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The staging rows are packed with no padding, which is why inPitch becomes the width.
    copyRows(staging.data(), width, in, inPitch, width, height);
    in = staging.data();
    inPitch = width;
  }
  std::uint8_t* out = pixels_.data() + to.top * pitch_ + to.left;
  pixelsChanged();
  const bool keyed = mode == BlitMode::SourceKey && source->colourKey_.has_value();
  if (keyed && source != this) {
    // The source's opaque runs, made once for its pixels, pass over every transparent pixel.
    source->keyedRuns().copy(
        source->pixels_.data(), source->pitch_, static_cast<std::int32_t>(from.left),
        static_cast<std::int32_t>(from.top), static_cast<std::int32_t>(from.right),
        static_cast<std::int32_t>(from.bottom), out, pitch_);
  } else if (keyed) {
    // The opaque runs are laid out for the whole surface, not for the staging rows, so a keyed
    // copy within one surface tests pixel by pixel.
    copyKeyedRows(out, pitch_, in, inPitch, width, height, *source->colourKey_);
  } else {
    copyRows(out, pitch_, in, inPitch, width, height);
  }
  return SurfaceResult::Ok;
}

// Built on first use and kept while runsValid_ holds, so repeated keyed blits of an unchanged
// source do not scan it again.
const OpaqueRuns& Surface::keyedRuns() {
  if (!runsValid_) {
    runs_.build(pixels_.data(), pitch_, width_, height_, colourKey_.value_or(kColourKey));
    runsValid_ = true;
  }
  return runs_;
}

SurfaceResult Surface::flip() {
  if (!backBuffer_) {
    return SurfaceResult::Invalid;
  }
  if (lost_ || backBuffer_->lost_) {
    return SurfaceResult::Lost;
  }
  // Swapping while locked would leave the holder's pointer on memory that now belongs to the other
  // surface.
  if (locked_ || backBuffer_->locked_) {
    return SurfaceResult::Busy;
  }
  // Exchanges the memory without copying pixels, so the back buffer afterwards holds the previous
  // front picture. Both have the same size and pitch, as createFlipChain makes them.
  std::swap(pixels_, backBuffer_->pixels_);
  pixelsChanged();
  backBuffer_->pixelsChanged();
  // Without a backend the swap still counts and the flip answers Ok.
  if (DisplayBackend* backend = displayBackend()) {
    static const Palette kBlack{};
    backend->present(pixels_.data(), pitch_, palette_ != nullptr ? palette_->entries() : kBlack);
  }
  return SurfaceResult::Ok;
}

// Gives back memory but not the old picture: every byte is kRestoredFill, so the caller must draw
// again. A surface that was not lost keeps its pixels.
SurfaceResult Surface::restore() {
  if (lost_) {
    pixelsChanged();
    pixels_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_),
                   kRestoredFill);
    lost_ = false;
  }
  return SurfaceResult::Ok;
}

void Surface::markLost() {
  lost_ = true;
  pixelsChanged();
  // While locked, the memory stays so that the holder's pointer remains valid; unlock frees it.
  if (!locked_) {
    std::vector<std::uint8_t>().swap(pixels_);
  }
}

Display::Display() {
  activeDisplay = this;
  setSurfaceLossHandler(&loseActiveDisplaySurfaces);
}

Display::~Display() {
  for (Surface* surface : surfaces_) {
    surface->detachFromDisplay();
  }
  // A newer Display may have taken over, and its registration must stay.
  if (activeDisplay == this) {
    activeDisplay = nullptr;
  }
}

bool Display::setDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) {
  // A refused mode also clears an earlier acceptance, so createFlipChain then gives null.
  modeSet_ = width == kScreenWidth && height == kScreenHeight && bitsPerPixel == 8;
  return modeSet_;
}

std::unique_ptr<Surface> Display::makeSurface(std::int32_t width, std::int32_t height) {
  std::unique_ptr<Surface> surface(new Surface(this, width, height));
  // The caller owns the surface; the list holds a plain pointer that the surface's destructor
  // removes.
  surfaces_.push_back(surface.get());
  return surface;
}

std::unique_ptr<Surface> Display::createFlipChain() {
  if (!modeSet_) {
    return nullptr;
  }
  std::unique_ptr<Surface> front = makeSurface(kScreenWidth, kScreenHeight);
  // Both halves are in the display's list, so a loss marks the back buffer as well as the front.
  front->backBuffer_ = makeSurface(kScreenWidth, kScreenHeight);
  return front;
}

std::unique_ptr<Surface> Display::createSurface(std::int32_t width, std::int32_t height) {
  // The product is 64-bit because 65536 by 65536 would wrap to 0 in 32 bits and pass the limit.
  if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxSurfacePixels) {
    return nullptr;
  }
  return makeSurface(width, height);
}

// The display keeps ownership. Each palette is allocated on its own, so the pointer returned stays
// valid as the list grows, until the display is destroyed.
DisplayPalette* Display::createPalette(const Palette& entries) {
  palettes_.push_back(std::make_unique<DisplayPalette>(entries));
  return palettes_.back().get();
}

Clipper* Display::createClipper() {
  clippers_.push_back(std::make_unique<Clipper>());
  return clippers_.back().get();
}

void Display::loseAllSurfaces() {
  for (Surface* surface : surfaces_) {
    surface->markLost();
  }
}

void Display::forget(Surface* surface) {
  surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), surface), surfaces_.end());
}

}  // namespace platform
