/*
 * Checks an edit row's typed text and words the message that refuses it. typedNumberProblem finds
 * the row's field, passes the text through withDecimalPoint and lets parseFloatOr decide; its
 * refusals all come from rowRangeMessage. Nothing is stored here: the caller gets a message or
 * nullopt.
 */
#include "settings_dialog/typed_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "settings/number_text.h"

namespace {

// A limit of the row's field as the window writes numbers.
std::string limitText(const SettingsValue& v) {
    if (const double* d = std::get_if<double>(&v)) return formatPlainDecimal(*d);
    if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return "";
}

}  // namespace

std::string withDecimalPoint(std::string_view text) {
    std::string t(text);
    // "0,7" becomes "0.7", while "1,000.5" and "1,2,3" come back with their commas.
    if (std::count(t.begin(), t.end(), ',') != 1 || t.find('.') != std::string::npos) return t;
    t[t.find(',')] = '.';
    return t;
}

std::string rowRangeMessage(const SettingsRow& row) {
    const SettingsField* field = row.Member ? settingsFieldFor(*row.Member) : nullptr;
    // Without a field the message says just "a number" and gives no range.
    const bool whole = field && std::holds_alternative<int64_t>(field->Default);
    std::string message = std::string("The value of \"") + row.Label + "\" must be " +
                          (whole ? "a whole number" : "a number");
    if (field && field->Limit == SettingsLimit::Range) {
        message += " between " + limitText(field->Lowest) + " and " + limitText(field->Highest);
    }
    return message + ".";
}

std::optional<std::string> typedNumberProblem(const SettingsRow& row, std::string_view text) {
    if (row.Kind != RowKind::Edit || !row.Member || text.find(',') == std::string_view::npos)
        return std::nullopt;
    const SettingsField* field = settingsFieldFor(*row.Member);
    if (!field || !std::holds_alternative<double>(field->Default)) return rowRangeMessage(row);
    // Read, it is the same number typed with a point: limited like that one, not refused.
    const double v = parseFloatOr(withDecimalPoint(text), std::numeric_limits<double>::quiet_NaN());
    // NaN is the fallback because any ordinary number could also have been typed.
    if (std::isnan(v)) return rowRangeMessage(row);
    return std::nullopt;
}
