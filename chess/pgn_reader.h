// Reading PGN text as real files write it, a piece at a time: tag pairs, move numbers, moves
// in standard algebraic notation checked against the rules, NAGs, comments, variations (skipped
// at any depth), escape lines and the termination markers, over LF or CRLF lines. The reader is
// fed bytes in pieces of any size and keeps only the game it is in, so a file of any size reads
// in bounded memory and the work can be spread over many calls. The game sources feed it files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/pgn_game.h"
#include "chess/position.h"

// Bounds that keep a broken or hostile file from holding memory: a game is skipped past them.
constexpr uint64_t kLargestGameBytes = uint64_t{4} << 20;
constexpr size_t kLongestTagValue = 4096;
constexpr int kMostGamePlies = 12000;

// One game the reader has come to the end of.
struct PgnGameEnd {
    uint64_t Offset = 0;               // where the game's text begins in the bytes fed
    int64_t Number = 0;                // its place among the games of those bytes, from 1
    std::optional<PlayableGame> Game;  // the game, when it can be played
    std::string Skip;                  // otherwise why not, e.g. `move 12...: "Nbd7" is ambiguous`
};

enum class PgnLex : uint8_t {
    Between,   // between tokens
    Symbol,    // a move, move number or result
    Junk,      // characters that belong to no token
    Nag,       // $ and its digits
    Brace,     // { comment }
    LineRest,  // a ; comment or a % escape line, to the end of the line
    TagName,   // [Name
    TagBeforeValue,
    TagValue,   // "value"
    TagEscape,  // after a backslash in a value
    TagAfterValue,
    TagBroken,  // a tag that cannot be read, skipped to its ] or the end of its line
    Resync,     // after a game too large: waiting for a line that opens a tag
};

// The reader's state between two pieces of bytes. Start it with a value-initialised record.
struct PgnReader {
    bool KeepMoves = false;  // fill PlayableGame::Moves (the scan of a source needs only places)
    // Where the reader stands.
    uint64_t Offset = 0;  // bytes read so far
    // A byte order mark begun at the start of the file: its bytes are held until it is whole
    // (then dropped) or broken (then read as text), whatever pieces the bytes come in.
    size_t MarkBytes = 0;
    bool PastMark = false;
    PgnLex Lex = PgnLex::Between;
    bool LineStart = true;
    std::string Token;      // the symbol, junk, tag name or tag value being read (bounded)
    size_t TokenBytes = 0;  // the whole length of the token, of which Token holds the first bytes
    uint64_t TokenOffset = 0;
    std::string TagName;
    uint64_t CommentOffset = 0;  // where a comment outside any game began
    // The game being read.
    bool InGame = false;
    bool HasMoves = false;  // a move or move-text token has been read
    uint64_t GameOffset = 0;
    int64_t Games = 0;  // games begun
    int VariationDepth = 0;
    PgnTags Tags;
    std::string Marker;  // the termination marker, when one was read
    std::string Skip;    // the first reason not to play the game
    ChessPosition Position;
    std::vector<LegalMove> Moves;
};

// Reads the bytes until a game ends or they run out, and returns how many it read. A game that
// ended is put in `ended`; the caller feeds the rest of the bytes afterwards.
size_t readPgnBytes(PgnReader& reader, std::string_view bytes, std::optional<PgnGameEnd>& ended);
// The end of the bytes: the game being read, if any, ends there.
std::optional<PgnGameEnd> endPgnBytes(PgnReader& reader);
