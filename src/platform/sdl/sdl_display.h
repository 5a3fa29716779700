#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_backend.h"
#include "platform/frame_conversion.h"
#include "platform/frame_pacer.h"
#include "platform/letterbox.h"
#include "platform/shell_hooks.h"

namespace platform {

// Presents the game's frames in the SDL window: each 8-bit frame goes through its palette into a
// 32-bit streaming texture, which is drawn nearest-neighbour into the picture's place with black
// borders around it, in step with the display where it can be and never faster than the game's
// frame rate. A note of the shell's stands over the picture while it lasts, at the picture's
// scale.
class SdlDisplay : public DisplayBackend, public ShellDisplay {
 public:
  // Makes the renderer for the window, with vertical sync when the system offers it; null
  // with a line in error when no renderer can be made.
  static std::unique_ptr<SdlDisplay> create(SDL_Window* window, std::string& error);
  // Takes the renderer over; create is the way to make one.
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) override;

  // Shows the last frame again, after the window was uncovered, resized or switched.
  void refresh();
  // After the renderer reported that it lost its textures: makes the texture again and
  // shows the last frame.
  void recover();
  // Takes the frame cap from the display the window is on now.
  void updatePacing();

  void showNote(NotePicture note, std::uint32_t durationMs) override;
  const std::vector<std::uint32_t>& lastFrame() const override { return frame_; }
  // Takes the note away and shows the picture without it once its time is over.
  void expireNote(std::uint32_t now);
  // Milliseconds until the note's time is over; nothing while no note stands.
  std::optional<std::uint32_t> noteEndsIn(std::uint32_t now) const;
  bool noteShown() const { return noteTexture_ != nullptr; }

  // Counts from the next picture shown.
  void setScaleMode(ScaleMode mode);

  PixelSize outputSize() const;
  PictureMapping mapping() const;
  bool vsync() const { return vsync_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const FramePacer& pacer() const { return pacer_; }

 private:
  bool makeTexture();
  void draw();
  void drawNote(const PixelRect& picture);
  void dropNote();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  bool vsync_ = false;
  ScaleMode scaleMode_ = ScaleMode::Integer;
  SDL_Texture* noteTexture_ = nullptr;
  NotePicture note_;
  std::uint32_t noteEndsAt_ = 0;
  FramePacer pacer_;
  FrameConverter converter_;
  // The last frame in 32-bit colour, kept to fill a texture made again.
  std::vector<std::uint32_t> frame_;
};

}  // namespace platform
