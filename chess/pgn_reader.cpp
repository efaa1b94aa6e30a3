#include "chess/pgn_reader.h"

#include "base/text.h"
#include "chess/san.h"

namespace {

constexpr size_t kKeptTokenBytes = 40;  // of a move's text, enough to show it in a reason
constexpr size_t kLongestTagName = 64;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isSymbolPart(char c) {
    switch (c) {
        case '_':
        case '+':
        case '#':
        case '=':
        case ':':
        case '/':
        case '-':
        case '!':
        case '?':
            return true;
        default:
            return isAsciiLetterOrDigit(c);
    }
}

// What ends a run of characters that belong to no token.
bool endsJunk(char c) {
    switch (c) {
        case '[':
        case '{':
        case '(':
        case ')':
        case ';':
            return true;
        default:
            return isSpace(c);
    }
}

bool isDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return !text.empty();
}

void startToken(PgnReader& r) {
    r.Token.clear();
    r.TokenBytes = 0;
    r.TokenOffset = r.Offset;
}

void appendToken(PgnReader& r, char c, size_t keep) {
    if (r.Token.size() < keep) r.Token += c;
    ++r.TokenBytes;
}

bool tokenWhole(const PgnReader& r) {
    return r.TokenBytes == r.Token.size();
}

// The token as a reason quotes it: UTF-8, control characters shown as "?", cut ones marked.
std::string shownToken(const PgnReader& r) {
    const std::string text = printableText(r.Token);
    return tokenWhole(r) ? text : text + "...";
}

// "move 12." before White's 12th move, "move 12..." before Black's.
std::string moveLabel(const ChessPosition& position) {
    return "move " + std::to_string(position.FullmoveNumber) + (position.WhiteToMove ? "." : "...");
}

std::string setupProblem(const PgnTags& tags) {
    if (!isStandardVariant(tags.Variant))
        return "variant \"" + tagTitleText(tags.Variant) + "\" is not standard chess";
    if (tags.HasFen || tags.SetUp == "1") return "starts from a set-up position";
    return "";
}

void beginGame(PgnReader& r, uint64_t offset) {
    r.InGame = true;
    r.HasMoves = false;
    r.GameOffset = offset;
    ++r.Games;
    r.VariationDepth = 0;
    r.Tags = PgnTags();
    r.Marker.clear();
    r.Skip.clear();
    r.Position = startingPosition();
    r.Moves.clear();
}

PlayableGame playableGame(const PgnReader& r) {
    PlayableGame g;
    g.White = tagTitleText(r.Tags.White);
    g.Black = tagTitleText(r.Tags.Black);
    g.Year = yearOfDate(r.Tags.Date);
    g.Event = tagTitleText(r.Tags.Event);
    g.Place = placeOfSite(r.Tags.Site);
    // The board decides a mate, whatever the tags say.
    g.Mate = isCheckmate(r.Position);
    if (g.Mate) {
        g.Result = r.Position.WhiteToMove ? "0-1" : "1-0";
    } else {
        g.Result = knownResult(r.Tags.Result);
        if (g.Result.empty()) g.Result = knownResult(r.Marker);
        if (g.Result.empty()) g.Result = "*";
    }
    if (r.KeepMoves) {
        g.Moves.reserve(r.Moves.size());
        for (const LegalMove& m : r.Moves)
            g.Moves.push_back(coordinateText(m));
    }
    return g;
}

PgnGameEnd endGame(PgnReader& r) {
    PgnGameEnd end;
    end.Offset = r.GameOffset;
    end.Number = r.Games;
    std::string skip = r.Skip;
    if (skip.empty()) skip = setupProblem(r.Tags);
    if (skip.empty() && r.Moves.empty()) skip = "has no moves";
    // A game whose text stops without its result may be cut off (a download that broke off).
    if (skip.empty() && r.Marker.empty()) skip = "ends without a result (1-0, 0-1, 1/2-1/2 or *)";
    if (skip.empty()) {
        end.Game = playableGame(r);
    } else {
        end.Skip = skip;
    }
    r.InGame = false;
    r.HasMoves = false;
    r.VariationDepth = 0;
    return end;
}

void skipGame(PgnReader& r, const std::string& reason) {
    if (r.Skip.empty()) r.Skip = reason;
}

void playSan(PgnReader& r) {
    if (!r.Skip.empty()) return;
    if (r.Moves.empty()) {
        skipGame(r, setupProblem(r.Tags));
        if (!r.Skip.empty()) return;
    }
    if (!tokenWhole(r)) {
        skipGame(r, moveLabel(r.Position) + ": \"" + shownToken(r) + "\" is not a move");
        return;
    }
    if (static_cast<int>(r.Moves.size()) >= kMostGamePlies) {
        skipGame(r, "has more than " + std::to_string(kMostGamePlies) + " half-moves");
        return;
    }
    const SanReading reading = readSanMove(r.Position, r.Token);
    if (!reading.Move) {
        skipGame(r, moveLabel(r.Position) + ": \"" + shownToken(r) + "\" " + reading.Problem);
        return;
    }
    playMove(r.Position, *reading.Move);
    r.Moves.push_back(*reading.Move);
}

