#pragma once

#include <cstdint>
#include <string>

#include "platform/headless/headless_display.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/game_pictures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wave_builder.h"

namespace testsupport {

// "buttons.bmp": the up picture is filled with kButtonUp, the pressed one below it with
// kButtonPressed, each with a transparent top-left pixel.
inline constexpr std::uint8_t kButtonUp = 90;
inline constexpr std::uint8_t kButtonPressed = 91;
// What the tests paint the screen with before a panel draws.
inline constexpr std::uint8_t kScreenFill = 7;

inline void writeButtonPicture(const TempDir& dir) {
  dir.write("buttons.bmp", encodeBmp(makePicture(29, 82, [](std::int32_t x, std::int32_t y) {
              if (x == 0 && (y == 0 || y == 41)) {
                return kTransparent;
              }
              return y < 41 ? kButtonUp : kButtonPressed;
            })));
}

// A full-screen picture whose every pixel is index; its colour 1 tells the pictures apart.
inline void writeScreenPicture(const TempDir& dir, const std::string& name, std::uint8_t index) {
  dir.write(name, encodeBmp(makePicture(
                      640, 480, [index](std::int32_t, std::int32_t) { return index; },
                      [index](int i) {
                        return Rgb{index, static_cast<std::uint8_t>(i), 0};
                      })));
}

// Each screen picture of the flow, filled with an index of its own.
struct ScreenPictureIndex {
  const char* name;
  std::uint8_t index;
};
inline constexpr ScreenPictureIndex kScreenPictures[] = {
    {"TolvaneLogo.bmp", 10}, {"ZandorLogo.bmp", 11}, {"Credits.bmp", 12}, {"Start.bmp", 13},
    {"Setup.bmp", 14},       {"LevelCom.bmp", 15},   {"Help000.bmp", 20}, {"Help001.bmp", 21},
    {"Help002.bmp", 22},     {"Help003.bmp", 23},    {"Help004.bmp", 24}, {"BestScores.bmp", 25},
    {"NameEntry.bmp", 26},   {"Ending.bmp", 27},
};

inline void writeScreenPictures(const TempDir& dir) {
  for (const ScreenPictureIndex& picture : kScreenPictures) {
    writeScreenPicture(dir, picture.name, picture.index);
  }
}

// The laser sound: a short zap, every sample away from silence.
inline std::string laserSamples() {
  std::string samples(120, '\0');
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<char>(i % 2 == 0 ? 240 : 16);
  }
  return samples;
}

// Every file the game reads, as the game's own data folder holds them.
inline void writeGameFiles(const TempDir& dir) {
  writeGamePictures(dir);
  writeScreenPictures(dir);
  writeButtonPicture(dir);
  dir.write("Laser.wav", wavebuilder::waveFile(laserSamples()));
}

}  // namespace testsupport
