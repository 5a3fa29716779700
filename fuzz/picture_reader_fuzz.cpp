// Feeds any bytes to the game as a picture file: the reader must refuse or read them without a
// fault, and copies of the picture, whole or by any rectangle, onto surfaces of several sizes
// must write exactly the pixels that lie inside both and nothing else. While fuzzing, each copy
// is checked on the rows where clipping goes wrong (the surface's and the rectangle's edges) and
// one more that moves on with every run; an input given by name (a finding run again) has every
// row checked.
#include <fuzzer/FuzzedDataProvider.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/fuzz_workspace.h"
#include "graphics/palette_bitmap.h"
#include "platform/surface.h"

namespace {

constexpr const char* kFileName = "Sprites.bmp";
// What a surface holds before a copy, so untouched pixels show.
constexpr std::uint8_t kUntouched = 0xA5;
constexpr std::int32_t kRectangles = 3;
// The side of the surface whose size the input picks; small, since every pixel is checked.
constexpr std::int32_t kLargestChosen = 80;

struct Size {
  std::int32_t width;
  std::int32_t height;
};
constexpr std::array<Size, 3> kFixedSizes{{{1, 1}, {7, 3}, {platform::kScreenWidth, 24}}};

struct Copy {
  std::int32_t width;
  std::int32_t height;
  std::int32_t sourceX;
  std::int32_t sourceY;
};

bool everyRow = false;
std::uint32_t runs = 0;

// The surface rows a check looks at, in order and each once.
std::vector<std::int32_t> rowsToCheck(std::int32_t surfaceHeight, std::int32_t copyHeight) {
  std::vector<std::int32_t> rows;
  if (everyRow) {
    for (std::int32_t r = 0; r < surfaceHeight; ++r) {
      rows.push_back(r);
    }
    return rows;
  }
  const std::int64_t candidates[] = {
      0,
      1,
      std::int64_t{surfaceHeight} - 1,
      std::int64_t{copyHeight} - 1,
      std::int64_t{copyHeight},
      static_cast<std::int64_t>(runs % static_cast<std::uint32_t>(surfaceHeight))};
  for (const std::int64_t row : candidates) {
    if (row >= 0 && row < surfaceHeight) {
      rows.push_back(static_cast<std::int32_t>(row));
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void fill(platform::Surface& surface, std::uint8_t value) {
  platform::SurfaceLock access;
  if (surface.lock(access) != platform::SurfaceResult::Ok) {
    fuzzing::fail("a fresh surface would not lock");
  }
  for (std::int32_t y = 0; y < surface.height(); ++y) {
    std::fill_n(access.topRow + std::int64_t{y} * access.pitch, surface.width(), value);
  }
  surface.unlock();
}

// Rectangle column c, row r lands on surface column c, row r when it lies in the picture; the
// rest of the rectangle, which no picture pixel covers, becomes transparent.
// The checks give the fuzzer nothing to learn from: they carry no coverage hooks of their own,
// which cost more than the copies checked.
#define ZANDOR_NO_COVERAGE __attribute__((no_sanitize("coverage")))

ZANDOR_NO_COVERAGE void checkCopy(const PaletteBitmap& bitmap, platform::Surface& surface,
                                  const Copy& copy) {
  platform::SurfaceLock access;
  if (surface.lock(access) != platform::SurfaceResult::Ok) {
    fuzzing::fail("a surface stayed locked after a copy");
  }
  for (const std::int32_t r : rowsToCheck(surface.height(), copy.height)) {
    for (std::int32_t c = 0; c < surface.width(); ++c) {
      const std::int64_t x = std::int64_t{copy.sourceX} + c;
      const std::int64_t y = std::int64_t{copy.sourceY} + r;
      const bool inRectangle = c < copy.width && r < copy.height;
      const bool copied =
          inRectangle && x >= 0 && y >= 0 && x < bitmap.width() && y < bitmap.height();
      std::uint8_t expected = inRectangle ? platform::kColourKey : kUntouched;
      if (copied) {
        expected = bitmap.pixelAt(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
      }
      if (access.topRow[std::int64_t{r} * access.pitch + c] != expected) {
        surface.unlock();
        fuzzing::fail("a copy wrote the wrong pixel");
      }
    }
  }
  surface.unlock();
}

// Edges near the picture and the surface, now and then any value at all.
std::int32_t coordinate(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) {
    return input.ConsumeIntegral<std::int32_t>();
  }
  return input.ConsumeIntegralInRange<std::int32_t>(-700, 1400);
}

void copyOnto(const PaletteBitmap& bitmap, platform::Surface& surface, FuzzedDataProvider& input) {
  fill(surface, kUntouched);
  if (!bitmap.copyToSurface(&surface)) {
    fuzzing::fail("a held picture did not copy");
  }
  checkCopy(bitmap, surface, Copy{bitmap.width(), bitmap.height(), 0, 0});
  for (std::int32_t i = 0; i < kRectangles; ++i) {
    const Copy copy{coordinate(input), coordinate(input), coordinate(input), coordinate(input)};
    fill(surface, kUntouched);
    if (!bitmap.copyRectToSurface(&surface, copy.width, copy.height, copy.sourceX, copy.sourceY)) {
      fuzzing::fail("a held picture did not copy a rectangle");
    }
    checkCopy(bitmap, surface, copy);
  }
}

}  // namespace

// An argument that names a file rather than a corpus folder is an input run again by itself.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    struct stat status {};
    if ((*argv)[i][0] != '-' && ::stat((*argv)[i], &status) == 0 && S_ISREG(status.st_mode)) {
      everyRow = true;
    }
  }
  return 0;
}

// The input is the file; the rectangles and one surface size are taken from its last bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ++runs;
  fuzzing::workspace().write(kFileName, data, size);
  FuzzedDataProvider input(data, size);