void finishSymbol(PgnReader& r, std::optional<PgnGameEnd>& ended) {
    const bool isResult = tokenWhole(r) && !knownResult(r.Token).empty();
    if (!r.InGame) {
        // Between games only a move begins one; move numbers, results and words are passed by.
        if (isDigits(r.Token) || isResult || !tokenWhole(r) || !looksLikeSanMove(r.Token)) return;
        beginGame(r, r.TokenOffset);
    }
    if (r.VariationDepth > 0) return;
    r.HasMoves = true;
    if (isDigits(r.Token)) return;  // a move number
    if (isResult) {
        r.Marker = r.Token;
        ended = endGame(r);
        return;
    }
    playSan(r);
}

void finishJunk(PgnReader& r) {
    if (!r.InGame || r.VariationDepth > 0) return;
    r.HasMoves = true;
    skipGame(r, moveLabel(r.Position) + ": \"" + shownToken(r) + "\" is not a move");
}

// The tags a game's reading keeps; the others are read and passed by.
struct KeptTag {
    const char* Name;
    std::string PgnTags::*Value;
};

constexpr KeptTag kKeptTags[] = {
    {"White", &PgnTags::White}, {"Black", &PgnTags::Black},     {"Date", &PgnTags::Date},
    {"Event", &PgnTags::Event}, {"Site", &PgnTags::Site},       {"Result", &PgnTags::Result},
    {"SetUp", &PgnTags::SetUp}, {"Variant", &PgnTags::Variant},
};

void keepTag(PgnReader& r, const std::string& name, const std::string& value) {
    if (name == "FEN") r.Tags.HasFen = true;
    for (const KeptTag& tag : kKeptTags) {
        if (name == tag.Name) r.Tags.*tag.Value = value;
    }
}

// A whole tag pair has been read: it opens a new game unless it belongs to the tags of the one
// being read.
void completeTag(PgnReader& r, std::optional<PgnGameEnd>& ended) {
    if (r.InGame && r.HasMoves) ended = endGame(r);
    if (!r.InGame) beginGame(r, r.TokenOffset);
    if (!tokenWhole(r)) {
        skipGame(r, "tag " + r.TagName + " is longer than " + std::to_string(kLongestTagValue) +
                        " bytes");
        return;
    }
    keepTag(r, r.TagName, r.Token);
}

// A tag that cannot be read is left out: it ends with its line or its bracket.
void breakTag(PgnReader& r, char c) {
    r.Lex = c == '\n' || c == ']' ? PgnLex::Between : PgnLex::TagBroken;
}

void readBetween(PgnReader& r, char c, std::optional<PgnGameEnd>& ended) {
    if (isSpace(c)) return;
    if (c == '%' && r.LineStart) {
        r.Lex = PgnLex::LineRest;
        return;
    }
    switch (c) {
        case '{':
            r.Lex = PgnLex::Brace;
            if (!r.InGame) r.CommentOffset = r.Offset;
            return;
        case ';':
            r.Lex = PgnLex::LineRest;
            return;
        case '[':
            r.Lex = PgnLex::TagName;
            startToken(r);
            return;
        case '(':
            if (r.InGame) {
                r.HasMoves = true;
                ++r.VariationDepth;
            }
            return;
        case ')':
            if (r.InGame && r.VariationDepth > 0) {
                --r.VariationDepth;
                return;
            }
            break;  // closes nothing: junk
        case '$':
            r.Lex = PgnLex::Nag;
            if (r.InGame) r.HasMoves = true;
            return;
        case '.':  // after a move number
        case '!':  // annotations standing apart from their move
        case '?':
            return;
        case '*':
            if (r.InGame && r.VariationDepth == 0) {
                r.Marker = "*";
                ended = endGame(r);
            }
            return;
        default:
            if (isAsciiLetterOrDigit(c)) {
                r.Lex = PgnLex::Symbol;
                startToken(r);
                appendToken(r, c, kKeptTokenBytes);
                return;
            }
            break;
    }
    r.Lex = PgnLex::Junk;
    startToken(r);
    appendToken(r, c, kKeptTokenBytes);
}

// A byte of a tag pair: [Name "value"], the value's quotes and backslashes escaped.
void readTagByte(PgnReader& r, char c, std::optional<PgnGameEnd>& ended) {
    const bool space = isSpace(c) && c != '\n';  // a tag pair stays on its line
    switch (r.Lex) {
        case PgnLex::TagName:
            if ((isAsciiLetterOrDigit(c) || c == '_') && r.Token.size() < kLongestTagName) {
                appendToken(r, c, kLongestTagName);
            } else if (r.Token.empty() && space) {
                // spaces after the bracket
            } else if (!r.Token.empty() && (c == '"' || space)) {
                r.TagName = r.Token;
                r.Lex = c == '"' ? PgnLex::TagValue : PgnLex::TagBeforeValue;
                r.Token.clear();
                r.TokenBytes = 0;
            } else {
                breakTag(r, c);
            }
            break;
        case PgnLex::TagBeforeValue:
            if (c == '"') {
                r.Lex = PgnLex::TagValue;
            } else if (!space) {
                breakTag(r, c);
            }
            break;
        case PgnLex::TagValue:
            if (c == '\\') {
                r.Lex = PgnLex::TagEscape;
            } else if (c == '"') {
                r.Lex = PgnLex::TagAfterValue;
            } else if (c == '\n') {
                breakTag(r, c);
            } else {
                appendToken(r, c, kLongestTagValue);
            }
            break;
        case PgnLex::TagEscape:
            if (c == '\n') {
                breakTag(r, c);
            } else {
                appendToken(r, c, kLongestTagValue);
                r.Lex = PgnLex::TagValue;
            }
            break;
        case PgnLex::TagAfterValue:
            if (c == ']') {
                r.Lex = PgnLex::Between;
                completeTag(r, ended);
            } else if (!space) {
                breakTag(r, c);
            }
            break;
        default:
            break;
    }
}

