#include "chess/game.h"

#include "chess/library.h"
#include "geometry/scalar.h"
#include "geometry/vec.h"
#include "render/gallery.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "shell/rng.h"
#include "title/title.h"
#include "title/title_raster.h"

ChessGameState gameState;

namespace {

// The first move of a game waits for the title to fade in, and a little more.
constexpr double kAfterTitlePauseSec = 0.45;

// With the hand, a quiet move waits while the hand reaches the piece, travels, then rests while
// the hand lets go; after a capture the hand already holds the piece.
constexpr double kHandReachShare = 0.38;
constexpr double kHandCarryShare = 0.49;
constexpr double kHandCaptureCarryShare = 0.84;
// 5.4 * u * (1 - u) peaks at 1.35 halfway.
constexpr double kKnightHopFactor = 5.4;

bool isPieceIndex(int id) {
    return id >= 0 && id < static_cast<int>(pieces.size());
}

bool isSquare(int square) {
    return square >= 0 && square < 64;
}

void enterPhase(int phase, double now) {
    gameState.Phase = phase;
    gameState.PhaseStart = now;
}

Board boardFromPieces() {
    Board board;
    board.fill(-1);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceInstance& p = pieces[i];
        if (p.Alive) board[p.Rank * 8 + p.File] = static_cast<int>(i);
    }
    return board;
}

Vec3 squareCentre(int square) {
    return squarePos(square % 8, square / 8);
}

void placeOnSquare(PieceInstance& piece, int square) {
    piece.File = square % 8;
    piece.Rank = square / 8;
    piece.Pos = squarePos(piece.File, piece.Rank);
}

// The share of the travel done at move-phase progress p, before easing.
double travelProgress(double p) {
    if (!settings.ShowMovingHand) return p;
    if (gameState.Pending.CaptureID >= 0) return clamp(p / kHandCaptureCarryShare, 0, 1);
    return clamp((p - kHandReachShare) / kHandCarryShare, 0, 1);
}

bool isDecisiveResult(const std::string& result) {
    return result == "1-0" || result == "0-1";
}

void startNextGame(double now) {
    initChessGame(now);
    enterPhase(PhaseFadeIn, now);
}

void awaitMove(double now) {
    if (now < gameState.NextAction) return;
    if (gameState.Historical && gameState.HistoricalFinished) {
        if (!historicalGamesRemaining())
            gameState.NextAction = kNever;
        else
            enterPhase(PhaseFadeOut, now);
        return;
    }
    if (gameState.ScriptIndex >= static_cast<int>(gameState.Script.size())) {
        enterPhase(PhaseFadeOut, now);
        return;
    }
    HistoricalMoveReading reading = historicalMove(gameState.Script[gameState.ScriptIndex]);
    if (!reading.Ok) {
        enterPhase(PhaseFadeOut, now);
        return;
    }
    gameState.Pending = reading.Move;
    if (gameState.Pending.CaptureID < 0)
        enterPhase(PhaseMoveAnimation, now);
    else if (settings.ShowMovingHand)
        enterPhase(PhaseCaptureReach, now);
    else
        enterPhase(PhaseCaptureGlow, now);
}

void endCaptureBurst(double now) {
    const ChessMove& m = gameState.Pending;
    if (isPieceIndex(m.CaptureID)) {
        PieceInstance& victim = pieces[m.CaptureID];
        const bool byWhite = isPieceIndex(m.PieceID) ? pieces[m.PieceID].White : !victim.White;
        recordCapturedPiece(m.CaptureID, byWhite, now);
        victim.Alive = false;
    }
    enterPhase(PhaseMoveAnimation, now);
}

}  // namespace

double nextMoveGapSec() {
    if (settings.MoveGapMode != MoveGapRandom) return settings.MoveGapSec;
    const double lo = settings.MoveGapMinSec;
    const double hi = settings.MoveGapMaxSec;
    if (lo >= hi) return lo;
    return lo + uniformDraw() * (hi - lo);
}

double effectivePieceMoveDuration() {
    return settings.ShowMovingHand ? kMoveWithHandSec : kMoveWithoutHandSec;
}

void initChessGame(double now) {
    clearCapturedDisplays();
    resetStandardPieces();

    ChessGameState s;
    s.PhaseStart = now;
    s.NextAction = now + nextMoveGapSec();
    s.Phase = PhaseAwaitMove;
    s.Board = boardFromPieces();

    HistoricalGameDeal deal = nextHistoricalGameIndex();
    if (deal.Ok) {
        const int k = deal.Index;
        const HistoricalGame& game = historicalGames[k];
        s.Historical = true;
        s.HistoricalTitle = std::string(game.White) + " v " + game.Black;
        s.HistoricalYear = game.Year;
        if (k < historicalGamePlaces.size()) {
            s.HistoricalEvent = historicalGamePlaces[k].Event;
            s.HistoricalLocation = historicalGamePlaces[k].Location;
        }
        s.HistoricalTitleStart = now;
        clearHistoricalTitleTexture();
        clearHistoricalTextRasterCache();
        s.HistoricalResult = game.Result;
        s.HistoricalMate = game.Mate;
        s.Script.assign(game.Moves.begin(), game.Moves.end());
        s.NextAction = now + kTitleFadeInSec + kAfterTitlePauseSec + nextMoveGapSec();
    } else {
        s.NextAction = kNever;
    }
    s.Active = true;
    gameState = std::move(s);
}

