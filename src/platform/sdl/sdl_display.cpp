#include "platform/sdl/sdl_display.h"

namespace platform {
namespace {

constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kTexturePitch = kScreenWidth * static_cast<int>(sizeof(std::uint32_t));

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
  return PictureMapping(window, outputSize());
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
    const PixelRect picture = pictureRect(outputSize());
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
