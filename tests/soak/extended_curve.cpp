// Seeded games of extended play by one kind of player, for the figures of the difficulty
// curve: extended_curve DATA_DIR hunter|lagged|perfect GAMES FIRST_SEED [DIFFICULTY]. One game per
// seed, from FIRST_SEED up; prints the level each reached and a summary line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/soak/curve_run.h"

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr,
                 "usage: %s DATA_DIR hunter|lagged|perfect GAMES FIRST_SEED [easy|normal|hard]\n",
                 argv[0]);
    return 2;
  }
  const std::string kind = argv[2];
  soak::CurveSettings settings;
  if (kind == "hunter") {
    settings.player = soak::CurvePlayer::Hunter;
  } else if (kind == "lagged") {
    settings.player = soak::CurvePlayer::Lagged;
  } else if (kind == "perfect") {
    settings.player = soak::CurvePlayer::Perfect;
  } else {
    std::fprintf(stderr, "unknown player %s\n", argv[2]);
    return 2;
  }
  if (argc == 6) {
    const std::string_view word = argv[5];
    settings.difficulty = word == "easy"   ? Difficulty::Easy
                          : word == "hard" ? Difficulty::Hard
                                           : Difficulty::Normal;
  }
  const int games = std::atoi(argv[3]);
  const auto firstSeed = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
  if (games <= 0 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "cannot play %s games in %s\n", argv[3], argv[1]);
    return 2;
  }
  std::vector<soak::CurveGame> all;
  for (int i = 0; i < games; ++i) {
    settings.seed = firstSeed + static_cast<std::uint32_t>(i);
    for (const soak::CurveGame& game : soak::runCurve(settings)) {
      std::printf("seed %u: level %d, score %d, %s after %.1f min\n", settings.seed,
                  game.levelReached, game.score, game.gameOver ? "game over" : "left",
                  game.gameTimeMs / 60000.0);
      std::fflush(stdout);
      all.push_back(game);
    }
  }
  std::printf("%s\n", soak::curveSummary(settings.player, all).c_str());
  return 0;
}
