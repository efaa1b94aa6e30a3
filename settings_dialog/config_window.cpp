#include "settings_dialog/config_window.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// The grid of the rows, in client pixels at 96 dpi.
constexpr int kLeftColumn = 22;
constexpr int kRightColumn = 430;
constexpr int kFirstHeadingY = 15;
constexpr int kHeadingToRow = 29;     // from a heading to its first row
constexpr int kRowPitch = 30;         // from a row to the next
constexpr int kRowToHeading = 46;     // from a section's last row to the next heading
constexpr int kLastRowToFooter = 56;  // from the longer column's last row to the donation line
constexpr int kFooterToButtons = 35;
constexpr int kButtonsToWindowBottom = 75;  // the buttons, the margin under them and the frame

int columnX(Column side) {
    return side == Column::Left ? kLeftColumn : kRightColumn;
}

}  // namespace

int scaleToDpi(int figure, int dpi) {
    const int64_t scaled = static_cast<int64_t>(figure) * dpi;
    const int64_t half = scaled < 0 ? -kLayoutDpi / 2 : kLayoutDpi / 2;
    return static_cast<int>((scaled + half) / kLayoutDpi);
}

ConfigLayout configLayout(const std::vector<SettingsSection>& sections) {
    // The lowest place used so far in each column; none while a column is empty.
    std::optional<int> lowest[2];
    int footerY = kFirstHeadingY;
    ConfigLayout layout{};
    for (const SettingsSection& section : sections) {
        std::optional<int>& bottom = lowest[section.Side == Column::Left ? 0 : 1];
        SectionPlace place{
            columnX(section.Side), bottom ? *bottom + kRowToHeading : kFirstHeadingY, {}};
        int y = place.HeadingY;
        for (size_t i = 0; i < section.Rows.size(); ++i) {
            y += i == 0 ? kHeadingToRow : kRowPitch;
            place.RowY.push_back(y);
        }
        bottom = y;
        footerY = std::max(footerY, y + kLastRowToFooter);
        layout.Sections.push_back(place);
    }
    layout.FooterX = kLeftColumn;
    layout.FooterY = footerY;
    layout.ButtonY = footerY + kFooterToButtons;
    layout.Width = kConfigWindowWidth;
    layout.Height = layout.ButtonY + kButtonsToWindowBottom;
    return layout;
}

WindowPlacement configWindowPlacement(int screenWidth, int screenHeight, ScreenArea workArea,
                                      int dpi) {
    const ConfigLayout layout = configLayout(settingsSections());
    const int width = scaleToDpi(layout.Width, dpi);
    const int height = scaleToDpi(layout.Height, dpi);
    const int x = (screenWidth - width) / 2;
    const int y = (screenHeight - height) / 2;
    return {std::max(x, workArea.Left), std::max(y, workArea.Top), width, height};
}
