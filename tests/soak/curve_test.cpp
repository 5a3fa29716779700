// A seeded game of extended play by the soak's hunter and by the player who sees 300 ms late:
// each clears the first three levels (the first, under the sanitizers). The large runs, with the
// levels reached before game over and the perfect player's, are scripts/curve.sh's.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/soak/curve_run.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::int32_t kGames = 1;
// The level a game is left on: past the third, or under the sanitizers, whose frames cost more,
// past the first (the classic pilots).
constexpr std::int32_t kLevelToReach = ZANDOR_CURVE_LEVEL;
// The figures are a display's pacing's, 60 frames a second, in every build.
constexpr std::uint32_t kFrameMs = 16;

TEST(Curve, TheHunterAndTheLaggedPlayerClearTheFirstLevels) {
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
    settings.frameMs = kFrameMs;
    settings.stopAtLevel = kLevelToReach;
    const std::vector<soak::CurveGame> games = soak::runCurve(settings);
    std::printf("%s\n", soak::curveSummary(player, games).c_str());
    ASSERT_EQ(games.size(), static_cast<std::size_t>(kGames));
    for (const soak::CurveGame& game : games) {
      EXPECT_EQ(game.levelReached, kLevelToReach);
      EXPECT_FALSE(game.gameOver);
    }
  }
}

}  // namespace
