// A seeded game of extended play by the soak's hunter and by the player who sees 300 ms late:
// each clears the first three levels. The large runs, with the levels reached before game over
// and the perfect player's, are scripts/curve.sh's.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/soak/curve_run.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::int32_t kGames = 1;
constexpr std::int32_t kPastTheThirdLevel = 4;

TEST(Curve, TheHunterAndTheLaggedPlayerClearTheFirstThreeLevels) {
  testsupport::TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(ZANDOR_DATA_DIR)) {
    std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  for (const soak::CurvePlayer player : {soak::CurvePlayer::Hunter, soak::CurvePlayer::Lagged}) {
    SCOPED_TRACE(soak::curvePlayerName(player));
    soak::CurveSettings settings;
    settings.player = player;
    settings.seed = 11;
    settings.games = kGames;
    settings.frameMs = ZANDOR_SOAK_FRAME_MS;
    settings.stopAtLevel = kPastTheThirdLevel;
    const std::vector<soak::CurveGame> games = soak::runCurve(settings);
    std::printf("%s\n", soak::curveSummary(player, games).c_str());
    ASSERT_EQ(games.size(), static_cast<std::size_t>(kGames));
    for (const soak::CurveGame& game : games) {
      EXPECT_EQ(game.levelReached, kPastTheThirdLevel);
      EXPECT_FALSE(game.gameOver);
    }
  }
}

}  // namespace
