/*
 * Puts the game's palette pictures into a window along one of two paths: through an SDL renderer
 * and its textures, or through a SurfacePresenter that draws the window's own pixels. create picks
 * the path and falls back to the other; from then on a set surface_ marks the second path and the
 * drawing methods branch on it. present takes a new picture and waits for the pacer's turn before
 * showing it, while notes, refresh and recover redraw the last picture without that wait. On the
 * texture path frame_ holds that picture in 32-bit colour, so a lost texture can be filled again.
 */
#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/clock.h"
#include "platform/program_name.h"
#include "platform/sdl/wayland_pixels.h"

namespace platform {
namespace {

constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kTexturePitch = kScreenWidth * static_cast<int>(sizeof(std::uint32_t));

// With vertical sync where the renderer offers it.
SDL_Renderer* makeRenderer(SDL_Window* window, Uint32 flags) {
  // A renderer refused with vertical sync is tried again without it; the SdlDisplay constructor
  // reads from the renderer's flags which of the two it got.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_PRESENTVSYNC);
  return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, flags);
}

// A hint that is set but empty counts as no choice.
bool rendererNamedByUser() {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return named != nullptr && *named != '\0';
}

// Takes over the renderer. The constructor cannot return a failure, so it destroys the renderer
// and leaves it null when the texture cannot be made; that null is what is tested here.
std::unique_ptr<SdlDisplay> textureDisplay(SDL_Window* window, SDL_Renderer* renderer,
                                           std::string& error) {
  auto display = std::make_unique<SdlDisplay>(window, renderer);
  if (display->renderer() == nullptr) {
    error = std::string("cannot make the picture's texture: ") + SDL_GetError();
    return nullptr;
  }
  return display;
}

std::unique_ptr<SdlDisplay> surfaceDisplay(SDL_Window* window, std::string& error) {
  // On Wayland SDL has no window surface but one drawn through OpenGL: the compositor's own
  // buffers instead.
  if (auto buffers = waylandBuffers(window)) {
    auto presenter = std::make_unique<SurfacePresenter>(std::move(buffers));
    if (presenter->ready(error)) {
      return std::make_unique<SdlDisplay>(window, std::move(presenter));
    }
  }
  // Without this SDL would draw the window's surface through OpenGL, on the processor again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  auto presenter = std::make_unique<SurfacePresenter>(window);
  if (!presenter->ready(error)) {
    return nullptr;
  }
  return std::make_unique<SdlDisplay>(window, std::move(presenter));
}

// With no flags SDL may pick any renderer, a software one included, so this also serves as the
// last resort.
std::unique_ptr<SdlDisplay> rendererDisplay(SDL_Window* window, std::string& error) {
  SDL_Renderer* renderer = makeRenderer(window, 0);
  if (renderer == nullptr) {
    error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  return textureDisplay(window, renderer, error);
}

// Makes a renderer to see what draws: a hardware one presents; else the window's own pixels,
// else the renderer there is after all.
std::unique_ptr<SdlDisplay> displayByLooking(SDL_Window* window, std::string& error) {
  SDL_Renderer* renderer = makeRenderer(window, SDL_RENDERER_ACCELERATED);
  if (renderer != nullptr && !drawsInSoftware(renderer)) {
    return textureDisplay(window, renderer, error);
  }
  // The software renderer has to go before the surface path is tried, since SDL does not let a
  // window have both a renderer and a window surface.
  if (renderer != nullptr) {
    SDL_DestroyRenderer(renderer);
  }
  if (auto display = surfaceDisplay(window, error)) {
    return display;
  }
  return rendererDisplay(window, error);
}

}  // namespace

// The comparison is exact: an unset variable, an empty one or any other spelling leaves the choice
// to the machine.
PresentationChoice presentationAsked() {
  const char* asked = std::getenv(kPresentationVariable);
  const std::string_view value = asked != nullptr ? asked : "";
  if (value == "texture") {
    return PresentationChoice::Texture;
  }
  if (value == "surface") {
    return PresentationChoice::Surface;
  }
  return PresentationChoice::ByMachine;
}

std::unique_ptr<SdlDisplay> SdlDisplay::create(SDL_Window* window, std::string& error) {
  return create(window, presentationAsked(), std::nullopt, error);
}

// The first source with an opinion decides: the caller's choice, then a render driver named by the
// user, then the known kind, then a look at a real renderer. A known kind of None goes the way of
// Software: the surface is tried first, a renderer second.
std::unique_ptr<SdlDisplay> SdlDisplay::create(SDL_Window* window, PresentationChoice choice,
                                               std::optional<RendererKind> known,
                                               std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Taken before choice is changed below, so that the notice about a fallback appears only for a
  // presentation the caller asked for, not for one derived from the hint or the known kind.
  const bool asked = choice != PresentationChoice::ByMachine;
  if (!asked && rendererNamedByUser()) {
    choice = PresentationChoice::Texture;
  }
  if (choice == PresentationChoice::ByMachine && known) {
    // Told without a renderer of this process's own: a GPU-less machine never loads GL here.
    choice = *known == RendererKind::Hardware ? PresentationChoice::Texture
                                              : PresentationChoice::Surface;
  }
  if (choice == PresentationChoice::ByMachine) {
    return displayByLooking(window, error);
  }
  const bool surface = choice == PresentationChoice::Surface;
  // Each attempt has its own text, so that error is written only when both fail and then gives
  // both reasons, the preferred path's first.
  std::string first;
  if (auto display = surface ? surfaceDisplay(window, first) : rendererDisplay(window, first)) {
    return display;
  }
  std::string second;
  auto display = surface ? rendererDisplay(window, second) : surfaceDisplay(window, second);
  if (!display) {
    error = first + "; " + second;
  } else if (asked) {
    printNotice(std::string(kPresentationVariable) + "=" + (surface ? "surface" : "texture") +
                " cannot work here (" + first + "): drawing through " +
                (surface ? "a renderer's texture" : "the window's own pixels") + " instead");
  }
  return display;
}

SdlDisplay::SdlDisplay(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      renderer_(renderer),
      frame_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0xFF000000u) {
  // The flags tell what the renderer really does, not what was requested; updatePacing below needs
  // vsync_ to be settled.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  if (!makeTexture()) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  waitForInputBetweenFrames();
  updatePacing();
}

SdlDisplay::SdlDisplay(SDL_Window* window, std::unique_ptr<SurfacePresenter> presenter)
    : window_(window),
      surface_(std::move(presenter)),
      frame_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0xFF000000u) {
  waitForInputBetweenFrames();
  updatePacing();
}

