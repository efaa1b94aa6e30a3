/*
 * Drives one game after another as a state machine on scene time. While a move is awaited, the
 * next script entry is turned into Pending; a capture passes through its glow and burst first,
 * then the move is animated and committed, and the wait begins again. After the last move the game
 * ends in the mate sequence, in a fade to the next game, or at rest when no games are left.
 * State.Board stores indexes into Pieces, so a committed move has to update both together.
 */
#include "chess/game.h"

#include "geometry/scalar.h"
#include "geometry/vec.h"

namespace {

// The first move of a game waits for the title to fade in, and a little more.
constexpr double kAfterTitlePauseSec = 0.45;
// While the library has nothing to deal but may still find games, the deal is tried this often.
constexpr double kDealRetrySec = 1.0;

// With the hand, a quiet move waits while the hand reaches the piece, travels, then rests while
// the hand lets go; after a capture the hand already holds the piece.
constexpr double kHandReachShare = 0.38;
// Reach and carry end at 0.87 of the move, so of 1.32 s the last 0.17 s or so are left for letting
// go.
constexpr double kHandCarryShare = 0.49;
constexpr double kHandCaptureCarryShare = 0.84;
// 5.4 * u * (1 - u) peaks at 1.35 halfway.
constexpr double kKnightHopFactor = 5.4;

bool isSquare(int square) {
    return square >= 0 && square < 64;
}

// PhaseStart changes with the phase, because every elapsed time is measured from it.
void enterPhase(ChessGameState& state, Phase phase, double now) {
    state.Phase = phase;
    state.PhaseStart = now;
}

// Squares are numbered rank * 8 + file, so file 4 on rank 1 is square 12. Pieces that are not
// alive leave their square at -1.
Board boardFromPieces(const std::vector<PieceInstance>& pieces) {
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
double travelProgress(const ChessGameState& state, const Settings& s, double p) {
    // A quiet move with the hand at p = 0.625 gives (0.625 - 0.38) / 0.49 = 0.5, half the way. The
    // clamp keeps the piece still before the reach ends and after the carry is over.
    if (!s.ShowMovingHand) return p;
    if (state.Pending.CaptureID >= 0) return clamp(p / kHandCaptureCarryShare, 0, 1);
    return clamp((p - kHandReachShare) / kHandCarryShare, 0, 1);
}

bool isDecisiveResult(const std::string& result) {
    return result == "1-0" || result == "0-1";
}

// White " v " Black; a name the file does not give is left out, and a game without either has
// no players' title.
std::string gameTitle(const PlayableGame& game) {
    if (game.White.empty() && game.Black.empty()) return "";
    return game.White + " v " + game.Black;
}

void startNextGame(ChessGame& game, const Settings& s, double now) {
    // Has to come first: initChessGame replaces the whole state and leaves it in AwaitMove, so the
    // fade-in phase must be set afterwards.
    initChessGame(game, s, now);
    enterPhase(game.State, Phase::FadeIn, now);
}

void awaitMove(ChessGame& game, const Settings& s, double now) {
    ChessGameState& state = game.State;
    // With NextAction at kNever this returns on every frame, which is how a finished run stays at
    // rest.
    if (now < state.NextAction) return;
    // A board without a game is only due again when the library may have found one.
    if (!state.Historical) {
        initChessGame(game, s, now);
        return;
    }
    // Reached one gap after the last move of a game without a decisive result, so the final
    // position is seen before the fade. With nothing left to deal, that position stays on the
    // board.
    if (state.Historical && state.HistoricalFinished) {
        if (!libraryGamesRemaining(game.Library))
            state.NextAction = kNever;
        else
            enterPhase(state, Phase::FadeOut, now);
        return;
    }
    // Catches a game whose script is empty; otherwise finishPendingMove has already dealt with the
    // end of the script.
    if (state.ScriptIndex >= static_cast<int>(state.Script.size())) {
        enterPhase(state, Phase::FadeOut, now);
        return;
    }
    std::optional<ChessMove> move = historicalMove(state.Script[state.ScriptIndex], state.Board,
                                                   state.WhiteToMove, game.Pieces);
    // An entry that yields no move ends the game here, since the later entries would build on a
    // position that was never reached.
    if (!move) {
        enterPhase(state, Phase::FadeOut, now);
        return;
    }
    state.Pending = *move;
    // A negative CaptureID marks a quiet move, which skips the capture phases. CaptureReach gives
    // the hand time to arrive, so it is entered only when the hand is shown.
    if (state.Pending.CaptureID < 0)
        enterPhase(state, Phase::MoveAnimation, now);
    else if (s.ShowMovingHand)
        enterPhase(state, Phase::CaptureReach, now);
    else
        enterPhase(state, Phase::CaptureGlow, now);
}

// Puts the victim in the gallery and takes it out of play before the capturing piece travels. Its
// ID remains in State.Board until finishPendingMove clears or overwrites the square.
void endCaptureBurst(ChessGame& game, const Settings& s, double now) {
    const ChessMove& m = game.State.Pending;
    if (isPieceIndex(game.Pieces, m.CaptureID)) {
        PieceInstance& victim = game.Pieces[m.CaptureID];
        // Without a valid moving piece, the capturing side is taken to be the opposite of the
        // victim's colour.
        const bool byWhite =
            isPieceIndex(game.Pieces, m.PieceID) ? game.Pieces[m.PieceID].White : !victim.White;
        recordCapturedPiece(game, s, m.CaptureID, byWhite, now);
        victim.Alive = false;
    }
    enterPhase(game.State, Phase::MoveAnimation, now);
}

}  // namespace

double nextMoveGapSec(const Settings& s, RandomSource& random) {
    if (s.MoveGapMode != MoveGap::Random) return s.MoveGapSec;
    const double lo = s.MoveGapMinSec;
    const double hi = s.MoveGapMaxSec;
    // Equal or reversed ends give the lower one without drawing. Otherwise ends of 2 and 5 with a
    // draw of 0.5 give 3.5 s.
    if (lo >= hi) return lo;
    return lo + uniformDraw(random) * (hi - lo);
}

double effectivePieceMoveDuration(const Settings& s) {
    return s.ShowMovingHand ? kMoveWithHandSec : kMoveWithoutHandSec;
}

void recordCapturedPiece(ChessGame& game, const Settings& s, int pieceIndex, bool capturedByWhite,
                         double sceneTime) {
    if (!isPieceIndex(game.Pieces, pieceIndex)) return;
    CapturedRow& row = capturedByWhite ? game.CapturedByWhite : game.CapturedByBlack;
    recordCapturedPiece(row, game.Pieces[pieceIndex], capturedByWhite, sceneTime, game.Widths, s);
}

void clearCapturedDisplays(ChessGame& game) {
    game.CapturedByWhite.clear();
    game.CapturedByBlack.clear();
}

void initChessGame(ChessGame& game, const Settings& s, double now) {
    clearCapturedDisplays(game);
    resetStandardPieces(game.Pieces, game.Meshes);

    ChessGameState next;
    // The count is the one value carried over from the old state. It also rises when a deal is
    // retried or finds no game.
    next.GameNumber = game.State.GameNumber + 1;
    next.PhaseStart = now;
    next.NextAction = now + nextMoveGapSec(s, game.Random);
    next.Phase = Phase::AwaitMove;
    next.Board = boardFromPieces(game.Pieces);

    std::optional<PlayableGame> dealt = dealLibraryGame(game.Library, game.Random);
    if (dealt) {
        next.Historical = true;
        next.HistoricalTitle = gameTitle(*dealt);
        next.HistoricalYear = std::move(dealt->Year);
        next.HistoricalEvent = std::move(dealt->Event);
        next.HistoricalLocation = std::move(dealt->Place);
        next.HistoricalTitleStart = now;
        next.HistoricalResult = std::move(dealt->Result);
        next.HistoricalMate = dealt->Mate;
        next.Script = std::move(dealt->Moves);
        // The first move is due 2.3 + 0.45 = 2.75 s plus one gap after now. The 1.05 s board
        // fade-in runs within that wait and does not add to it.
        next.NextAction =
            now + kTitleFadeInSec + kAfterTitlePauseSec + nextMoveGapSec(s, game.Random);
    } else if (libraryGamesRemaining(game.Library)) {
        // Historical stays false here, which makes awaitMove call this function again once the
        // second has passed.
        next.NextAction = now + kDealRetrySec;
    } else {
        next.NextAction = kNever;
    }
    next.Active = true;
    // Replacing the state as a whole resets the script position, the side to move and the finished
    // flag together. A caller holding a reference to game.State sees the new game from here on.
    game.State = std::move(next);
}

// Makes at most one step to another phase per call, and the new phase starts at now, not at the
// moment the old one was due to end. A long frame therefore delays the later phases but does not
// skip them.
void updateChessGame(ChessGame& game, const Settings& s, double now) {
    ChessGameState& state = game.State;
    if (!state.Active) {
        initChessGame(game, s, now);
        return;
    }
    const double elapsed = now - state.PhaseStart;
    switch (state.Phase) {
        case Phase::AwaitMove:
            awaitMove(game, s, now);
            break;
        case Phase::CaptureReach:
            if (elapsed >= kCaptureReachSec) enterPhase(state, Phase::CaptureGlow, now);
            break;
        case Phase::CaptureGlow:
            if (elapsed >= s.CaptureGlowSec) enterPhase(state, Phase::CaptureBurst, now);
            break;
        case Phase::CaptureBurst:
            if (elapsed >= kCaptureBurstSec) endCaptureBurst(game, s, now);
            break;
        case Phase::MoveAnimation:
            animatePendingMove(game, s, now);
            if (elapsed >= effectivePieceMoveDuration(s)) finishPendingMove(game, s, now);
            break;
        case Phase::MateTopple:
            if (elapsed >= kMateToppleSec) enterPhase(state, Phase::MateGlow, now);
            break;
        case Phase::MateGlow:
            if (elapsed >= kMateGlowSec) enterPhase(state, Phase::MateBurst, now);
            break;
        case Phase::MateBurst:
            if (elapsed >= kMateBurstSec) startNextGame(game, s, now);
            break;
        case Phase::FadeOut:
            if (elapsed >= kFadeOutSec) startNextGame(game, s, now);
            break;
        case Phase::FadeIn:
            if (elapsed >= kFadeInSec) enterPhase(state, Phase::AwaitMove, now);
            break;
    }
}

// Computes the position afresh from the two squares and the time, so it does not depend on the
// frame rate. The board and the piece's File and Rank keep their old values until
// finishPendingMove.
void animatePendingMove(ChessGame& game, const Settings& s, double now) {
    const ChessGameState& state = game.State;
    const ChessMove& m = state.Pending;
    std::vector<PieceInstance>& pieces = game.Pieces;
    if (!isPieceIndex(pieces, m.PieceID) || !isSquare(m.From) || !isSquare(m.To)) return;
    const double p = clamp((now - state.PhaseStart) / effectivePieceMoveDuration(s), 0, 1);
    const double u = travelProgress(state, s, p);
    const double d = smoother(u);

    PieceInstance& mover = pieces[m.PieceID];
    mover.Pos = lerp3(squareCentre(m.From), squareCentre(m.To), d);
    // The hop uses the uneased u and is zero at both ends, so the knight leaves and lands at board
    // height. At u = 0.25 it adds 5.4 * 0.25 * 0.75, about 1.01.
    if (mover.Kind == PieceKind::Knight) mover.Pos.Z += kKnightHopFactor * u * (1 - u);

    if (m.Castle && isPieceIndex(pieces, m.RookID) && isSquare(m.RookFrom) && isSquare(m.RookTo))
        pieces[m.RookID].Pos = lerp3(squareCentre(m.RookFrom), squareCentre(m.RookTo), d);
}

void finishPendingMove(ChessGame& game, const Settings& s, double now) {
    ChessGameState& state = game.State;
    std::vector<PieceInstance>& pieces = game.Pieces;
    const ChessMove m = state.Pending;
    if (!isPieceIndex(pieces, m.PieceID) || !isSquare(m.From) || !isSquare(m.To)) return;
    Board& board = state.Board;

    board[m.From] = -1;
    if (m.CaptureID >= 0) {
        if (isPieceIndex(pieces, m.CaptureID)) pieces[m.CaptureID].Alive = false;
        // In en passant the captured pawn does not stand on the target square, so its own square
        // must be emptied. The comparison leaves the square alone if it holds another piece.
        if (isSquare(m.CaptureSquare) && board[m.CaptureSquare] == m.CaptureID)
            board[m.CaptureSquare] = -1;
    }
    board[m.To] = m.PieceID;
    PieceInstance& mover = pieces[m.PieceID];
    placeOnSquare(mover, m.To);
    if (m.Promotion) {
        // The piece keeps its ID and changes kind and mesh in place, so the board entry just
        // written stays valid.
        mover.Kind = *m.Promotion;
        mover.Mesh = meshForKind(game.Meshes, *m.Promotion);
    }
    if (m.Castle && isPieceIndex(pieces, m.RookID) && isSquare(m.RookFrom) && isSquare(m.RookTo)) {
        board[m.RookFrom] = -1;
        board[m.RookTo] = m.RookID;
        placeOnSquare(pieces[m.RookID], m.RookTo);
    }
    state.ScriptIndex += 1;
    state.WhiteToMove = !state.WhiteToMove;

    // ScriptIndex has already moved on, so this asks whether another move follows the one just
    // committed.
    if (state.ScriptIndex < static_cast<int>(state.Script.size())) {
        enterPhase(state, Phase::AwaitMove, now);
        state.NextAction = now + nextMoveGapSec(s, game.Random);
    } else if (isDecisiveResult(state.HistoricalResult)) {
        // The mate sequence leads straight into a new game, so it is left out when there is none
        // to deal and the final position remains.
        if (!libraryGamesRemaining(game.Library)) {
            state.HistoricalFinished = true;
            enterPhase(state, Phase::AwaitMove, now);
            state.NextAction = kNever;
        } else {
            // The result alone decides this, so a game won without mate also topples the losing
            // king; "0-1" means White lost.
            beginMateSequence(game, state.HistoricalResult == "0-1", now);
        }
    } else {
        state.HistoricalFinished = true;
        enterPhase(state, Phase::AwaitMove, now);
        state.NextAction = now + nextMoveGapSec(s, game.Random);
    }
}

void beginMateSequence(ChessGame& game, bool losingWhite, double now) {
    ChessGameState& state = game.State;
    state.MateLosingWhite = losingWhite;
    // The king is looked up on the board, so the last move must be committed before this is
    // called.
    state.MateKingID = findKingID(losingWhite, state.Board, game.Pieces);
    enterPhase(state, Phase::MateTopple, now);
}
