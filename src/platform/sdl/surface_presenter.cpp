/*
 * Turns a kept 8-bit frame into 32-bit pixels for the window, with an optional note blended over
 * it. take copies the frame and its palette, draw scales and colours that copy into the surface
 * that WindowPixels lends, and show hands over the area touched. Where the lent surface is not
 * 32-bit, draw works in a staging surface and lets SDL convert it. Draws between two calls of show
 * add up their changed areas, so show belongs after draw. Since the frame is kept, draw can run
 * again without a new take.
 */
#include "platform/sdl/surface_presenter.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace platform {
namespace {

// The note stands this many game pixels above the picture's bottom edge.
constexpr std::uint32_t kOpaque = 255;

// Packs and unpacks colours in the layout of a surface's pixels.
class Packing {
 public:
  explicit Packing(const SDL_PixelFormat& format) : format_(format) {}

  // Channels must be 0 to 255, as a larger value would spill into its neighbour. Loss is the
  // number of low bits the format drops, shift is where the channel sits. In ARGB8888, 0x12, 0x34
  // and 0x56 become 0xFF123456, the alpha mask making the pixel opaque.
  std::uint32_t pack(std::uint32_t red, std::uint32_t green, std::uint32_t blue) const {
    return (red >> format_.Rloss) << format_.Rshift | (green >> format_.Gloss) << format_.Gshift |
           (blue >> format_.Bloss) << format_.Bshift | format_.Amask;
  }
  // Undoes pack for one channel. Eight-bit channels come back exact; a narrower one comes back
  // with its low bits zero, so 255 kept in 5 bits returns as 248.
  std::uint32_t red(std::uint32_t pixel) const {
    return ((pixel & format_.Rmask) >> format_.Rshift) << format_.Rloss;
  }
  std::uint32_t green(std::uint32_t pixel) const {
    return ((pixel & format_.Gmask) >> format_.Gshift) << format_.Gloss;
  }
  std::uint32_t blue(std::uint32_t pixel) const {
    return ((pixel & format_.Bmask) >> format_.Bshift) << format_.Bloss;
  }

 private:
  // Borrowed: the surface that owns the format must outlive this object.
  const SDL_PixelFormat& format_;
};

ColourTable coloursIn(const Packing& packing, const Palette& palette) {
  ColourTable colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = packing.pack(palette[i].red, palette[i].green, palette[i].blue);
  }
  return colours;
}

// Adding half the divisor rounds to nearest: 10 over 0 at alpha 245 is 2450 + 127 = 2577, which
// gives 10 where plain division would give 9. Inputs up to 255 cannot give more than 255.
std::uint32_t blendChannel(std::uint32_t over, std::uint32_t under, std::uint32_t alpha) {
  return (over * alpha + under * (kOpaque - alpha) + kOpaque / 2) / kOpaque;
}

// The pitch counts bytes and x counts pixels, so the row step is taken on a byte pointer before
// the cast to 32-bit pixels.
std::uint32_t* pixelAt(PixelRows rows, std::int32_t x, std::int32_t y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(static_cast<void*>(rows.top)) +
                                          std::ptrdiff_t{y} * rows.pitch) +
         x;
}

SDL_Rect toSdl(const PixelRect& rect) {
  return SDL_Rect{rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

// Lays the note out in game pixels, then scales. In a picture at x 10 and twice the game's size, a
// note at game column 30 and 100 wide lands at 10 + 60 = 70 and is 200 wide. A note wider than the
// screen gets a negative left, which drawNote clips. The products are 64-bit so that they cannot
// overflow before the division.
PixelRect notePlace(const PixelRect& picture, std::int32_t noteWidth, std::int32_t noteHeight,
                    std::optional<std::int32_t> noteTop) {
  const std::int64_t left = (kScreenWidth - noteWidth) / 2;
  const std::int64_t top = noteTop.value_or(kScreenHeight - kNoteMargin - noteHeight);
  return PixelRect{
      picture.x + static_cast<std::int32_t>(left * picture.width / kScreenWidth),
      picture.y + static_cast<std::int32_t>(top * picture.height / kScreenHeight),
      static_cast<std::int32_t>(std::int64_t{noteWidth} * picture.width / kScreenWidth),
      static_cast<std::int32_t>(std::int64_t{noteHeight} * picture.height / kScreenHeight)};
}

namespace {

// SDL makes the surface again after a size change; the old one is lost.
class SdlWindowSurface : public WindowPixels {
 public:
  explicit SdlWindowSurface(SDL_Window* window) : window_(window) {}

  bool ready(std::string& error) override {
    if (SDL_GetWindowSurface(window_) == nullptr) {
      const char* reason = SDL_GetError();
      error = std::string("cannot draw into the window: ") +
              (reason != nullptr && *reason != '\0' ? reason : "SDL gives no window surface");
      return false;
    }
    return true;
  }

  SDL_Surface* pixelsToDraw(bool& isNew) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
      return nullptr;
    }
    // The size is compared as well as the address, because a new surface may be allocated where
    // the old one stood.
    isNew = surface != surface_ || surface->w != size_.width || surface->h != size_.height;
    surface_ = surface;
    size_ = {surface->w, surface->h};
    return surface;
  }

  void show(const SDL_Rect& changed, bool everything) override {
    if (everything) {
      SDL_UpdateWindowSurface(window_);
    } else if (changed.w > 0 && changed.h > 0) {
      SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }
  }

  // This leaves surface_ alone, so the next pixelsToDraw still compares with the surface last
  // drawn into.
  PixelSize size() const override {
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    return surface != nullptr ? PixelSize{surface->w, surface->h} : PixelSize{};
  }

 private:
  // Borrowed; the window is not destroyed here.
  SDL_Window* window_;
  // The surface last drawn into, to tell a new one.
  SDL_Surface* surface_ = nullptr;
  PixelSize size_;
};

}  // namespace

