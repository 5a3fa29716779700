#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/palette_bitmap.h"
#include "graphics/sprite_set.h"
#include "platform/surface.h"
#include "world/game_object.h"

// The display objects, made by createDisplay and released by the shell at shutdown.
extern std::unique_ptr<platform::Display> directDraw;
extern std::unique_ptr<platform::Surface> primarySurface;
// The back buffer belongs to the primary surface's flip chain.
extern platform::Surface* backBuffer;
extern std::unique_ptr<platform::Surface> backdropSurface;
// The palettes belong to the display object.
extern platform::DisplayPalette* primaryPalette;
extern platform::DisplayPalette* backPalette;

// The pictures the surfaces are filled from, kept for the life of the program because the
// surfaces are refilled from them after a loss.
extern PaletteBitmap backgroundImage;
extern PaletteBitmap spriteImage;
extern PaletteBitmap foregroundImage;
extern PaletteBitmap fontImage;

// One sprite set per object kind, filled when the pictures are loaded; empty entries until then.
inline constexpr int kKindSpriteCount = kObjectKindCount;
extern std::array<std::unique_ptr<ClippedSpriteSet>, kKindSpriteCount> kindSprites;
// Drawn over the play screen while the game is paused.
extern std::unique_ptr<ClippedSpriteSet> pauseBanner;

// Sets the 640 x 480 mode of 8-bit palette indices and makes the flip chain, the two palettes,
// the backdrop surface and the clipper of the back buffer.
bool createDisplay();
// An all-black palette attached to the surface; null on failure.
platform::DisplayPalette* createBlankPalette(platform::Surface* surface);
// Loads every picture, the font and the whole sprite catalogue.
bool loadPictures();
// Fills every frame of a catalogue set from its picture, stopping at the first that fails; either
// foreground half fills both halves. False for a set that is not in the catalogue.
bool loadSetFrames(const ClippedSpriteSet* set);
// Restores every surface after a loss and fills it again.
bool restoreSurfaces();
// The screens' step in that restore, after the foreground and before the font: the menu panel's
// frames. The screens register it, so that the display knows nothing of menus; none until then.
using PanelRestoreHook = bool (*)();
void setPanelRestoreHook(PanelRestoreHook hook);
// Shows the back buffer; a loss found by the flip restores every surface instead, and sets
// restoredByFlip.
bool flipScreen();
// A flip found the display memory lost and restored it: the buffers hold no picture until the
// screen is shown again, which the next tick of the screen flow does.
extern bool restoredByFlip;
// Shows a full-screen picture with its own colours, leaving it in both buffers of the chain.
void showPicture(std::string_view fileName);
