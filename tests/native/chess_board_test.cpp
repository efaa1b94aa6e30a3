// Move-text squares and the king lookup on a board.
#include "chess_test_support.h"

namespace {

TEST(NotationSquare, CornersAndOffBoardCharacters) {
    struct Case {
        char File;
        char Rank;
        int Square;
    };
    const Case cases[] = {{'a', '1', 0},  {'h', '1', 7},  {'a', '8', 56}, {'h', '8', 63},
                          {'e', '2', 12}, {'i', '1', -1}, {'a', '9', -1}, {'A', '1', -1},
                          {'a', '0', -1}, {'`', '1', -1}, {'e', '\0', -1}};
    for (const Case& c : cases)
        EXPECT_EQ(notationSquare(c.File, c.Rank), c.Square) << c.File << c.Rank;
}

using FindKing = ChessStateTest;

TEST_F(FindKing, StartingPositionAndMissingKings) {
    startFreshBoard();
    EXPECT_EQ(findKingID(true, game.State.Board, game.Pieces), 4);
    EXPECT_EQ(findKingID(false, game.State.Board, game.Pieces), 28);

    Board noWhiteKing = game.State.Board;
    noWhiteKing[4] = -1;
    EXPECT_EQ(findKingID(true, noWhiteKing, game.Pieces), -1);
    EXPECT_EQ(findKingID(false, noWhiteKing, game.Pieces), 28);

    // Entries that are not piece indexes are skipped, and a captured king is no king.
    Board odd = game.State.Board;
    odd[0] = 99;
    odd[4] = -7;
    odd[60] = 4;
    EXPECT_EQ(findKingID(true, odd, game.Pieces), 4);
    game.Pieces[4].Alive = false;
    EXPECT_EQ(findKingID(true, odd, game.Pieces), -1);
}

}  // namespace