std::unique_ptr<WindowPixels> sdlWindowSurface(SDL_Window* window) {
  return std::make_unique<SdlWindowSurface>(window);
}

SurfacePresenter::SurfacePresenter(SDL_Window* window)
    : SurfacePresenter(sdlWindowSurface(window)) {}

SurfacePresenter::SurfacePresenter(std::unique_ptr<WindowPixels> pixels)
    : pixels_(std::move(pixels)),
      indices_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0) {}

// Frees the staging surface alone; the surfaces lent by pixels_ are not this class's to free.
SurfacePresenter::~SurfacePresenter() {
  if (staging_ != nullptr) {
    SDL_FreeSurface(staging_);
  }
}

bool SurfacePresenter::ready(std::string& error) {
  return pixels_->ready(error);
}

// Copies row by row, as the source pitch may be wider than the frame while indices_ has no
// padding. The caller's buffer is not needed afterwards.
void SurfacePresenter::take(const std::uint8_t* pixels, std::int32_t pitch,
                            const Palette& palette) {
  for (std::int32_t y = 0; y < kScreenHeight; ++y) {
    std::memcpy(indices_.data() + std::ptrdiff_t{y} * kScreenWidth,
                pixels + std::ptrdiff_t{y} * pitch, kScreenWidth);
  }
  palette_ = palette;
}

// Any 32-bit surface is drawn into directly, whatever its channel order, since Packing reads the
// format. Otherwise the staging surface is exactly as large as the picture. Null means SDL could
// not make it; the next draw tries again.
SDL_Surface* SurfacePresenter::stagingFor(SDL_Surface* surface, const PixelRect& picture) {
  if (surface->format->BytesPerPixel == sizeof(std::uint32_t)) {
    return surface;
  }
  if (staging_ == nullptr || staging_->w != picture.width || staging_->h != picture.height) {
    if (staging_ != nullptr) {
      SDL_FreeSurface(staging_);
    }
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
  }
  return staging_;
}

void SurfacePresenter::draw(const NotePicture& note, ScaleMode mode, bool everything) {
  bool isNew = false;
  SDL_Surface* surface = pixels_->pixelsToDraw(isNew);
  if (surface == nullptr) {
    return;
  }
  const PixelRect picture = pictureRect({surface->w, surface->h}, mode);
  if (picture.width <= 0 || picture.height <= 0) {
    return;
  }
  // A picture that moved or changed its size (the scale mode changed) leaves its old place on
  // the borders.
  everything = everything || isNew || picture.x != picture_.x || picture.y != picture_.y ||
               picture.width != picture_.width || picture.height != picture_.height;
  picture_ = picture;
  // This blackens the picture's area too, so it has to come before the picture is drawn.
  if (everything) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  SDL_Surface* target = stagingFor(surface, picture);
  if (target == nullptr || (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)) {
    return;
  }
  // The picture's top left corner in the target: the surface itself, or the staging picture.
  const PixelPoint corner = target == surface ? PixelPoint{picture.x, picture.y} : PixelPoint{};
  const PixelRows rows{
      pixelAt(PixelRows{static_cast<std::uint32_t*>(target->pixels), target->pitch}, corner.x,
              corner.y),
      target->pitch};
  drawPicture(target, rows, picture);
  if (!note.pixels.empty()) {
    drawNote(target, rows, picture, note);
  }
  // The lock must end before the blit, because SDL refuses to blit a locked surface.
  if (SDL_MUSTLOCK(target)) {
    SDL_UnlockSurface(target);
  }
  SDL_Rect place = toSdl(picture);
  if (target != surface) {
    SDL_BlitSurface(target, nullptr, surface, &place);
    // SDL_BlitSurface writes the clipped rectangle back into place, so it is set again.
    place = toSdl(picture);
  }
  everythingChanged_ = everythingChanged_ || everything;
  // An empty changed_ means nothing is waiting for show, so this picture's rectangle stands alone
  // instead of being joined to one.
  if (changed_.w > 0 && changed_.h > 0) {
    SDL_UnionRect(&changed_, &place, &changed_);
  } else {
    changed_ = place;
  }
}

