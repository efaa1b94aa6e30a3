// The settings window's portable rules: its rows and the field each shows, where the layout puts
// them, the text forms of the edits, how edit texts are read back, the move-gap checks and the
// window's size and placement at each display dpi.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/settings_fields.h"
#include "settings_dialog/config_window.h"
#include "settings_dialog/settings_controls.h"
#include "settings_dialog/settings_rows.h"

namespace {

// Checks the settings window's rules without opening a window: its table of rows, the layout
// worked out from that table, the conversion between a Settings record and the controls' texts and
// numbers, and the scaling and placing of the window. Tests name a field by its member pointer,
// and this helper turns that into the row showing it. It throws when there is none, so a wrong
// entry in a test's table fails that test instead of dereferencing null. The conversion tests pass
// such rows to the functions that fill a control from a record or read it back. The layout tests
// share one table of expected places, which the growth test copies and extends.
const SettingsRow& rowFor(const SettingsMember& m) {
    const SettingsRow* row = settingsRowFor(m);
    if (!row) throw std::runtime_error("no row for a field");
    return *row;
}

// Collects the rows by address, in table order, so that a test can compare them with the pointers
// the lookups return. The pointers lead into what settingsSections() returns, which therefore has
// to outlive the list.
std::vector<const SettingsRow*> allRows() {
    std::vector<const SettingsRow*> rows;
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsRow& row : section.Rows)
            rows.push_back(&row);
    }
    return rows;
}

TEST(SettingsRows, EachShownFieldHasOneRowOfAKindThatSuitsIt) {
    // The set starts with the ids of the window's fixed controls, so a row that reuses one of them
    // fails just as two rows with the same id do.
    std::set<int> ids = {IdRestoreDefaults, IdOK, IdCancel, IdSiteLink};
    for (const SettingsRow* row : allRows()) {
        const std::string what = row->Label;
        // insert() reports false in second when the id is already present, which makes this the
        // test for duplicates.
        EXPECT_TRUE(ids.insert(row->Id).second) << what;
        // The comparison of two conditions works both ways: a slider must have a label for its
        // value, and no other kind may have one. The button id of a path row and the choices of a
        // combo are checked in the same manner.
        EXPECT_EQ(row->ValueLabelId != 0, row->Kind == RowKind::Slider) << what;
        if (row->ValueLabelId != 0) {
            EXPECT_TRUE(ids.insert(row->ValueLabelId).second) << what;
        }
        EXPECT_EQ(row->ButtonId != 0, row->Kind == RowKind::Path) << what;
        if (row->ButtonId != 0) {
            EXPECT_TRUE(ids.insert(row->ButtonId).second) << what;
        }
        const bool showsField = row->Kind != RowKind::Button && row->Kind != RowKind::Text;
        EXPECT_EQ(row->Member.has_value(), showsField) << what;
        if (!showsField) continue;
        // Compared by address: if two rows showed the same field, the lookup could return only one
        // of them and the other would fail here.
        EXPECT_EQ(settingsRowFor(*row->Member), row) << what << ": one row per field";
        EXPECT_EQ(settingsRowWithId(row->Id), row) << what;
        const SettingsField& f = *settingsFieldFor(*row->Member);
        // A fixed field cannot be changed by the user, so it must not have a row.
        EXPECT_NE(f.Limit, SettingsLimit::Fixed) << what;
        EXPECT_EQ(row->Choices.empty(), row->Kind != RowKind::Combo) << what;
        switch (row->Kind) {
            case RowKind::Combo:
                ASSERT_EQ(f.Limit, SettingsLimit::Enumeration) << what;
                // Enumeration values count from 0, so the list needs one item more than the
                // highest value. With a highest value of 2 the items are 0, 1 and 2, three in all.
                EXPECT_EQ(static_cast<int64_t>(row->Choices.size()),
                          std::get<int64_t>(f.Highest) + 1)
                    << what;
                break;
            case RowKind::Check:
                EXPECT_TRUE(std::holds_alternative<bool>(f.Default)) << what;
                break;
            case RowKind::Slider: {
                // A trackbar over the field's range, shown as a percentage.
                ASSERT_EQ(f.Limit, SettingsLimit::Range) << what;
                const SliderRange range = sliderRange(*row);
                EXPECT_EQ(range.Lowest, std::get<int64_t>(f.Lowest)) << what;
                EXPECT_EQ(range.Highest, std::get<int64_t>(f.Highest)) << what;
                // The bounds keep the label meaningful, as the position itself is shown as the
                // percentage.
                EXPECT_GE(range.Lowest, 0) << what;
                EXPECT_LE(range.Highest, 100) << what;
                break;
            }
            case RowKind::Edit:
                EXPECT_EQ(f.Limit, SettingsLimit::Range) << what;
                // Together with the range check this leaves numbers as the only fields an edit may
                // show.
                EXPECT_FALSE(std::holds_alternative<bool>(f.Default)) << what;
                break;
            case RowKind::Path:
                EXPECT_EQ(f.Limit, SettingsLimit::Text) << what;
                break;
            case RowKind::Button:
            case RowKind::Text:
                break;
        }
    }
}

