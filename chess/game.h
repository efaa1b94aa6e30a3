// The timed playback of the historical games: the process-wide game state that every animated
// pass reads, its phases with their durations, and the functions that advance it.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "chess/board.h"

// Phase values are compared as numbers by the passes that read them.
constexpr int PhaseAwaitMove = 0;
constexpr int PhaseCaptureReach = 1;
constexpr int PhaseCaptureGlow = 2;
constexpr int PhaseCaptureBurst = 3;
constexpr int PhaseMoveAnimation = 4;
constexpr int PhaseMateTopple = 5;
constexpr int PhaseMateGlow = 6;
constexpr int PhaseMateBurst = 7;
constexpr int PhaseFadeOut = 8;
constexpr int PhaseFadeIn = 9;

constexpr double kCaptureReachSec = 0.58;
constexpr double kCaptureBurstSec = 0.72;
constexpr double kMoveWithHandSec = 1.32;
constexpr double kMoveWithoutHandSec = 0.72;
constexpr double kMateToppleSec = 1.55;
constexpr double kMateGlowSec = 0.65;
constexpr double kMateBurstSec = 0.85;
constexpr double kFadeOutSec = 1.05;
constexpr double kFadeInSec = 1.05;

constexpr double kNever = std::numeric_limits<double>::infinity();

struct ChessGameState {
    bool Active = false;  // holds a game; false until the first initChessGame
    ::Board Board = {};   // piece ID per square, -1 for empty
    bool WhiteToMove = true;
    std::vector<std::string> Script;  // the game's moves in coordinate notation
    int ScriptIndex = 0;              // moves played so far: the index of the next move
    int Phase = PhaseAwaitMove;
    double PhaseStart = 0;  // scene time at which the phase began
    double NextAction = 0;  // scene time at or after which PhaseAwaitMove acts
    ChessMove Pending;      // the move being played
    int MateKingID = -1;    // king that topples and bursts; -1 for none
    bool MateLosingWhite = false;
    bool Historical = false;
    std::string HistoricalTitle;  // white player " v " black player
    std::string HistoricalYear;
    std::string HistoricalEvent;
    std::string HistoricalLocation;
    double HistoricalTitleStart = 0;  // scene time the title's fade-in counts from
    std::string HistoricalResult;     // "1-0", "0-1" or another text
    bool HistoricalMate = false;
    bool HistoricalFinished = false;  // last move played, no mate sequence follows
    int HistoricalTitleX = 0;         // title layout, window pixels from the bottom left
    int HistoricalTitleY = 0;
    int HistoricalTitleLevel = 0;
    double HistoricalTitleScale = 0;
    bool HistoricalTitleInit = false;

    ChessGameState() { Board.fill(-1); }
};

extern ChessGameState gameState;

// Starts a new game at scene time now: the starting position, the next game of the deal, an
// empty gallery. Without a game left the board stays in the starting position with nothing due.
void initChessGame(double now);
// Advances the state machine to scene time now; called once per frame before anything is drawn.
void updateChessGame(double now);
// Places the moving piece (and a castling rook) for the current instant of the move phase.
void animatePendingMove(double now);
// Commits the pending move to the board and the pieces, then chooses what comes next.
void finishPendingMove(double now);
// The pause before the next move: fixed, or a uniform draw between the lower and upper ends.
double nextMoveGapSec();
// How long a piece travels: longer when the hand carries it. The hand uses the same duration.
double effectivePieceMoveDuration();
// The losing king topples, glows and bursts while the loser's other pieces fade.
void beginMateSequence(bool losingWhite, double now);
