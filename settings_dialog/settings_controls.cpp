/*
 * Converts between a settings record and the texts and numbers the dialog's controls hold, without
 * touching a window. The type held by a field's value decides how it is formatted or parsed, so a
 * row's kind must fit its field: std::get throws on a mismatch. Limits and the messages quoting
 * them come from the field's own entry, which keeps them in step. The readers compare nothing with
 * those limits themselves; readSettingsControls clamps the finished record.
 */
#include "settings_dialog/settings_controls.h"

#include <cmath>
#include <limits>

#include "settings/number_text.h"
#include "settings_dialog/typed_numbers.h"

namespace {

// The limits of a gap field, which every row and message about it shares.
double gapLowest(double Settings::*member) {
    // The lookup is dereferenced unchecked, so the member needs a field entry whose limits are
    // doubles.
    return std::get<double>(settingsFieldFor(member)->Lowest);
}
double gapHighest(double Settings::*member) {
    return std::get<double>(settingsFieldFor(member)->Highest);
}

// A gap text as seconds within the limits of the field it is for, or nullopt; a NaN is no number
// of seconds.
std::optional<double> gapSeconds(std::string_view text, double Settings::*member) {
    double v = parseFloatOr(withDecimalPoint(text), std::numeric_limits<double>::quiet_NaN());
    // Written as a negated "within" test because every comparison with NaN is false: text that
    // does not parse arrives as NaN and is refused here, while v < lowest || v > highest would let
    // it through.
    if (!(v >= gapLowest(member) && v <= gapHighest(member))) return std::nullopt;
    return v;
}

// " between 0 and 20 seconds."
std::string secondsBetween(double lowest, double highest) {
    return " between " + formatPlainDecimal(lowest) + " and " + formatPlainDecimal(highest) +
           " seconds.";
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string pathText(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // Runs after the trimming, so blanks outside the quotes do not hide them, while blanks inside
    // are kept. The size test stops a single quote from counting as both the opening and the
    // closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

std::string editTextFor(const SettingsRow& row, const Settings& s) {
    const SettingsValue v = memberValue(*row.Member, s);
    if (const std::string* text = std::get_if<std::string>(&v)) return *text;
    if (const double* d = std::get_if<double>(&v)) return formatPlainDecimal(*d);
    return std::to_string(std::get<int64_t>(v));
}

// The field's present value serves twice: its type picks the parser, and the value itself is the
// fallback for numbers that do not parse.
void readEditText(const SettingsRow& row, std::string_view text, Settings& r) {
    const SettingsValue loaded = memberValue(*row.Member, r);
    if (std::holds_alternative<std::string>(loaded)) {
        setMemberValue(*row.Member, pathText(text), r);
    } else if (const double* d = std::get_if<double>(&loaded)) {
        double v = parseFloatOr(withDecimalPoint(text), *d);
        // A NaN could not be stored at all, so it counts as unreadable like any other text.
        if (!std::isnan(v)) setMemberValue(*row.Member, v, r);
    } else {
        setMemberValue(*row.Member, parseIntOr(text, std::get<int64_t>(loaded)), r);
    }
}

// A bool becomes 0 or 1; any other field must hold an int64_t, as the enum fields behind the lists
// do.
int64_t controlValueFor(const SettingsRow& row, const Settings& s) {
    const SettingsValue v = memberValue(*row.Member, s);
    if (const bool* checked = std::get_if<bool>(&v)) return *checked ? 1 : 0;
    return std::get<int64_t>(v);
}

void readControlValue(const SettingsRow& row, int64_t value, Settings& r) {
    if (row.Kind == RowKind::Check) {
        setMemberValue(*row.Member, value != 0, r);
    } else {
        setMemberValue(*row.Member, value, r);
    }
}

SliderRange sliderRange(const SettingsRow& row) {
    const SettingsField* f = settingsFieldFor(*row.Member);
    return {static_cast<int>(std::get<int64_t>(f->Lowest)),
            static_cast<int>(std::get<int64_t>(f->Highest))};
}

std::string percentLabel(int64_t position) {
    return std::to_string(position) + "%";
}

std::string fixedGapMessage() {
    return "The fixed gap must be a number" +
           secondsBetween(gapLowest(&Settings::MoveGapSec), gapHighest(&Settings::MoveGapSec));
}

// One message covers both boxes, so its range runs from the minimum field's lowest limit to the
// maximum field's highest.
std::string randomRangeMessage() {
    return "The random minimum and maximum must be numbers" +
           secondsBetween(gapLowest(&Settings::MoveGapMinSec),
                          gapHighest(&Settings::MoveGapMaxSec));
}

std::optional<std::string> moveGapProblem(MoveGap gapMode, std::string_view fixedText,
                                          std::string_view minText, std::string_view maxText) {
    if (gapMode != MoveGap::Fixed) {
        std::optional<double> lo = gapSeconds(minText, &Settings::MoveGapMinSec);
        std::optional<double> hi = gapSeconds(maxText, &Settings::MoveGapMaxSec);
        // Has to come before the order check, which dereferences both. With both texts within
        // limits, 5 and 3 fail that check, while 3 and 3 pass: equal ends are allowed.
        if (!lo || !hi) return randomRangeMessage();
        if (*lo > *hi) return std::string(kRandomOrderMessage);
        return std::nullopt;
    }
    if (!gapSeconds(fixedText, &Settings::MoveGapSec)) return fixedGapMessage();
    return std::nullopt;
}