TEST(SettingsRows, DropDownListsSwitchTheControlsThatFollowThem) {
    for (const SettingsRow* row : allRows()) {
        if (!row->EnabledBy) continue;
        // EnabledBy names the controlling field by its member, not by a row or control id, so the
        // row of the list has to be looked up first.
        const SettingsRow* list = settingsRowFor(row->EnabledBy->Member);
        ASSERT_NE(list, nullptr) << row->Label;
        EXPECT_EQ(list->Kind, RowKind::Combo) << row->Label;
        // The value is an item index. One at or past the number of choices could never be
        // selected, and the dependent control would not follow the list.
        EXPECT_LT(row->EnabledBy->Value, static_cast<int64_t>(list->Choices.size())) << row->Label;
    }
    // Turns an enumeration value into the item index a list reports, so cases can also hold
    // indices that no enumerator has.
    auto item = [](auto value) { return static_cast<int64_t>(value); };
    struct Case {
        SettingsMember row;
        int64_t shown;
        bool enabled;
    } cases[] = {
        {&Settings::SmoothingAmount, item(Shading::Smoothed), true},
        {&Settings::SmoothingAmount, item(Shading::Faceted), false},
        {&Settings::MoveGapSec, item(MoveGap::Fixed), true},
        {&Settings::MoveGapSec, item(MoveGap::Random), false},
        {&Settings::MoveGapSec, 7, true},  // anything but random is the fixed gap's
        {&Settings::MoveGapMinSec, item(MoveGap::Random), true},
        {&Settings::MoveGapMinSec, item(MoveGap::Fixed), false},
        {&Settings::MoveGapMaxSec, item(MoveGap::Random), true},
        {&Settings::MoveGapMaxSec, item(MoveGap::Fixed), false},
    };
    for (const Case& c : cases) {
        const SettingsRow& row = rowFor(c.row);
        // Fatal, since the next line dereferences the optional.
        ASSERT_TRUE(row.EnabledBy.has_value()) << row.Label;
        EXPECT_EQ(enabledWhileShown(*row.EnabledBy, c.shown), c.enabled)
            << row.Label << " with item " << c.shown;
    }
    EXPECT_EQ(rowFor(&Settings::MoveGapSec).EnabledBy->Member,
              SettingsMember(&Settings::MoveGapMode));
    EXPECT_EQ(rowFor(&Settings::SmoothingAmount).EnabledBy->Member,
              SettingsMember(&Settings::ShadingStyle));
    // The others are always enabled.
    EXPECT_FALSE(rowFor(&Settings::HandOpacity).EnabledBy.has_value());
    EXPECT_FALSE(rowFor(&Settings::ShadingStyle).EnabledBy.has_value());
}

// A column's places as the layout gives them: the heading and the rows of each section.
struct ExpectedSection {
    const char* title;
    int x, headingY;
    // One position for each row of the section, top to bottom; comparing the whole vector also
    // catches a missing or extra row.
    std::vector<int> rowY;
};