void SdlDisplay::waitForInputBetweenFrames() {
  // The wait leaves the events where they are, for the window to read: a key that arrives lets
  // the frame go at once, and the game handles it (the laser starts) without a frame's delay.
  // The close request that SIGTERM becomes ends it too.
  pacer_.setWait([](std::uint32_t ms) {
    // SDL's wait runs on real time whatever the fake clock says, so a faked clock is waited on
    // through sleep.
    if (clockIsFake()) {
      sleep(ms);
    } else {
      SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    }
  });
}

// Textures go before their renderer: destroying a renderer frees its textures too, and the
// pointers kept here would then be stale.
SdlDisplay::~SdlDisplay() {
  dropNote();
  dropSharpTexture();
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
}

// On both paths the costly work comes before the wait, so that little is left to do when the turn
// comes. The surface path skips the conversion into frame_ and only marks it stale; lastFrame
// catches up on demand.
void SdlDisplay::present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) {
  if (surface_) {
    surface_->take(pixels, pitch, palette);
    frameStale_ = true;
    surface_->draw(note_, scaleMode_, false);
    pacer_.waitForTurn();
    surface_->show();
    return;
  }
  converter_.convert(pixels, pitch, palette, frame_.data());
  if (texture_ != nullptr) {
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), kTexturePitch);
  }
  pacer_.waitForTurn();
  draw(false);
}

// The reference is to frame_ itself, so its contents change with later pictures; a caller that
// needs to keep one must copy it.
const std::vector<std::uint32_t>& SdlDisplay::lastFrame() const {
  if (frameStale_ && surface_) {
    surface_->keptFrame(frame_);
    frameStale_ = false;
  }
  return frame_;
}

void SdlDisplay::refresh() {
  draw(true);
}

void SdlDisplay::recover() {
  if (renderer_ == nullptr) {
    // Nothing of the surface path lives in a renderer; the window's surface is fetched anew.
    draw(true);
    return;
  }
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  dropSharpTexture();
  // The note's texture went with the renderer's; the note is shown again from its pixels.
  if (noteTexture_ != nullptr) {
    // The time left is worked out before the note is dropped and shown anew, so recovery does not
    // lengthen it: a note ending at 5000 and recovered at 4200 gets 800 ms more, an overdue one 0.
    const std::uint32_t left =
        static_cast<std::uint32_t>(std::max(0, wrappedDifference(noteEndsAt_, deviceTime())));
    // Moved out first, because dropNote empties note_ and the pixels would be lost with it.
    NotePicture note = std::move(note_);
    dropNote();
    showNote(std::move(note), left);
  }
  // makeTexture fills the new texture from frame_, so the last picture returns without the game
  // drawing again.
  if (makeTexture()) {
    draw(true);
  }
}

// An unknown display or mode counts as a refresh rate of 0. The pacer is touched only when the cap
// changes, so repeated calls cost it nothing.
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

