#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/rules.h"

namespace soak {

// The players whose games show the curve of extended play.
enum class CurvePlayer {
  Hunter,   // the soak's hunter: acts in about 6 frames of 10, on the present
  Lagged,   // the hunter's rule on what it saw 300 ms ago, in every frame
  Perfect,  // the hunter's rule on the present, in every frame, dodging only what is near
};

const char* curvePlayerName(CurvePlayer player);

struct CurveSettings {
  CurvePlayer player = CurvePlayer::Hunter;
  std::uint32_t seed = 1;
  std::int32_t games = 1;
  // What the fake clock moves on per play tick, standing for the display's pacing.
  std::uint32_t frameMs = 16;
  // A game still going after this much game time is left with Esc, at the level it reached.
  std::uint32_t longestGameMs = 40 * 60 * 1000;
  // A game that reaches this level is left there with Esc; 0 plays on.
  std::int32_t stopAtLevel = 0;
  Difficulty difficulty = Difficulty::Normal;
};

struct CurveGame {
  std::int32_t levelReached = 0;  // the level on which the game ended
  bool gameOver = false;          // false: left at longestGameMs
  std::int32_t score = 0;
  std::uint32_t gameTimeMs = 0;
};

// Seeded games of extended play, start-up to quitting, through the whole shell headless with
// the pictures in the working directory.
std::vector<CurveGame> runCurve(const CurveSettings& settings);

// One line of figures for the games: how many cleared levels 1 to 3, the levels reached.
std::string curveSummary(CurvePlayer player, const std::vector<CurveGame>& games);

}  // namespace soak