void expectPlaces(const std::vector<SettingsSection>& sections, const ConfigLayout& layout,
                  const std::vector<ExpectedSection>& expected) {
    // Fatal, because the loop indexes the layout by the expected sections. A fatal failure leaves
    // only this helper, and the calling test carries on.
    ASSERT_EQ(layout.Sections.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(sections[i].Title, expected[i].title);
        EXPECT_EQ(layout.Sections[i].X, expected[i].x) << expected[i].title;
        EXPECT_EQ(layout.Sections[i].HeadingY, expected[i].headingY) << expected[i].title;
        EXPECT_EQ(layout.Sections[i].RowY, expected[i].rowY) << expected[i].title;
    }
}

// Rows are 30 apart, the first one 29 below its heading, and the next heading 46 below the last
// row. In the left column 15 + 29 = 44, four more rows reach 164, and 164 + 46 = 210 is the next
// heading.
const std::vector<ExpectedSection> kDrawnUp = {
    {"Camera & board", 22, 15, {44, 74, 104, 134, 164}},
    {"Chess game", 22, 210, {239, 269, 299, 329}},
    {"Captured pieces", 22, 375, {404, 434}},
    {"Moving hand", 22, 480, {509, 539}},
    {"Scene & rendering", 430, 15, {44, 74, 104, 134, 164, 194, 224, 254, 284, 314, 344, 374, 404}},
    {"Games", 430, 450, {479, 509, 539}},
};

TEST(ConfigLayout, PlacesTheRowsAsTheWindowIsDrawnUp) {
    const ConfigLayout layout = configLayout(settingsSections());
    expectPlaces(settingsSections(), layout, kDrawnUp);
    EXPECT_EQ(layout.FooterX, 22);
    // The footer lies 56 below the lowest row, 539 + 56 = 595, and the buttons 35 below the
    // footer.
    EXPECT_EQ(layout.FooterY, 595);
    EXPECT_EQ(layout.ButtonY, 630);
    EXPECT_EQ(layout.Width, 860);
    EXPECT_EQ(layout.Height, 705);
}

TEST(ConfigLayout, RowsAddedAfterTheTableMoveNoneOfItsControls) {
    const SettingsRow& list = rowFor(&Settings::PolygonDetail);
    // The ids 1301 and 1302 exist only in this test. Neither row shows a field, so the member
    // stays empty.
    const SettingsRow button{RowKind::Button, "Browse...", 1301, 0, {}, {}, {}};
    const SettingsRow status{RowKind::Text, "", 1302, 0, {}, {}, {}};
    // Each case adds rows at the end of the right column: to its last section, or in a new one.
    // The column already reaches lower than the left one, so the footer, the buttons and the
    // window's bottom edge move down as far as the rows reach; nothing else moves.
    struct Case {
        const char* what;
        std::vector<SettingsRow> added;       // to the last section, "Games"
        std::vector<SettingsRow> newSection;  // under a heading of its own; none when empty
        std::vector<int> addedY, newSectionY;
        // The heading position counts only for a case with a new section; the first case leaves it
        // at 0. Its added row at 569 puts the footer at 569 + 56 = 625, and in the last case the
        // row at 674 puts it at 730.
        int newHeadingY, footerY;
    } cases[] = {
        {"a row", {list}, {}, {569}, {}, 0, 625},
        {"a section of two rows", {}, {button, status}, {}, {614, 644}, 585, 700},
        {"two rows and a section of one", {list, button}, {status}, {569, 599}, {674}, 645, 730},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are copied for each case, so rows added by one case do not show up in the
        // next or in the table the other tests read.
        std::vector<SettingsSection> grown = settingsSections();
        std::vector<ExpectedSection> expected = kDrawnUp;
        for (const SettingsRow& row : c.added)
            grown.back().Rows.push_back(row);
        expected.back().rowY.insert(expected.back().rowY.end(), c.addedY.begin(), c.addedY.end());
        if (!c.newSection.empty()) {
            grown.push_back({Column::Right, "More", c.newSection});
            expected.push_back({"More", 430, c.newHeadingY, c.newSectionY});
        }
        const ConfigLayout layout = configLayout(grown);
        expectPlaces(grown, layout, expected);
        EXPECT_EQ(layout.FooterY, c.footerY);
        EXPECT_EQ(layout.ButtonY, c.footerY + 35);
        EXPECT_EQ(layout.Width, 860);
        // The height grows by as much as the footer moves: a footer at 625 gives 705 + 30 = 735.
        EXPECT_EQ(layout.Height, 705 + c.footerY - 595);
    }
}