void readByte(PgnReader& r, char c, std::optional<PgnGameEnd>& ended) {
    switch (r.Lex) {
        case PgnLex::Between:
            readBetween(r, c, ended);
            break;
        case PgnLex::Symbol:
            if (isSymbolPart(c)) {
                appendToken(r, c, kKeptTokenBytes);
                break;
            }
            r.Lex = PgnLex::Between;
            finishSymbol(r, ended);
            readBetween(r, c, ended);  // after a game's end this cannot end another
            break;
        case PgnLex::Junk:
            if (!endsJunk(c)) {
                appendToken(r, c, kKeptTokenBytes);
                break;
            }
            r.Lex = PgnLex::Between;
            finishJunk(r);
            readBetween(r, c, ended);
            break;
        case PgnLex::Nag:
            if (c < '0' || c > '9') {
                r.Lex = PgnLex::Between;
                readBetween(r, c, ended);
            }
            break;
        case PgnLex::Brace:
            if (c == '}') r.Lex = PgnLex::Between;
            break;
        case PgnLex::LineRest:
            if (c == '\n') r.Lex = PgnLex::Between;
            break;
        case PgnLex::TagBroken:
            if (c == ']' || c == '\n') r.Lex = PgnLex::Between;
            break;
        case PgnLex::Resync:
            if (c == '[' && r.LineStart) {
                r.Lex = PgnLex::Between;
                readBetween(r, c, ended);
            }
            break;
        default:
            readTagByte(r, c, ended);
            break;
    }
    r.LineStart = c == '\n';
}

// A game, or a comment outside any game, that runs past the bound is given up; reading goes on
// at the next line that opens a tag, so one broken game does not take the rest of the file.
bool pastBound(const PgnReader& r) {
    if (r.Lex == PgnLex::Resync) return false;
    if (r.InGame) return r.Offset - r.GameOffset >= kLargestGameBytes;
    return r.Lex == PgnLex::Brace && r.Offset - r.CommentOffset >= kLargestGameBytes;
}

// The bytes of a mark that turned out not to be one, read as the text they are.
void readHeldMark(PgnReader& r, std::optional<PgnGameEnd>& ended) {
    const size_t held = r.MarkBytes;
    r.PastMark = true;
    r.Offset -= held;
    for (size_t k = 0; k < held; ++k) {
        readByte(r, kByteOrderMark[k], ended);
        ++r.Offset;
    }
}

// Whether the byte belongs to a byte order mark at the start of the file (a reader set down at
// a later offset never looks for one).
bool holdsByteOrderMark(PgnReader& r, char c, std::optional<PgnGameEnd>& ended) {
    if (r.PastMark || r.Offset != r.MarkBytes) return false;
    if (c == kByteOrderMark[r.MarkBytes]) {
        ++r.MarkBytes;
        ++r.Offset;
        r.PastMark = r.MarkBytes == kByteOrderMark.size();
        return true;
    }
    readHeldMark(r, ended);
    return false;
}

}  // namespace

size_t readPgnBytes(PgnReader& reader, std::string_view bytes, std::optional<PgnGameEnd>& ended) {
    ended.reset();
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (holdsByteOrderMark(reader, bytes[i], ended)) continue;
        if (pastBound(reader)) {
            reader.Lex = PgnLex::Resync;
            if (reader.InGame) {
                skipGame(reader,
                         "is larger than " + std::to_string(kLargestGameBytes >> 20) + " MB");
                ended = endGame(reader);
                return i;
            }
        }
        readByte(reader, bytes[i], ended);
        ++reader.Offset;
        if (ended) return i + 1;
    }
    return bytes.size();
}

std::optional<PgnGameEnd> endPgnBytes(PgnReader& reader) {
    std::optional<PgnGameEnd> ended;
    if (!reader.PastMark && reader.MarkBytes > 0) readHeldMark(reader, ended);
    if (reader.Lex == PgnLex::Symbol) finishSymbol(reader, ended);
    if (reader.Lex == PgnLex::Junk) finishJunk(reader);
    reader.Lex = PgnLex::Between;
    reader.LineStart = true;
    if (!ended && reader.InGame) ended = endGame(reader);
    return ended;
}
