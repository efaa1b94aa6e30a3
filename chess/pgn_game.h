// A user's game as the playback takes it, with owned texts, and the reading of its titles from
// the tags of its PGN text: the players, the year of the date, the event, and the place of the
// site (a web address gives its host). The PGN reader fills it; the game sources hand it on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A game that plays through historicalMove from the starting position as a built-in one does.
struct PlayableGame {
    std::string White;               // UTF-8; empty when the file does not say
    std::string Black;               // UTF-8; empty when the file does not say
    std::string Year;                // four digits, or empty
    std::string Event;               // UTF-8, or empty
    std::string Place;               // UTF-8, or empty
    std::string Result;              // "1-0", "0-1", "1/2-1/2" or "*"
    bool Mate = false;               // the final position is checkmate
    std::vector<std::string> Moves;  // coordinate texts: "e2e4", "e7e8q", castling "e1g1"
};

// The tag values a game's reading keeps, unescaped, as the file has them.
struct PgnTags {
    std::string White;
    std::string Black;
    std::string Date;
    std::string Event;
    std::string Site;
    std::string Result;
    std::string SetUp;
    std::string Variant;
    bool HasFen = false;
};

// The tag's value as a title text: UTF-8 (a value that is not is read as Latin-1), control
// characters as spaces, surrounding spaces trimmed; empty for a value that says nothing ("",
// "?", "??", "-", "????.??.??").
std::string tagTitleText(std::string_view value);
// The four-digit year a Date tag begins with ("1858.??.??" gives "1858"); empty otherwise.
std::string yearOfDate(std::string_view date);
// The place a Site tag names: its text, or for a web address the host without "www."
// ("https://lichess.org/abc123" gives "lichess.org"), empty when no sensible host is there.
std::string placeOfSite(std::string_view site);
// "1-0", "0-1", "1/2-1/2" or "*" as written in a Result tag or as a game's last word; empty for
// anything else.
std::string knownResult(std::string_view text);
// Whether the Variant tag names standard chess (a missing tag does too).
bool isStandardVariant(std::string_view variant);