TEST(SettingsControls, EditTextsArePlainDecimals) {
    Settings s = defaultSettings();
    // A value this small is usually printed with an exponent, which the edit text must avoid.
    s.CameraTiltDeg = 1e-7;
    // The sum is not exactly 0.3, so its text needs 17 significant digits to read back as the same
    // double.
    s.LightStrength = 0.1 + 0.2;
    s.OrbitSpeed = 0.7;
    s.CameraDistance = 9.5;
    s.AmbientLight = 0;
    s.FPS = 45;
    struct Case {
        SettingsMember field;
        const char* text;
    } cases[] = {
        {&Settings::OrbitSpeed, "0.7"},          {&Settings::CameraDistance, "9.5"},
        {&Settings::CameraTiltDeg, "0.0000001"}, {&Settings::LightStrength, "0.30000000000000004"},
        {&Settings::AmbientLight, "0"},          {&Settings::FPS, "45"},
        {&Settings::WireframeThickness, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editTextFor(rowFor(c.field), s), c.text) << rowFor(c.field).Label;
}

TEST(SettingsControls, EditTextsReadBackOrKeepTheLoadedValue) {
    // The loaded values differ from the defaults, so a rejected text that fell back to the default
    // instead of the loaded value would be noticed.
    Settings loaded = defaultSettings();
    loaded.OrbitSpeed = 1.5;
    loaded.CameraDistance = 12;
    loaded.WireframeThickness = 3;
    loaded.FPS = 30;
    struct Case {
        // Reading rejects what is no number of the field's type: a fraction, or digits beyond 64
        // bits, for an integer field, and an overflowing 1e999 for a double. It does not apply the
        // field's range, which is why -4 comes through as read.
        SettingsMember field;
        const char* text;
        double expected;
    } cases[] = {
        {&Settings::OrbitSpeed, "abc", 1.5},
        {&Settings::OrbitSpeed, " 2.25 ", 2.25},
        {&Settings::OrbitSpeed, "nan", 1.5},  // a NaN could never be stored
        {&Settings::OrbitSpeed, "inf", std::numeric_limits<double>::infinity()},  // clamped later
        {&Settings::OrbitSpeed, "1e999", 1.5},
        {&Settings::CameraDistance, "1e1", 10},
        {&Settings::CameraDistance, "", 12},
        {&Settings::WireframeThickness, "", 3},
        {&Settings::WireframeThickness, "2.5", 3},
        {&Settings::WireframeThickness, "9", 9},
        {&Settings::WireframeThickness, " -4", -4},
        {&Settings::FPS, "99999999999999999999", 30},
        {&Settings::FPS, "12abc", 30},
    };
    for (const Case& c : cases) {
        // Each case reads into its own copy, so an earlier case cannot supply the value that a
        // rejected text should keep.
        Settings r = loaded;
        const SettingsRow& row = rowFor(c.field);
        readEditText(row, c.text, r);
        const SettingsValue v = memberValue(c.field, r);
        const double* d = std::get_if<double>(&v);
        // The fields in the table are doubles or integers; std::get would throw for a field of
        // another type.
        double got = d ? *d : static_cast<double>(std::get<int64_t>(v));
        EXPECT_EQ(got, c.expected) << row.Label << " '" << c.text << "'";
    }
}

TEST(SettingsControls, ChecksCombosAndSlidersCarryTheirValues) {
    Settings s = defaultSettings();
    s.ShowMovingHand = true;
    s.RenderMode = RenderMode::Solid;
    s.HandOpacity = 35;
    // A check box carries 1 or 0, a list its item index and a slider its position, all through the
    // same integer.
    EXPECT_EQ(controlValueFor(rowFor(&Settings::ShowMovingHand), s), 1);
    EXPECT_EQ(controlValueFor(rowFor(&Settings::DisplayCapturedPieces), s), 1);
    EXPECT_EQ(controlValueFor(rowFor(&Settings::MovingLight), s), 0);
    EXPECT_EQ(controlValueFor(rowFor(&Settings::RenderMode), s),
              static_cast<int64_t>(RenderMode::Solid));
    EXPECT_EQ(controlValueFor(rowFor(&Settings::HandOpacity), s), 35);
    // Read into a separate record whose defaults differ from the three values, so each must come
    // from the read.
    Settings r = defaultSettings();
    readControlValue(rowFor(&Settings::MovingLight), 1, r);
    readControlValue(rowFor(&Settings::InitialView), static_cast<int64_t>(View::Black), r);
    readControlValue(rowFor(&Settings::SmoothingAmount), 42, r);
    EXPECT_TRUE(r.MovingLight);
    EXPECT_EQ(r.InitialView, View::Black);
    EXPECT_EQ(r.SmoothingAmount, 42);
    EXPECT_EQ(percentLabel(16), "16%");
    EXPECT_EQ(percentLabel(0), "0%");
}

TEST(SettingsControls, MoveGapChecksTheSelectedModeOnly) {
    // The system's own texts, their seconds read from the gap fields' limits.
    const std::string fixedMessage = "The fixed gap must be a number between 0 and 20 seconds.";
    const std::string rangeMessage =
        "The random minimum and maximum must be numbers between 0 and 20 seconds.";
    const std::string orderMessage =
        "The random maximum gap cannot be lower than the random minimum gap.";
    // The limits in the texts must agree with those the cases below run into, 0 and 20, both of
    // which are still accepted.
    EXPECT_EQ(fixedGapMessage(), fixedMessage);
    EXPECT_EQ(randomRangeMessage(), rangeMessage);
    EXPECT_EQ(kRandomOrderMessage, orderMessage);
    // An empty optional stands for no problem.
    const std::optional<std::string> ok;
    struct Case {
        // The texts of the mode that is not selected may be anything: the fixed mode accepts a
        // minimum of abc, the random mode a fixed gap of abc. Equal limits such as 5 and 5 are in
        // order, as only a maximum below the minimum is refused.
        MoveGap mode;
        const char* fixed;
        const char* min;
        const char* max;
        std::optional<std::string> problem;
    } cases[] = {
        {MoveGap::Fixed, " 3 ", "abc", "", ok},
        {MoveGap::Fixed, "20", "", "", ok},
        {MoveGap::Fixed, "0", "", "", ok},
        {MoveGap::Fixed, "20.5", "", "", fixedMessage},
        {MoveGap::Fixed, "-0.1", "", "", fixedMessage},
        {MoveGap::Fixed, "", "1", "2", fixedMessage},
        {MoveGap::Fixed, "nan", "", "", fixedMessage},
        {MoveGap::Fixed, "inf", "", "", fixedMessage},
        {MoveGap::Random, "abc", "5", "5", ok},
        {MoveGap::Random, "", "0", "20", ok},
        {MoveGap::Random, "", "5", "2", orderMessage},
        {MoveGap::Random, "", "-1", "2", rangeMessage},
        {MoveGap::Random, "", "-1", "-5", rangeMessage},  // range wins over order
        {MoveGap::Random, "", "1", "21", rangeMessage},
        {MoveGap::Random, "", "1", "x", rangeMessage},
        {MoveGap::Random, "", "nan", "1", rangeMessage},
        {static_cast<MoveGap>(7), "", "5", "2",
         orderMessage},  // any mode but fixed checks the random pair
    };
    for (const Case& c : cases) {
        // The texts go in as typed, so parsing, range and order are tested together; comparing
        // optionals tells a missing message from a wrong one.
        EXPECT_EQ(moveGapProblem(c.mode, c.fixed, c.min, c.max), c.problem)
            << static_cast<int64_t>(c.mode) << " '" << c.fixed << "' '" << c.min << "' '" << c.max
            << "'";
    }
}

TEST(ConfigWindowScale, FiguresScaleByDpiOver96WithHalvesAwayFromZero) {
    // Per dpi: the window's width and height, the left column, the link's font height.
    struct Case {
        // The unrounded figures stand beside the rows. At 144 dpi the height is 675 * 144 / 96 =
        // 1012.5, which becomes 1013.
        int dpi, width, height, column, fontHeight;
    } cases[] = {
        {96, 860, 675, 22, -15},     // the layout as drawn
        {120, 1075, 844, 28, -19},   // 1075, 843.75, 27.5, -18.75
        {144, 1290, 1013, 33, -23},  // 1290, 1012.5, 33, -22.5
        {192, 1720, 1350, 44, -30},  // twice the layout
        {48, 430, 338, 11, -8},      // 337.5, -7.5
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaleToDpi(860, c.dpi), c.width) << c.dpi;
        EXPECT_EQ(scaleToDpi(675, c.dpi), c.height) << c.dpi;
        EXPECT_EQ(scaleToDpi(22, c.dpi), c.column) << c.dpi;
        // The negative height tests the rounding of halves below zero: -22.5 must become -23,
        // while adding a half and truncating would give -22.
        EXPECT_EQ(scaleToDpi(-15, c.dpi), c.fontHeight) << c.dpi;
        EXPECT_EQ(scaleToDpi(0, c.dpi), 0) << c.dpi;
    }
}

