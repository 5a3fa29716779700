/*
 * Builds the game's data files in memory and writes them to a folder. The list in kDataFiles
 * drives the work: each name is looked up in a table that pairs file names with functions, the
 * function found renders and encodes its picture or sound, and the bytes go to disk. A failure is
 * remembered while the remaining files are still made, so one run reports on the whole list.
 */
#include "asset_set.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "backdrop.h"
#include "boom_sound.h"
#include "buttons.h"
#include "data_files.h"
#include "file_writers.h"
#include "font_sheet.h"
#include "icon.h"
#include "laser_sound.h"
#include "music.h"
#include "palette.h"
#include "raider_sounds.h"
#include "score_screens.h"
#include "screens.h"
#include "sprites.h"

namespace assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes picture(const Canvas& canvas) {
  return encodeBmp(canvas, gamePalette());
}

// A piece whose parts do not fill their bars renders as nothing, and makes no file.
Bytes music(const std::vector<std::uint8_t>& samples) {
  // The empty result is what makes writeAssetSet count the file as failed; encoding the empty
  // samples could hide that.
  return samples.empty() ? Bytes{} : encodeWave(samples, kSampleRate);
}

template <int kPage>
Bytes helpPage() {
  // A page number outside the help pages stops the build instead of failing when the assets are
  // made.
  static_assert(kPage < kHelpPages);
  return picture(helpScreen(kPage));
}

// What makes each data file. The list of files (data_files.txt) says which are written.
struct Maker {
  std::string_view file;
  // A plain function pointer, so the lambdas in the table must capture nothing; helpPage takes its
  // page as a template argument for the same reason.
  Bytes (*make)();
};

// The order here does not matter, and an entry whose name is not in kDataFiles is never run.
constexpr Maker kMakers[] = {
    {"BackGround.bmp", [] { return picture(spaceBackdrop()); }},
    {"ForeGround.bmp", [] { return picture(groundForeground()); }},
    {"Sprites.bmp", [] { return picture(spriteSheet()); }},
    {"Text.bmp", [] { return picture(fontSheet()); }},
    {"buttons.bmp", [] { return picture(buttonSheet()); }},
    {"TolvaneLogo.bmp", [] { return picture(makerLogoScreen()); }},
    {"ZandorLogo.bmp", [] { return picture(titleLogoScreen()); }},
    {"Credits.bmp", [] { return picture(creditsScreen()); }},
    {"Start.bmp", [] { return picture(startScreen()); }},
    {"Help000.bmp", helpPage<0>},
    {"Help001.bmp", helpPage<1>},
    {"Help002.bmp", helpPage<2>},
    {"Help003.bmp", helpPage<3>},
    {"Help004.bmp", helpPage<4>},
    {"Setup.bmp", [] { return picture(setupScreen()); }},
    {"LevelCom.bmp", [] { return picture(levelCompleteScreen()); }},
    {"BestScores.bmp", [] { return picture(bestScoresScreen()); }},
    {"NameEntry.bmp", [] { return picture(nameEntryScreen()); }},
    {"Ending.bmp", [] { return picture(endingScreen()); }},
    {"Icon.bmp", [] { return picture(gameIcon()); }},
    {"Laser.wav", [] { return encodeWave(laserZap(), kSampleRate); }},
    {"Boom.wav", [] { return encodeWave(explosionBoom(), kSampleRate); }},
    {"HunterDown.wav", [] { return encodeWave(hunterDown(), kSampleRate); }},
    {"BomberDown.wav", [] { return encodeWave(bomberDown(), kSampleRate); }},
    {"SplitterDown.wav", [] { return encodeWave(splitterDown(), kSampleRate); }},
    {"SplinterDown.wav", [] { return encodeWave(splinterDown(), kSampleRate); }},
    {"BossHit.wav", [] { return encodeWave(bossHit(), kSampleRate); }},
    {"BossDown.wav", [] { return encodeWave(bossDown(), kSampleRate); }},
    {"PowerUp.wav", [] { return encodeWave(powerUpCaught(), kSampleRate); }},
    {"PanicBomb.wav", [] { return encodeWave(panicBomb(), kSampleRate); }},
    {"MusicTheme.wav", [] { return music(themeMusic()); }},
    {"MusicPlay.wav", [] { return music(playMusic()); }},
    {"MusicBoss.wav", [] { return music(bossMusic()); }},
};

const Maker* makerOf(std::string_view file) {
  for (const Maker& maker : kMakers) {
    // The match is exact, including case, so a name must be spelt here as it is in the list.
    if (maker.file == file) {
      return &maker;
    }
  }
  return nullptr;
}

}  // namespace

bool writeAssetSet(const std::filesystem::path& folder) {
  bool ok = true;
  for (const std::string_view file : kDataFiles) {
    const Maker* maker = makerOf(file);
    if (maker == nullptr) {
      // A string_view need not end in a zero byte, so its length is passed as the precision, which
      // printf takes as an int.
      std::fprintf(stderr, "nothing makes %.*s\n", static_cast<int>(file.size()), file.data());
      ok = false;
      continue;
    }
    const Bytes bytes = maker->make();
    // `ok` stands last so that an earlier failure does not short-circuit the write. Empty bytes do
    // skip it, and no file is written.
    ok = !bytes.empty() && writeFile(folder / std::string(file), bytes) && ok;
  }
  return ok;
}

}  // namespace assets
