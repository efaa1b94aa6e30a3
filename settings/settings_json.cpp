/*
 * Writes the settings as a compact JSON object and reads such a text back, walking the field table
 * both ways. Encoding clamps a copy, then prints each field in table order. Decoding runs in two
 * stages: JsonReader checks the syntax of the whole text and collects the top-level members, and
 * the members are applied afterwards, so an error near the end cannot leave the target half
 * changed. Syntax is strict, but a well-formed member with an unknown key or an unsuitable value
 * is passed over. settingsFromStoredText puts it together in a fixed order: defaults, decoding,
 * later keys, clamping.
 */
#include "settings/settings_json.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "base/text.h"
#include "settings/number_text.h"
#include "settings/settings_fields.h"

namespace {

// Deeper nesting than this is refused as malformed; far beyond any real settings text.
constexpr int kMaxNesting = 10000;

// A JSON value as the settings reader needs it: its kind and, for scalars, its text.
enum class JsonKind { Null, True, False, Number, String, Object, Array };

// For an object or array only Kind is set. NumberText is a view into the text being read, so it
// must not outlive that text, while Text is a copy of its own.
struct JsonScalar {
    JsonKind Kind = JsonKind::Null;
    std::string_view NumberText;
    std::string Text;  // a string's content, its escapes decoded
};

// Members are kept in text order, duplicates included. Applying them in that order is what lets
// the last duplicate win.
struct JsonMember {
    std::string Key;
    JsonScalar Value;
};

// A strict reader over the whole text; every method returns false on a syntax error.
class JsonReader {
  public:
    // The reader keeps a view, so the caller's text must outlive it and the number views it hands
    // out.
    explicit JsonReader(std::string_view text) : text_(text) {}

    // The top-level value, which must be an object, and nothing after it but white space.
    bool readTopObject(std::vector<JsonMember>& members, bool& isObject) {
        skipSpace();
        // Kept apart from the return value: a text such as [1] is valid and returns true, but with
        // isObject false, and decodeSettingsJson turns it down for that.
        isObject = peek() == '{';
        if (isObject) {
            if (!readObjectMembers(members)) return false;
        } else {
            JsonScalar ignored;
            if (!readValue(ignored)) return false;
        }
        skipSpace();
        // Anything left over is an error: for "{} x" the position stops at 3 of 4.
        return pos_ == text_.size();
    }

  private:
    // The NUL given at the end could also be a real byte of the text, so callers ask atEnd to tell
    // the two apart.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool atEnd() const { return pos_ >= text_.size(); }

