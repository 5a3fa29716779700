#include "screens/screen_flow.h"

std::int32_t currentScreen = MakerLogo;
std::int32_t screenDone = 0;
std::int32_t menuChoice = 0;
std::int32_t helpPage = 0;
std::int32_t helpAdvance = 0;
std::int32_t screenEnteredAt = 0;
std::int32_t gamePaused = 0;
std::int32_t level = 1;
