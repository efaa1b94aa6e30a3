// Text handling for the title: capitals by Unicode case mapping, done here so every platform
// gives the same letters, trimming, and the split of a title into the two players' names.
#pragma once

#include <string>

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
