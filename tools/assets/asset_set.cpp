#include "asset_set.h"

#include <string>
#include <utility>

#include "backdrop.h"
#include "boom_sound.h"
#include "buttons.h"
#include "file_writers.h"
#include "font_sheet.h"
#include "icon.h"
#include "laser_sound.h"
#include "music.h"
#include "palette.h"
#include "screens.h"
#include "sprites.h"

namespace assets {

bool writeAssetSet(const std::filesystem::path& folder) {
  const Palette& palette = gamePalette();
  bool ok = true;
  auto picture = [&](const std::string& name, const Canvas& canvas) {
    ok = writeFile(folder / name, encodeBmp(canvas, palette)) && ok;
  };
  picture("BackGround.bmp", spaceBackdrop());
  picture("ForeGround.bmp", groundForeground());
  picture("Sprites.bmp", spriteSheet());
  picture("Text.bmp", fontSheet());
  picture("buttons.bmp", buttonSheet());
  picture("TolvaneLogo.bmp", makerLogoScreen());
  picture("ZandorLogo.bmp", titleLogoScreen());
  picture("Credits.bmp", creditsScreen());
  picture("Start.bmp", startScreen());
  for (int page = 0; page < kHelpPages; ++page) {
    picture("Help00" + std::to_string(page) + ".bmp", helpScreen(page));
  }
  picture("Setup.bmp", setupScreen());
  picture("LevelCom.bmp", levelCompleteScreen());
  picture("Icon.bmp", gameIcon());
  ok = writeFile(folder / "Laser.wav", encodeWave(laserZap(), kSampleRate)) && ok;
  ok = writeFile(folder / "Boom.wav", encodeWave(explosionBoom(), kSampleRate)) && ok;
  // A piece whose parts do not fill their bars renders as nothing, and fails the set.
  for (const auto& [name, samples] :
       {std::pair{"MusicTheme.wav", themeMusic()}, std::pair{"MusicPlay.wav", playMusic()}}) {
    ok = !samples.empty() && writeFile(folder / name, encodeWave(samples, kSampleRate)) && ok;
  }
  return ok;
}

}  // namespace assets