  PaletteBitmap bitmap;
  const bool loaded = bitmap.load(kFileName);
  if (loaded != bitmap.hasPixels()) {
    fuzzing::fail("load's result and the record disagree");
  }

  platform::Display display;
  platform::DisplayPalette* palette = display.createPalette(platform::Palette{});
  if (!bitmap.applyPalette(palette)) {
    fuzzing::fail("a palette would not take the colours");
  }
  if (!loaded) {
    std::unique_ptr<platform::Surface> surface = display.createSurface(4, 4);
    if (bitmap.copyToSurface(surface.get()) ||
        bitmap.copyRectToSurface(surface.get(), 4, 4, 0, 0)) {
      fuzzing::fail("an empty picture claimed a copy");
    }
    return 0;
  }
  if (std::int64_t{bitmap.width()} * bitmap.height() > kMaxPicturePixels) {
    fuzzing::fail("a picture beyond the limit was held");
  }

  for (const Size& fixed : kFixedSizes) {
    std::unique_ptr<platform::Surface> surface = display.createSurface(fixed.width, fixed.height);
    copyOnto(bitmap, *surface, input);
  }
  const Size chosen{input.ConsumeIntegralInRange<std::int32_t>(1, kLargestChosen),
                    input.ConsumeIntegralInRange<std::int32_t>(1, kLargestChosen)};
  std::unique_ptr<platform::Surface> surface = display.createSurface(chosen.width, chosen.height);
  copyOnto(bitmap, *surface, input);

  // A lost surface takes no copy, and a restored one takes it again.
  surface->markLost();
  if (bitmap.copyToSurface(surface.get())) {
    fuzzing::fail("a lost surface took a copy");
  }
  surface->restore();
  fill(*surface, kUntouched);
  if (!bitmap.copyToSurface(surface.get())) {
    fuzzing::fail("a restored surface took no copy");
  }
  checkCopy(bitmap, *surface, Copy{bitmap.width(), bitmap.height(), 0, 0});
  return 0;
}
