#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display_backend.h"
#include "platform/frame_conversion.h"
#include "platform/frame_pacer.h"
#include "platform/letterbox.h"
#include "platform/sdl/renderer_kind.h"
#include "platform/sdl/renderer_probe.h"
#include "platform/sdl/surface_presenter.h"
#include "platform/shell_hooks.h"

namespace platform {

// How frames reach the window: through a renderer's streaming texture (a GPU draws it), or
// converted by the processor straight into the window's own surface (no GPU to draw it).
enum class Presentation : std::int32_t { Texture, Surface };

// What the machine has decides, unless a path is asked for.
enum class PresentationChoice : std::int32_t { ByMachine, Texture, Surface };

// The environment variable that asks for a path: "texture" or "surface"; anything else, or
// nothing, leaves it to the machine.
inline constexpr const char* kPresentationVariable = "ZANDOR_PRESENTATION";
PresentationChoice presentationAsked();

// Presents the game's frames in the SDL window, nearest-neighbour into the picture's place with
// black borders around it, in step with the display where it can be and never faster than the
// game's frame rate. A note of the shell's stands over the picture while it lasts, at the
// picture's scale. Where a hardware renderer draws, each 8-bit frame goes through its palette
// into a 32-bit streaming texture; where the only renderer there is draws in software (none is
// accelerated, or OpenGL is a software rasteriser), the frame goes through its palette straight
// into the window's surface, scaled in the same pass. A renderer named in SDL_RENDER_DRIVER
// is used as it is.
class SdlDisplay : public DisplayBackend, public ShellDisplay {
 public:
  // Makes the presentation for the window, with vertical sync when a renderer offers it; null
  // with a line in error when none can be made.
  static std::unique_ptr<SdlDisplay> create(SDL_Window* window, std::string& error);
  // What the renderer draws with, where it is known without making one here (a path asked for
  // still stands); unknown, a renderer is made to see.
  static std::unique_ptr<SdlDisplay> create(SDL_Window* window, PresentationChoice choice,
                                            std::optional<RendererKind> known, std::string& error);
  // Takes the renderer over (texture path); create is the way to make one.
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer);
  // Draws into the window's surface.
  SdlDisplay(SDL_Window* window, std::unique_ptr<SurfacePresenter> presenter);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) override;

  // Shows the last frame again, borders and all, after the window was uncovered, resized or
  // switched.
  void refresh();
  // After the renderer reported that it lost its textures: makes the texture again and
  // shows the last frame.
  void recover();
  // Takes the frame cap from the display the window is on now.
  void updatePacing();

  void showNote(NotePicture note, std::uint32_t durationMs) override;
  const std::vector<std::uint32_t>& lastFrame() const override;
  // Takes the note away and shows the picture without it once its time is over.
  void expireNote(std::uint32_t now);
  // Milliseconds until the note's time is over; nothing while no note stands.
  std::optional<std::uint32_t> noteEndsIn(std::uint32_t now) const;
  bool noteShown() const { return !note_.pixels.empty(); }

  // Counts from the next picture shown.
  void setScaleMode(ScaleMode mode);

  PixelSize outputSize() const;
  PictureMapping mapping() const;
  Presentation presentation() const {
    return renderer_ != nullptr ? Presentation::Texture : Presentation::Surface;
  }
  bool vsync() const { return vsync_; }
  // Null on the surface path.
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* nativeWindow() const { return window_; }
  const FramePacer& pacer() const { return pacer_; }

 private:
  bool makeTexture();
  // The texture to scale into the picture's place: filling, the frame at the largest whole
  // multiple that fits (crisp), which is then scaled smoothly the rest of the way; else the
  // frame's own texture, nearest neighbour.
  SDL_Texture* textureToShow(const PixelRect& picture);
  void dropSharpTexture();
  void waitForInputBetweenFrames();
  void draw(bool everything);
  void drawNote(const PixelRect& picture);
  void dropNote();

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<SurfacePresenter> surface_;
  bool vsync_ = false;
  ScaleMode scaleMode_ = ScaleMode::Integer;
  SDL_Texture* noteTexture_ = nullptr;
  // The whole-multiple frame of the sharp fill, a render target; null until a fill needs it.
  SDL_Texture* sharpTexture_ = nullptr;
  PixelSize sharpSize_;
  NotePicture note_;
  std::uint32_t noteEndsAt_ = 0;
  FramePacer pacer_;
  FrameConverter converter_;
  // The last frame in 32-bit colour: on the texture path the texture's pixels, kept to fill a
  // texture made again; on the surface path made from the kept frame when asked for.
  mutable std::vector<std::uint32_t> frame_;
  mutable bool frameStale_ = false;
};

}  // namespace platform
