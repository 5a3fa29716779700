// Makes the game's pictures and sound, and with a second folder its desktop icons:
//   zandor_assets <output folder> [<icon folder>]
#include <cstdio>
#include <filesystem>

#include "asset_set.h"
#include "icon.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <output folder> [<icon folder>]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!assets::writeAssetSet(folder)) {
    std::fprintf(stderr, "could not write the game's files into %s\n", argv[1]);
    return 1;
  }
  if (argc == 3) {
    std::filesystem::create_directories(argv[2], error);
    if (!assets::writeIconSet(argv[2])) {
      std::fprintf(stderr, "could not write the game's icons into %s\n", argv[2]);
      return 1;
    }
  }
  return 0;
}
