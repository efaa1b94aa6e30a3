// Text handling for the title: capitals by Unicode case mapping, done here so every platform
// gives the same letters, trimming, and the split of a title into the two players' names.
#pragma once

#include <string>
#include <vector>

// The UTF-8 text in capitals: Basic Latin, Latin-1 Supplement, Latin Extended-A, -B and
// Additional, IPA letters with capital partners, Greek and Cyrillic, with the full mappings
// that become several letters (ß to SS). Other characters are kept.
std::string upperCaseUtf8(const std::string& text);
// The text without the Unicode white space at either end.
std::string trimWhiteSpace(const std::string& text);

struct HistoricalPlayers {
    std::string White;
    std::string Black;  // empty when the title has no " v "
};

// The title split at its first " v " into the white and the black player's names.
HistoricalPlayers splitHistoricalTitle(const std::string& title);

// Which letters the title's face draws, given which it has (`own`, one flag per letter): a word
// with any letter the face lacks goes wholly to the fallback face, so no word mixes two faces.
// Words are parted by spaces; the letters are code points or UTF-16 units alike.
template <typename Letter>
std::vector<bool> lettersOfOwnFace(const std::basic_string<Letter>& text, std::vector<bool> own) {
    if (own.size() != text.size()) return own;
    size_t word = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != Letter(' ')) continue;
        bool whole = true;
        for (size_t k = word; k < i; ++k)
            whole = whole && own[k];
        for (size_t k = word; k < i; ++k)
            own[k] = whole;
        word = i + 1;
    }
    return own;
}