    void skipSpace() {
        while (!atEnd()) {
            char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    // Moves on only when the character matches, so a caller can try ',' and then '}' at the same
    // place.
    bool consume(char c) {
        if (peek() != c || atEnd()) return false;
        ++pos_;
        return true;
    }

    bool consumeWord(std::string_view word) {
        // substr shortens at the end of the text, so a cut-off "tru" simply compares unequal. It
        // would throw if pos_ passed the size, so each step forward must first be checked against
        // the end.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool readObjectMembers(std::vector<JsonMember>& members) {
        if (!consume('{')) return false;
        skipSpace();
        if (consume('}')) return true;
        for (;;) {
            skipSpace();
            JsonMember member;
            if (!readString(&member.Key)) return false;
            skipSpace();
            if (!consume(':')) return false;
            if (!readValue(member.Value)) return false;
            members.push_back(std::move(member));
            skipSpace();
            // After a comma the loop demands another quoted key, which is why {"a":1,} is refused.
            if (consume(',')) continue;
            return consume('}');
        }
    }

    // One value; containers are checked for syntax only (their content is never applied).
    bool readValue(JsonScalar& out) {
        skipSpace();
        char c = peek();
        if (atEnd()) return false;
        if (c == '{' || c == '[') {
            // No field is stored as an object or array, so readMemberValue later rejects this kind
            // and the field keeps its value.
            out.Kind = c == '{' ? JsonKind::Object : JsonKind::Array;
            return skipContainer();
        }
        if (c == '"') {
            out.Kind = JsonKind::String;
            return readString(&out.Text);
        }
        if (c == 't') {
            out.Kind = JsonKind::True;
            return consumeWord("true");
        }
        if (c == 'f') {
            out.Kind = JsonKind::False;
            return consumeWord("false");
        }
        if (c == 'n') {
            out.Kind = JsonKind::Null;
            return consumeWord("null");
        }
        // Whatever starts no other kind is tried as a number; a stray letter fails there for want
        // of a digit.
        out.Kind = JsonKind::Number;
        return readNumber(out.NumberText);
    }

    // Walks a nested object or array iteratively, so no input can exhaust the stack.
    bool skipContainer() {
        // The loop reaches its top with the position before a value. For {"a":[1]} it pushes '{',
        // reads the key, pushes '[' and reads 1; afterValue then pops both, and the empty stack
        // ends the walk.
        std::vector<char> open;  // '{' or '[' for each container entered
        for (;;) {
            skipSpace();
            char c = peek();
            if (atEnd()) return false;
            if (c == '{' || c == '[') {
                // Bounds the memory the stack can take. The top-level object is not counted, as
                // readObjectMembers reads that one.
                if (static_cast<int>(open.size()) >= kMaxNesting) return false;
                open.push_back(c);
                ++pos_;
                skipSpace();
                // An empty container has to be closed here, because the steps below expect a key
                // or a value. It then counts as a finished value of its parent.
                if (consume(c == '{' ? '}' : ']')) {
                    open.pop_back();
                    if (!afterValue(open)) return false;
                    if (open.empty()) return true;
                    continue;
                }
                if (c == '{' && !readKeyAndColon()) return false;
                continue;
            }
            JsonScalar scalar;
            if (c == '"') {
                if (!readString(nullptr)) return false;
            } else if (c == 't') {
                if (!consumeWord("true")) return false;
            } else if (c == 'f') {
                if (!consumeWord("false")) return false;
            } else if (c == 'n') {
                if (!consumeWord("null")) return false;
            } else if (!readNumber(scalar.NumberText)) {
                return false;
            }
            if (!afterValue(open)) return false;
            if (open.empty()) return true;
        }
    }

    // After a value inside containers: a comma (then the next key in an object), or the
    // closing brackets of as many containers as end here.
    bool afterValue(std::vector<char>& open) {
        for (;;) {
            // An empty stack means the outermost container has just closed; what follows belongs
            // to the caller.
            if (open.empty()) return true;
            skipSpace();
            if (consume(',')) {
                // The next key is read here so that skipContainer finds itself before a value
                // again. In an array nothing more is needed, and in [1,] the ']' then fails as a
                // number.
                if (open.back() == '{') return readKeyAndColon();
                return true;
            }
            char close = open.back() == '{' ? '}' : ']';
            if (!consume(close)) return false;
            open.pop_back();
        }
    }

    bool readKeyAndColon() {
        skipSpace();
        if (!readString(nullptr)) return false;
        skipSpace();
        return consume(':');
    }

    // Checks the JSON number grammar and hands out the literal unconverted, since the field it
    // belongs to decides between integer and double.
    bool readNumber(std::string_view& out) {
        size_t start = pos_;
        consume('-');
        // A leading zero stands alone: 012 is read as 0, and the caller then fails on the 1 where
        // it wants a comma or a bracket.
        if (peek() == '0' && !atEnd()) {
            ++pos_;
        } else if (!readDigits()) {
            return false;
        }
        if (peek() == '.' && !atEnd()) {
            ++pos_;
            if (!readDigits()) return false;
        }
        if ((peek() == 'e' || peek() == 'E') && !atEnd()) {
            ++pos_;
            if ((peek() == '+' || peek() == '-') && !atEnd()) ++pos_;
            if (!readDigits()) return false;
        }
        out = text_.substr(start, pos_ - start);
        return true;
    }

    // Demands at least one digit, which rules out "-", "1." and "2e".
    bool readDigits() {
        size_t start = pos_;
        while (!atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        return pos_ > start;
    }

    static int hexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Advances only when all four digits are good. For 00e9 the unit goes 0, 0, 14, then 14 * 16 +
    // 9 = 233. After a failure the unit may hold a partial value.
    bool readHex4(uint32_t& unit) {
        if (pos_ + 4 > text_.size()) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            int h = hexValue(text_[pos_ + i]);
            if (h < 0) return false;
            unit = unit * 16 + static_cast<uint32_t>(h);
        }
        pos_ += 4;
        return true;
    }

    // A string with its escapes decoded into *out (when given); lone surrogates become U+FFFD.
    bool readString(std::string* out) {
        if (!consume('"')) return false;
        for (;;) {
            if (atEnd()) return false;
            char c = text_[pos_++];
            if (c == '"') return true;
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                if (out) *out += c;
                continue;
            }
            if (atEnd()) return false;
            char e = text_[pos_++];
            char simple = 0;
            switch (e) {
                case '"':
                    simple = '"';
                    break;
                case '\\':
                    simple = '\\';
                    break;
                case '/':
                    simple = '/';
                    break;
                case 'b':
                    simple = '\b';
                    break;
                case 'f':
                    simple = '\f';
                    break;
                case 'n':
                    simple = '\n';
                    break;
                case 'r':
                    simple = '\r';
                    break;
                case 't':
                    simple = '\t';
                    break;
                case 'u':
                    break;
                default:
                    return false;
            }
            if (simple) {
                if (out) *out += simple;
                continue;
            }
            uint32_t unit = 0;
            if (!readHex4(unit)) return false;
            uint32_t cp = unit;
            if (unit >= 0xD800 && unit < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                size_t save = pos_;
                pos_ += 2;
                uint32_t low = 0;
                if (readHex4(low) && low >= 0xDC00 && low < 0xE000) {
                    cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                } else {
                    pos_ = save;
                    cp = 0xFFFD;
                }
            } else if (unit >= 0xD800 && unit < 0xE000) {
                cp = 0xFFFD;
            }
            if (out) appendUtf8(*out, static_cast<char32_t>(cp));
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// Folds A to Z alone; bytes of other letters must match exactly, so the result does not depend on
// the locale.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The exact search covers the whole table before case is ignored, so a correctly spelt key cannot
// go to an earlier row. Among caseless matches the first row wins.
const SettingsField* fieldForKey(std::string_view key) {
    if (const SettingsField* exact = settingsFieldForKey(key)) return exact;
    for (const SettingsField& f : settingsFields()) {
        if (equalsIgnoringAsciiCase(key, f.Key)) return &f;
    }
    return nullptr;
}

// An integer literal: no fraction, no exponent, within the signed 64-bit range.
std::optional<int64_t> readJsonInt(std::string_view text) {
    // This makes 1.0 and 1e3 unsuitable for an integer field even though their values are whole.
    if (text.find_first_of(".eE") != std::string_view::npos) return std::nullopt;
    int64_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches overflow, such as 9223372036854775808; the end pointer ensures the
    // whole literal was used.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The member's value when it has the stored type of `like`; nullopt for a value of another type.
std::optional<SettingsValue> readMemberValue(const JsonScalar& v, const SettingsValue& like) {
    // Only the type held by `like` matters here, not its value; the caller passes the field's
    // default.
    if (std::holds_alternative<std::string>(like)) {
        if (v.Kind != JsonKind::String) return std::nullopt;
        return SettingsValue{v.Text};
    }
    if (std::holds_alternative<bool>(like)) {
        if (v.Kind != JsonKind::True && v.Kind != JsonKind::False) return std::nullopt;
        return SettingsValue{v.Kind == JsonKind::True};
    }
    if (v.Kind != JsonKind::Number) return std::nullopt;
    if (std::holds_alternative<int64_t>(like)) {
        if (std::optional<int64_t> value = readJsonInt(v.NumberText)) return SettingsValue{*value};
        return std::nullopt;
    }
    if (std::optional<double> value = readDecimalDouble(v.NumberText)) return SettingsValue{*value};
    return std::nullopt;
}

// A JSON string: the quote and the backslash escaped, control characters as \u00XX, every other
// byte as it is.
std::string jsonString(const std::string& text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + '"';
}

// A field's value as JSON; nullopt for a number JSON cannot hold (a NaN or an infinity).
std::optional<std::string> jsonText(const SettingsValue& v) {
    if (const std::string* text = std::get_if<std::string>(&v)) return jsonString(*text);
    if (const bool* b = std::get_if<bool>(&v)) return std::string(*b ? "true" : "false");
    if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return formatJsonNumber(std::get<double>(v));
}

}  // namespace

std::optional<std::string> encodeSettingsJson(const Settings& s) {
    const Settings c = clampSettings(s);
    std::string text = "{";
    for (const SettingsField& f : settingsFields()) {
        std::optional<std::string> value = jsonText(fieldValue(f, c));
        // One number that cannot be written gives up the whole text, so no partial object is
        // returned.
        if (!value) return std::nullopt;
        if (text.size() > 1) text += ',';
        text += '"';
        // Keys are written unescaped, so a key in the field table must hold no quote, backslash or
        // control character.
        text += f.Key;
        text += "\":";
        text += *value;
    }
    text += '}';
    return text;
}

bool decodeSettingsJson(std::string_view text, Settings& r) {
    std::vector<JsonMember> members;
    bool isObject = false;
    JsonReader reader(text);
    if (!reader.readTopObject(members, isObject) || !isObject) return false;
    for (const JsonMember& m : members) {
        const SettingsField* f = fieldForKey(m.Key);
        if (!f) continue;
        // A null, like a value of another type, leaves the field as it was.
        if (std::optional<SettingsValue> value = readMemberValue(m.Value, f->Default)) {
            // The value goes in unclamped; a caller that uses decodeSettingsJson directly has to
            // clamp for itself.
            setFieldValue(*f, *value, r);
        }
    }
    return true;
}

Settings settingsFromStoredText(std::string_view text) {
    Settings r = defaultSettings();
    // The result can be ignored: after a failure r still holds the defaults, which are a valid
    // answer.
    decodeSettingsJson(text, r);
    // Each later key is set explicitly when the raw text lacks it; this changes a field only
    // where its key matched without regard to case.
    for (const SettingsField& f : settingsFields()) {
        if (!f.LaterKey) continue;
        // The quotes make the search match a whole key, not a part of a longer one.
        const std::string quoted = std::string("\"") + f.Key + "\"";
        if (text.find(quoted) == std::string_view::npos) setFieldValue(f, f.Default, r);
    }
    // Clamping comes last, so it covers decoded and restored values alike.
    return clampSettings(r);
}
