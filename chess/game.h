// The timed playback of the games: the game a run plays on the board (its pieces, its state
// machine, the gallery of captures, the library it deals from and the random source), its phases
// with their durations, and the functions that advance it. The run advances it once per frame,
// before anything is drawn; the drawing passes only read it.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "base/random.h"
#include "chess/board.h"
#include "chess/gallery.h"
#include "chess/game_library.h"
#include "chess/library.h"
#include "chess/pieces.h"
#include "settings/settings.h"

// The passes that read the phase compare it by its order: the move's phases lie between
// CaptureReach and MoveAnimation, the mate's between MateTopple and MateBurst.
enum class Phase {
    AwaitMove,
    CaptureReach,
    CaptureGlow,
    CaptureBurst,
    MoveAnimation,
    MateTopple,
    MateGlow,
    MateBurst,
    FadeOut,
    FadeIn,
};

constexpr double kCaptureReachSec = 0.58;
constexpr double kCaptureBurstSec = 0.72;
constexpr double kMoveWithHandSec = 1.32;
constexpr double kMoveWithoutHandSec = 0.72;
constexpr double kMateToppleSec = 1.55;
constexpr double kMateGlowSec = 0.65;
constexpr double kMateBurstSec = 0.85;
constexpr double kFadeOutSec = 1.05;
constexpr double kFadeInSec = 1.05;
// The title's fade-in from the game's start; the first move waits for it too.
constexpr double kTitleFadeInSec = 2.3;

constexpr double kNever = std::numeric_limits<double>::infinity();

struct ChessGameState {
    bool Active = false;  // holds a game; false until the first initChessGame
    int GameNumber = 0;   // the games of the run counted from 1; the title is placed once per game
    ::Board Board = {};   // piece ID per square, -1 for empty
    bool WhiteToMove = true;
    std::vector<std::string> Script;  // the game's moves in coordinate notation
    int ScriptIndex = 0;              // moves played so far: the index of the next move
    ::Phase Phase = Phase::AwaitMove;
    double PhaseStart = 0;  // scene time at which the phase began
    double NextAction = 0;  // scene time at or after which Phase::AwaitMove acts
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

    ChessGameState() { Board.fill(-1); }
};

// The game of a run. Its pieces point at the scene's meshes, which outlive it.
struct ChessGame {
    std::vector<PieceInstance> Pieces;  // invariant: Pieces[i].ID == i
    ChessGameState State;
    CapturedRow CapturedByWhite;  // in capture order; emptied when a game starts
    CapturedRow CapturedByBlack;
    GameLibrary Library;  // the games the run deals
    RandomSource Random;
    PieceMeshRefs Meshes;  // the kinds' meshes for placed and promoted pieces
    PieceWidths Widths;    // the kinds' widths for the gallery's slots
};

// Starts a new game at scene time now: the starting position, the next game of the deal, an
// empty gallery. Without a game left the board stays in the starting position with nothing due;
// while the library may still find one, the deal is tried again a little later.
void initChessGame(ChessGame& game, const Settings& s, double now);
// Advances the state machine to scene time now; called once per frame before anything is drawn.
void updateChessGame(ChessGame& game, const Settings& s, double now);
// Places the moving piece (and a castling rook) for the current instant of the move phase.
void animatePendingMove(ChessGame& game, const Settings& s, double now);
// Commits the pending move to the board and the pieces, then chooses what comes next.
void finishPendingMove(ChessGame& game, const Settings& s, double now);
// The pause before the next move: fixed, or a uniform draw between the lower and upper ends.
double nextMoveGapSec(const Settings& s, RandomSource& random);
// How long a piece travels: longer when the hand carries it. The hand uses the same duration.
double effectivePieceMoveDuration(const Settings& s);
// The losing king topples, glows and bursts while the loser's other pieces fade.
void beginMateSequence(ChessGame& game, bool losingWhite, double now);
// Appends the piece to the row of the side that captured it.
void recordCapturedPiece(ChessGame& game, const Settings& s, int pieceIndex, bool capturedByWhite,
                         double sceneTime);
// Empties both rows of the gallery.
void clearCapturedDisplays(ChessGame& game);