// Replaces any note already shown. A picture whose pixel count does not match its size is refused,
// 100 by 20 needing exactly 2000, and the old note is gone even then.
void SdlDisplay::showNote(NotePicture note, std::uint32_t durationMs) {
  dropNote();
  if (note.width <= 0 || note.height <= 0 ||
      note.pixels.size() != static_cast<std::size_t>(note.width) * note.height) {
    return;
  }
  if (renderer_ != nullptr) {
    noteTexture_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC,
                                     note.width, note.height);
    if (noteTexture_ == nullptr) {
      return;
    }
    SDL_SetTextureBlendMode(noteTexture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(noteTexture_, SDL_ScaleModeNearest);
    SDL_UpdateTexture(noteTexture_, nullptr, note.pixels.data(),
                      note.width * static_cast<int>(sizeof(std::uint32_t)));
  }
  note_ = std::move(note);
  // The sum may wrap round 32 bits: 1000 ms from 0xFFFFFF00 ends at 744. Hence end times are
  // compared by wrappedDifference, never with a plain less-than.
  noteEndsAt_ = deviceTime() + durationMs;
  draw(false);
}

void SdlDisplay::expireNote(std::uint32_t now) {
  if (noteShown() && wrappedDifference(now, noteEndsAt_) >= 0) {
    dropNote();
    draw(false);
  }
}

// An overdue note that expireNote has not yet removed gives 0, not nothing.
std::optional<std::uint32_t> SdlDisplay::noteEndsIn(std::uint32_t now) const {
  if (!noteShown()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(std::max(0, wrappedDifference(noteEndsAt_, now)));
}

// Only stores the mode; it shows with the next draw.
void SdlDisplay::setScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
}

// Does not redraw: the note stays on the screen until the caller draws.
void SdlDisplay::dropNote() {
  if (noteTexture_ != nullptr) {
    SDL_DestroyTexture(noteTexture_);
    noteTexture_ = nullptr;
  }
  note_ = NotePicture{};
}

void SdlDisplay::drawNote(const PixelRect& picture) {
  const PixelRect place = notePlace(picture, note_.width, note_.height, note_.top);
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  SDL_RenderCopy(renderer_, noteTexture_, nullptr, &target);
}

PixelSize SdlDisplay::outputSize() const {
  if (surface_) {
    return surface_->outputSize();
  }
  PixelSize size;
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
    return {};
  }
  return size;
}

// The window's size and the output's differ on a high-density display, say 800 by 600 against 1600
// by 1200 pixels, so the mapping needs both. It is made afresh on each call and so follows
// resizing.
PictureMapping SdlDisplay::mapping() const {
  PixelSize window;
  SDL_GetWindowSize(window_, &window.width, &window.height);
  return PictureMapping(window, outputSize(), scaleMode_);
}

void SdlDisplay::dropSharpTexture() {
  if (sharpTexture_ != nullptr) {
    SDL_DestroyTexture(sharpTexture_);
    sharpTexture_ = nullptr;
  }
  sharpSize_ = {};
}

// For a Fill picture that is no whole multiple of the game's size, enlarges in two steps: sharply
// to the largest whole multiple that fits, then smoothly to the end. At 2.5 times the size,
// multiple is 2 and the linear step stretches by 1.25, which keeps pixels even with only slightly
// soft edges. Where a step is not possible the plain texture is returned.
SDL_Texture* SdlDisplay::textureToShow(const PixelRect& picture) {
  const std::int32_t multiple =
      std::min(picture.width / kScreenWidth, picture.height / kScreenHeight);
  if (scaleMode_ != ScaleMode::Fill || multiple < 1 ||
      (picture.width == kScreenWidth * multiple && picture.height == kScreenHeight * multiple)) {
    return texture_;
  }
  const PixelSize size{kScreenWidth * multiple, kScreenHeight * multiple};
  if (sharpTexture_ == nullptr || sharpSize_.width != size.width ||
      sharpSize_.height != size.height) {
    dropSharpTexture();
    if (SDL_RenderTargetSupported(renderer_) != SDL_TRUE) {
      return texture_;
    }
    sharpTexture_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET,
                                      size.width, size.height);
    if (sharpTexture_ == nullptr) {
      return texture_;
    }
    SDL_SetTextureScaleMode(sharpTexture_, SDL_ScaleModeLinear);
    sharpSize_ = size;
  }
  if (SDL_SetRenderTarget(renderer_, sharpTexture_) != 0) {
    return texture_;
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  // Back to the window before returning, or the caller's copy would land in the texture instead.
  SDL_SetRenderTarget(renderer_, nullptr);
  return sharpTexture_;
}

// Expects texture_ to be null, as an earlier texture would be overwritten without being destroyed.
// The frame is uploaded at once, so a new texture never shows undefined pixels.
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

// The flag matters to the surface path alone; a renderer's back buffer is not kept after
// presenting, so that path clears and draws the whole window each time. The clear also makes the
// black bars round the picture.
void SdlDisplay::draw(bool everything) {
  if (surface_) {
    surface_->draw(note_, scaleMode_, everything);
    surface_->show();
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) {
    const PixelRect picture = pictureRect(outputSize(), scaleMode_);
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_RenderCopy(renderer_, textureToShow(picture), nullptr, &target);
    if (noteTexture_ != nullptr) {
      drawNote(picture);
    }
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