void updateChessGame(double now) {
    if (!gameState.Active) {
        initChessGame(now);
        return;
    }
    const double elapsed = now - gameState.PhaseStart;
    switch (gameState.Phase) {
        case PhaseAwaitMove:
            awaitMove(now);
            break;
        case PhaseCaptureReach:
            if (elapsed >= kCaptureReachSec) enterPhase(PhaseCaptureGlow, now);
            break;
        case PhaseCaptureGlow:
            if (elapsed >= settings.CaptureGlowSec) enterPhase(PhaseCaptureBurst, now);
            break;
        case PhaseCaptureBurst:
            if (elapsed >= kCaptureBurstSec) endCaptureBurst(now);
            break;
        case PhaseMoveAnimation:
            animatePendingMove(now);
            if (elapsed >= effectivePieceMoveDuration()) finishPendingMove(now);
            break;
        case PhaseMateTopple:
            if (elapsed >= kMateToppleSec) enterPhase(PhaseMateGlow, now);
            break;
        case PhaseMateGlow:
            if (elapsed >= kMateGlowSec) enterPhase(PhaseMateBurst, now);
            break;
        case PhaseMateBurst:
            if (elapsed >= kMateBurstSec) startNextGame(now);
            break;
        case PhaseFadeOut:
            if (elapsed >= kFadeOutSec) startNextGame(now);
            break;
        case PhaseFadeIn:
            if (elapsed >= kFadeInSec) enterPhase(PhaseAwaitMove, now);
            break;
        default:
            break;
    }
}

void animatePendingMove(double now) {
    const ChessMove& m = gameState.Pending;
    if (!isPieceIndex(m.PieceID) || !isSquare(m.From) || !isSquare(m.To)) return;
    const double p = clamp((now - gameState.PhaseStart) / effectivePieceMoveDuration(), 0, 1);
    const double u = travelProgress(p);
    const double d = smoother(u);

    PieceInstance& mover = pieces[m.PieceID];
    mover.Pos = lerp3(squareCentre(m.From), squareCentre(m.To), d);
    if (mover.Kind == "Knight") mover.Pos.Z += kKnightHopFactor * u * (1 - u);

    if (m.Castle && isPieceIndex(m.RookID) && isSquare(m.RookFrom) && isSquare(m.RookTo))
        pieces[m.RookID].Pos = lerp3(squareCentre(m.RookFrom), squareCentre(m.RookTo), d);
}

void finishPendingMove(double now) {
    const ChessMove m = gameState.Pending;
    if (!isPieceIndex(m.PieceID) || !isSquare(m.From) || !isSquare(m.To)) return;
    Board& board = gameState.Board;

    board[m.From] = -1;
    if (m.CaptureID >= 0) {
        if (isPieceIndex(m.CaptureID)) pieces[m.CaptureID].Alive = false;
        if (isSquare(m.CaptureSquare) && board[m.CaptureSquare] == m.CaptureID)
            board[m.CaptureSquare] = -1;
    }
    board[m.To] = m.PieceID;
    PieceInstance& mover = pieces[m.PieceID];
    placeOnSquare(mover, m.To);
    if (!m.Promotion.empty()) {
        mover.Kind = m.Promotion;
        mover.Mesh = meshForKind(m.Promotion);
    }
    if (m.Castle && isPieceIndex(m.RookID) && isSquare(m.RookFrom) && isSquare(m.RookTo)) {
        board[m.RookFrom] = -1;
        board[m.RookTo] = m.RookID;
        placeOnSquare(pieces[m.RookID], m.RookTo);
    }
    gameState.ScriptIndex += 1;
    gameState.WhiteToMove = !gameState.WhiteToMove;

    if (gameState.ScriptIndex < static_cast<int>(gameState.Script.size())) {
        enterPhase(PhaseAwaitMove, now);
        gameState.NextAction = now + nextMoveGapSec();
    } else if (isDecisiveResult(gameState.HistoricalResult)) {
        if (!historicalGamesRemaining()) {
            gameState.HistoricalFinished = true;
            enterPhase(PhaseAwaitMove, now);
            gameState.NextAction = kNever;
        } else {
            beginMateSequence(gameState.HistoricalResult == "0-1", now);
        }
    } else {
        gameState.HistoricalFinished = true;
        enterPhase(PhaseAwaitMove, now);
        gameState.NextAction = now + nextMoveGapSec();
    }
}

void beginMateSequence(bool losingWhite, double now) {
    gameState.MateLosingWhite = losingWhite;
    gameState.MateKingID = findKingID(losingWhite, gameState.Board);
    enterPhase(PhaseMateTopple, now);
}
