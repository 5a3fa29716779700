/*
 * Holds the registered score board, null until one is set.
 */
#include "screens/score_board.h"

ScoreBoard* scoreBoard = nullptr;