TEST(ConfigWindowPlacement, CentresTheScaledWindowWithinTheWorkAreasTopLeft) {
    struct Case {
        // The window is centred on the full screen, not on the work area: on 1920 x 1080 its top
        // is (1080 - 705) / 2 = 187, where a work height of 1040 would give 167. The halves are
        // truncated.
        int screenWidth, screenHeight;
        ScreenArea work;
        int dpi;
        // The size is 860 x 705 scaled by the dpi, and the position is computed from that scaled
        // size: 705 at 120 dpi is 881.25, so 881, and (1080 - 881) / 2 = 99.
        WindowPlacement placed;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}, 96, {210, 7, 860, 705}},
        {1920, 1080, {0, 0, 1920, 1040}, 96, {530, 187, 860, 705}},  // taskbar below
        {861, 706, {0, 0, 861, 706}, 96, {0, 0, 860, 705}},
        // 800 x 600: the rule alone gives (-30, -52), with the title bar off the screen.
        {800, 600, {0, 0, 800, 600}, 96, {0, 0, 860, 705}},
        {800, 600, {0, 40, 800, 600}, 96, {0, 40, 860, 705}},  // taskbar along the top
        {1920, 1080, {0, 0, 1920, 1040}, 120, {422, 99, 1075, 881}},
        {1920, 1080, {0, 0, 1920, 1040}, 144, {315, 11, 1290, 1058}},
        {2560, 1440, {0, 0, 2560, 1400}, 192, {420, 15, 1720, 1410}},
        {1920, 1080, {0, 0, 1920, 1040}, 192, {100, 0, 1720, 1410}},  // taller than the screen
        {1366, 768, {0, 0, 1366, 728}, 144, {38, 0, 1290, 1058}},
    };
    for (const Case& c : cases) {
        // Only the left and top edges are held to the work area. A window too tall for the screen
        // starts at the top and runs over the bottom: at 192 dpi on 1080 lines, (1080 - 1410) / 2
        // is negative and becomes 0.
        WindowPlacement p = configWindowPlacement(c.screenWidth, c.screenHeight, c.work, c.dpi);
        std::string what = std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
                           " at " + std::to_string(c.dpi);
        EXPECT_EQ(p.X, c.placed.X) << what;
        EXPECT_EQ(p.Y, c.placed.Y) << what;
        EXPECT_EQ(p.Width, c.placed.Width) << what;
        EXPECT_EQ(p.Height, c.placed.Height) << what;
    }
}

}  // namespace
