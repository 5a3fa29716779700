#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"

namespace platform {
namespace {

constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kTexturePitch = kScreenWidth * static_cast<int>(sizeof(std::uint32_t));
// The note stands this many game pixels above the picture's bottom edge.
constexpr std::int32_t kNoteMargin = 24;

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::create(SDL_Window* window, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, 0);
  }
  if (renderer == nullptr) {
    error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  auto display = std::make_unique<SdlDisplay>(window, renderer);
  if (!display->makeTexture()) {
    error = std::string("cannot make the picture's texture: ") + SDL_GetError();
    return nullptr;
  }
  return display;
}

SdlDisplay::SdlDisplay(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      renderer_(renderer),
      frame_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0xFF000000u) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  updatePacing();
}

SdlDisplay::~SdlDisplay() {
  dropNote();
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  SDL_DestroyRenderer(renderer_);
}

void SdlDisplay::present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) {
  converter_.convert(pixels, pitch, palette, frame_.data());
  if (texture_ != nullptr) {
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), kTexturePitch);
  }
  pacer_.waitForTurn();
  draw();
}

void SdlDisplay::refresh() {
  draw();
}

void SdlDisplay::recover() {
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  // The note's texture went with the renderer's; the note is shown again from its pixels.
  if (noteTexture_ != nullptr) {
    const std::uint32_t left =
        static_cast<std::uint32_t>(std::max(0, wrappedDifference(noteEndsAt_, timeGetTime())));
    NotePicture note = std::move(note_);
    dropNote();
    showNote(std::move(note), left);
  }
  if (makeTexture()) {
    draw();
  }
}

void SdlDisplay::updatePacing() {
  SDL_DisplayMode mode{};
  const int displayIndex = SDL_GetWindowDisplayIndex(window_);
  const int refreshRate = displayIndex >= 0 && SDL_GetDesktopDisplayMode(displayIndex, &mode) == 0
                              ? mode.refresh_rate
                              : 0;
  const std::int32_t cap = frameRateCap(vsync_, refreshRate);
  if (cap != pacer_.frameRate()) {
    pacer_.setFrameRate(cap);
  }
}

void SdlDisplay::showNote(NotePicture note, std::uint32_t durationMs) {
  dropNote();
  if (note.width <= 0 || note.height <= 0 ||
      note.pixels.size() != static_cast<std::size_t>(note.width) * note.height) {
    return;
  }
  noteTexture_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, note.width,
                                   note.height);
  if (noteTexture_ == nullptr) {
    return;
  }
  SDL_SetTextureBlendMode(noteTexture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(noteTexture_, SDL_ScaleModeNearest);
  SDL_UpdateTexture(noteTexture_, nullptr, note.pixels.data(),
                    note.width * static_cast<int>(sizeof(std::uint32_t)));
  note_ = std::move(note);
  noteEndsAt_ = timeGetTime() + durationMs;
  draw();
}

void SdlDisplay::expireNote(std::uint32_t now) {
  if (noteTexture_ != nullptr && wrappedDifference(now, noteEndsAt_) >= 0) {
    dropNote();
    draw();
  }
}

std::optional<std::uint32_t> SdlDisplay::noteEndsIn(std::uint32_t now) const {
  if (noteTexture_ == nullptr) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(std::max(0, wrappedDifference(noteEndsAt_, now)));
}

void SdlDisplay::setScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
}

void SdlDisplay::dropNote() {
  if (noteTexture_ != nullptr) {
    SDL_DestroyTexture(noteTexture_);
    noteTexture_ = nullptr;
  }
  note_ = NotePicture{};
}

void SdlDisplay::drawNote(const PixelRect& picture) {
  // Centred, where the shell put it or near the bottom, in game pixels scaled as the picture is.
  const std::int64_t left = (kScreenWidth - note_.width) / 2;
  const std::int64_t top = note_.top.value_or(kScreenHeight - kNoteMargin - note_.height);
  const SDL_Rect target{
      picture.x + static_cast<int>(left * picture.width / kScreenWidth),
      picture.y + static_cast<int>(top * picture.height / kScreenHeight),
      static_cast<int>(std::int64_t{note_.width} * picture.width / kScreenWidth),
      static_cast<int>(std::int64_t{note_.height} * picture.height / kScreenHeight)};
  SDL_RenderCopy(renderer_, noteTexture_, nullptr, &target);
}

PixelSize SdlDisplay::outputSize() const {
  PixelSize size;
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
    return {};
  }
  return size;
}

PictureMapping SdlDisplay::mapping() const {
  PixelSize window;
  SDL_GetWindowSize(window_, &window.width, &window.height);
  return PictureMapping(window, outputSize(), scaleMode_);
}

bool SdlDisplay::makeTexture() {
  texture_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                               kScreenHeight);
  if (texture_ == nullptr) {
    return false;
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), kTexturePitch);
  return true;
}

void SdlDisplay::draw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) {
    const PixelRect picture = pictureRect(outputSize(), scaleMode_);
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    if (noteTexture_ != nullptr) {
      drawNote(picture);
    }
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
