#include "chess/game.h"

ChessGameState gameState;