void SurfacePresenter::drawPicture(SDL_Surface* target, PixelRows rows, const PixelRect& picture) {
  const ColourTable colours = coloursIn(Packing(*target->format), palette_);
  // Whole multiples in both directions take the scaled path. A picture 2.5 times the game's width
  // gives scale 2 but fails the width test and goes through the map, as does one smaller than the
  // game screen, where scale is 0.
  const std::int32_t scale = picture.width / kScreenWidth;
  if (scale >= 1 && picture.width == kScreenWidth * scale &&
      picture.height == kScreenHeight * scale) {
    converter_.convertScaled(indices_.data(), kScreenWidth, colours, rows, scale);
    return;
  }
  const PixelSize size{picture.width, picture.height};
  if (map_.size().width != size.width || map_.size().height != size.height) {
    map_ = NearestMap(size);
  }
  converter_.convertMapped(indices_.data(), kScreenWidth, colours, rows, map_);
}

void SurfacePresenter::drawNote(SDL_Surface* target, PixelRows rows, const PixelRect& picture,
                                const NotePicture& note) {
  // The pixel count must match the stated size, or the row arithmetic below would read outside the
  // vector.
  if (note.width <= 0 || note.height <= 0 ||
      note.pixels.size() != static_cast<std::size_t>(note.width) * note.height) {
    return;
  }
  const Packing packing(*target->format);
  const PixelRect place =
      notePlace({0, 0, picture.width, picture.height}, note.width, note.height, note.top);
  // Clips to the picture, whose corner is 0, 0 in rows. Source positions still count from place,
  // so with place.x at -4 the first column drawn is the note's fifth scaled column, not its first.
  const std::int32_t left = std::max(0, place.x);
  const std::int32_t right = std::min(picture.width, place.x + place.width);
  const std::int32_t top = std::max(0, place.y);
  const std::int32_t bottom = std::min(picture.height, place.y + place.height);
  for (std::int32_t y = top; y < bottom; ++y) {
    const std::uint32_t* noteRow =
        note.pixels.data() +
        std::ptrdiff_t{nearestSource(y - place.y, place.height, note.height)} * note.width;
    std::uint32_t* to = pixelAt(rows, 0, y);
    for (std::int32_t x = left; x < right; ++x) {
      const std::uint32_t over = noteRow[nearestSource(x - place.x, place.width, note.width)];
      const std::uint32_t alpha = over >> 24;
      if (alpha == 0) {
        continue;
      }
      // Blends with the picture just drawn. As drawPicture rewrites the whole picture first, a
      // translucent note does not build up over repeated draws.
      const std::uint32_t under = to[x];
      to[x] = packing.pack(blendChannel((over >> 16) & 0xFF, packing.red(under), alpha),
                           blendChannel((over >> 8) & 0xFF, packing.green(under), alpha),
                           blendChannel(over & 0xFF, packing.blue(under), alpha));
    }
  }
}

// Clears the record after handing it over, so the next show covers only what is drawn from here
// on.
void SurfacePresenter::show() {
  pixels_->show(changed_, everythingChanged_);
  everythingChanged_ = false;
  changed_ = SDL_Rect{};
}

PixelSize SurfacePresenter::outputSize() const {
  return pixels_->size();
}

// Converts the kept indices rather than reading the window back, so neither scaling nor the note
// is in the result. The resize must come first, as convert writes through the raw pointer.
void SurfacePresenter::keptFrame(std::vector<std::uint32_t>& out) {
  out.resize(indices_.size());
  converter_.convert(indices_.data(), kScreenWidth, palette_, out.data());
}

}  // namespace platform
