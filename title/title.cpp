/*
 * Decides whether a historical game shows its title, builds the title's texts and key, and
 * computes its opacity and place. Placement takes two steps: projectedSceneTopY finds the highest
 * row the scene reaches, and placeHistoricalTitle takes such a row as sceneTop and centres the
 * texture between it and the window's top. Rows count from the bottom of the window in both.
 * Nothing here keeps state between calls.
 */
#include "title/title.h"

#include <algorithm>
#include <cmath>

#include "geometry/scalar.h"
#include "title/title_text.h"

namespace {

constexpr const char* kMetaSeparator = " \xC2\xB7 ";  // a middle dot between spaces

// The volume the title must stay above: the board with its frame, up to a king's height.
constexpr double kSceneHalfExtent = 4.25;
constexpr double kSceneTopZ = 1.72;
constexpr double kMinFovTangent = 1e-9;
constexpr double kDegenerateRight = 1e-10;

// Margins of the band the title sits in.
constexpr int kMinTopMargin = 12;
constexpr int kTopMarginDivisor = 60;
constexpr int kMinBoardMargin = 12;
constexpr int kBoardMarginDivisor = 55;
constexpr int kMinBand = 24;
constexpr int kSideMargins = 36;

// Returning on an empty part before the separator is added avoids leading or doubled dots: a blank
// event with Paris and 1858 gives just the place, one dot and the year.
void appendPart(std::string& line, const std::string& part) {
    if (part.empty()) return;
    if (!line.empty()) line += kMetaSeparator;
    line += part;
}

}  // namespace

std::string historicalMetaLine(const ChessGameState& game) {
    std::string line;
    appendPart(line, upperCaseUtf8(trimWhiteSpace(game.HistoricalEvent)));
    appendPart(line, upperCaseUtf8(trimWhiteSpace(game.HistoricalLocation)));
    appendPart(line, trimWhiteSpace(game.HistoricalYear));
    return line;
}

HistoricalTitleTexts historicalTitleTexts(const ChessGameState& game) {
    HistoricalPlayers players = splitHistoricalTitle(game.HistoricalTitle);
    return {upperCaseUtf8(players.White), upperCaseUtf8(players.Black), historicalMetaLine(game)};
}

std::string historicalTitleKey(const HistoricalTitleTexts& texts,
                               const HistoricalTitleFontPack& pack) {
    return texts.White + "|" + texts.Black + "|" + texts.Meta + "|" + std::to_string(pack.MainFont);
}

bool historicalTitleWanted(const Settings& s, const ChessGameState& state) {
    if (s.GameMode != GameMode::Historical || !state.Active) return false;
    // A user's game may name no player; its event, place or year still make a title.
    if (state.HistoricalTitle.empty() && historicalMetaLine(state).empty()) return false;
    // A game with Historical set loses its title once ScriptIndex reaches the script's size, so an
    // empty script gives none at all.
    if (state.Historical && state.ScriptIndex >= static_cast<int>(state.Script.size())) {
        return false;
    }
    switch (state.Phase) {
        case Phase::MateTopple:
        case Phase::MateGlow:
        case Phase::MateBurst:
        case Phase::FadeOut:
            return false;
        default:
            return true;
    }
}

double historicalTitleAlpha(double now, double titleStart) {
    return smoother(clamp((now - titleStart) / kTitleFadeInSec, 0, 1));
}

int projectedSceneTopY(int width, int height, Vec3 eye, Vec3 target, double fieldOfView,
                       double boardAngle) {
    const Vec3 f = normalize(sub(target, eye));
    Vec3 r = normalize(cross(f, {0, 0, 1}));
    // Looking straight up or down makes f parallel to the z axis and the cross product vanish; the
    // x axis then stands in, so that u is still a usable up direction.
    if (dot(r, r) < kDegenerateRight) r = {1, 0, 0};
    const Vec3 u = cross(r, f);
    const double a = boardAngle * kPi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double k = verticalViewTangent(fieldOfView, width, height);
    if (k <= kMinFovTangent) return height / 2;

    const double corners[4][2] = {{-kSceneHalfExtent, -kSceneHalfExtent},
                                  {kSceneHalfExtent, -kSceneHalfExtent},
                                  {kSceneHalfExtent, kSceneHalfExtent},
                                  {-kSceneHalfExtent, kSceneHalfExtent}};
    bool found = false;
    int top = 0;
    for (double z : {0.0, kSceneTopZ}) {
        for (const auto& corner : corners) {
            const Vec3 p = {corner[0] * c - corner[1] * s, corner[0] * s + corner[1] * c, z};
            const Vec3 d = sub(p, eye);
            const double depth = dot(d, f);
            // Corners at or behind the near plane are left out: the division by depth below would
            // blow up near zero and mirror them when negative.
            if (depth <= kNearPlane) continue;
            const double row = height * ((dot(d, u) / (depth * k)) + 1) * 0.5;
            // Limited before the conversion so a corner far off screen cannot overflow it.
            const int y = static_cast<int>(clamp(row, 0, height));
            top = found ? std::max(top, y) : y;
            found = true;
        }
    }
    return found ? top : height / 2;
}

int historicalTitleMaxWidth(int width) {
    return width - kSideMargins;
}

HistoricalTitlePlacement placeHistoricalTitle(int width, int height, int sceneTop, int texW,
                                              int texH) {
    const int upper = height - std::max(kMinTopMargin, height / kTopMarginDivisor);
    const int lower = sceneTop + std::max(kMinBoardMargin, height / kBoardMarginDivisor);
    // The band keeps at least 24 rows even when the board reaches the top, and may then overlap
    // it. With height 1080 and sceneTop 900, upper is 1062, lower 919 and the band 143 rows.
    int bottom = std::min(lower, upper - kMinBand);
    const int band = upper - bottom;

    double scale = 1;
    if (texW > width - kSideMargins && texW > 0) {
        scale = std::min(1.0, static_cast<double>(width - kSideMargins) / texW);
    }
    if (texH > band && texH > 0) scale = std::min(scale, static_cast<double>(band) / texH);
    // The band is never below 24, so only a window no wider than the side margins can bring a
    // scale of zero or less here.
    if (scale <= 0) scale = 1;

    const int h = static_cast<int>(std::floor(texH * scale + 0.5));
    // A texture 100 rows high in a band of 143 from row 919 moves up by 21 to 940, which puts its
    // centre on row 990.
    if (h < band) bottom += (band - h) / 2;
    return {width / 2, bottom + h / 2, scale};
}
