// The arithmetic of the gallery's drawing passes: where a mesh point and normal of a captured
// piece end up in its row, the grey the spotlight gives it there, and the opacities and greys
// of the wire overlay and the exclusive-or wireframe.
#include <algorithm>
#include <cmath>
#include <functional>

#include "chess_test_support.h"
#include "geometry/piece_meshes.h"
#include "geometry/revolved.h"
#include "geometry/scalar.h"
#include "render/gallery_draw.h"
#include "render/gallery_spotlight.h"
#include "render/smooth_normals.h"

namespace {

// Fixture for the drawing arithmetic. googletest makes a new instance for each test, so both
// caches start empty and a settings change in one test doesn't reach the next through the members
// declared here.
class GalleryDraw : public ChessStateTest {
  protected:
    void SetUp() override {
        ChessStateTest::SetUp();
        // A scale of 50 becomes a factor of 0.5 in the placement. The literal coordinates expected
        // below depend on it.
        settings.CapturedPieceScale = 50;
    }

    // An entry standing at x in its row, fully faded in, turned by rot on the board.
    static CapturedPieceDisplay standing(bool byWhite, double x, double rot, bool white = false) {
        // Both row positions are x, so the entry doesn't slide, and both start times are 0, so at
        // scene time 1 the fade is long over. The mesh is null because the tests using this helper
        // pass their points and normals in themselves.
        return {nullptr, white, PieceKind::Pawn, rot, byWhite, x, x, 0, 0};
    }
    // Placement goes through sines and cosines of multiples of a quarter turn, which leave tiny
    // residues where the expected value is a plain 0, hence a tolerance instead of equality.
    static void expectNear(Vec3 a, Vec3 b, const char* what) {
        EXPECT_NEAR(a.X, b.X, 1e-12) << what;
        EXPECT_NEAR(a.Y, b.Y, 1e-12) << what;
        EXPECT_NEAR(a.Z, b.Z, 1e-12) << what;
    }

    SmoothNormalCaches normals;
    KeptGalleryGrays keptGrays;
};

TEST_F(GalleryDraw, PointsAndNormalsArePlacedAsThePassPlacesThem) {
    // White's row: turned half a turn more than on the board, scaled to a half.
    const std::vector<CapturedPieceDisplay> white = {standing(true, 0.5, 0)};
    // At time 3 nothing is moving or fading any more, so only the row, the turn and the scale
    // decide the result.
    const CapturedPlacement w = capturedPlacementFor(settings, white, 0, 3);
    EXPECT_NEAR(w.Transform.Yaw, kPi, 1e-12);
    EXPECT_EQ(w.Scale, 0.5);
    expectNear(capturedPlacedPoint(w, {0, 0, 0}), {0.5, -5.25, 0.02}, "base centre");
    // Worked through: half a turn takes (1, 0, 0) to (-1, 0, 0), the scale makes it -0.5, and the
    // entry's x of 0.5 brings it to 0.
    expectNear(capturedPlacedPoint(w, {1, 0, 0}), {0, -5.25, 0.02}, "local +x");
    // The height is scaled before the base height is added: 2 * 0.5 + 0.02 = 1.02. In y, the
    // turned and halved 1 gives -5.25 - 0.5 = -5.75.
    expectNear(capturedPlacedPoint(w, {0, 1, 2}), {0.5, -5.75, 1.02}, "local +y, raised");
    // Normals are only turned, neither scaled nor moved, so a unit normal stays a unit normal even
    // though the piece is drawn at half size.
    expectNear(capturedTurnedNormal(w, {0, 1, 0}), {0, -1, 0}, "normal of local +y");
    expectNear(capturedTurnedNormal(w, {0, 0, 1}), {0, 0, 1}, "upward normal");

    // Black's row, a piece that stood turned a quarter on the board.
    const std::vector<CapturedPieceDisplay> black = {standing(false, 0, 0),
                                                     standing(false, -1, kPi / 2)};
    // Index 1 is asked for on purpose: the position and the turn must come from that entry and not
    // from the first one in the row.
    const CapturedPlacement b = capturedPlacementFor(settings, black, 1, 3);
    EXPECT_NEAR(b.Transform.Yaw, 1.5 * kPi, 1e-12);
    // The quarter turn on the board plus the added half turn is 1.5 pi, which takes local +x to
    // -y. From the row's y of 5.25 that gives 5.25 - 0.5 = 4.75.
    expectNear(capturedPlacedPoint(b, {1, 0, 0}), {-1, 4.75, 0.02}, "black row, local +x");
    expectNear(capturedTurnedNormal(b, {1, 0, 0}), {0, -1, 0}, "black row, normal of +x");
}

TEST_F(GalleryDraw, TheSideFacingTheBoardIsTheBrightOne) {
    // Turned half a turn more than on the board, a piece that stood unturned shows its local -y
    // side to the board from white's row (the board lies at +y) and its +y side from black's.
    struct Case {
        const char* Name;
        CapturedPieceDisplay Entry;
        double TowardsBoardY;  // local y of the side facing the board
    };
    // The last case shows that the board rotation counts: pi plus the added half turn is a full
    // turn, so local -y stays -y, which is where the board lies from black's row.
    const Case cases[] = {
        {"black piece in white's row", standing(true, 0, 0), -1},
        {"white piece in white's row", standing(true, 0.4, 0, true), -1},
        {"white piece in black's row", standing(false, 0, 0, true), 1},
        {"turned black piece in black's row", standing(false, 0, kPi), -1},
    };
    for (const Case& c : cases) {
        const std::vector<CapturedPieceDisplay> row = {c.Entry};
        const CapturedPlacement place = capturedPlacementFor(settings, row, 0, 1);
        const double d = c.TowardsBoardY;
        // Front and back are probed at mirrored points, 0.3 from the piece's axis at height 0.6,
        // each with the normal pointing straight outwards, so the two greys differ only through
        // the side they face.
        const double front = capturedGrayAt(c.Entry, place, {0, 0.3 * d, 0.6}, {0, d, 0});
        const double back = capturedGrayAt(c.Entry, place, {0, -0.3 * d, 0.6}, {0, -d, 0});
        // The factor of 4 demands a clear contrast, so that a piece turned the wrong way round
        // fails instead of passing on a slight difference.
        EXPECT_GT(front, 4 * back) << c.Name;
        EXPECT_LE(front, 1) << c.Name;
        // The same grey reached in separate steps: place the point, turn the normal, then shade in
        // row coordinates. The shortcut must agree exactly, so it may not shade in the mesh's own
        // coordinates.
        const double expectedFront = capturedFaceGray(
            settings, c.Entry.White, c.Entry.CapturedByWhite,
            capturedPlacedPoint(place, {0, 0.3 * d, 0.6}), capturedTurnedNormal(place, {0, d, 0}));
        EXPECT_EQ(front, expectedFront) << c.Name;
    }
}

TEST_F(GalleryDraw, OverlayIsFaintAndFollowsTheFadeWithoutThreshold) {
    struct Case {
        const char* Name;
        int64_t Opacity;
        int64_t Dimness;
        double FadeInStart;  // with the frame at scene time 1
        bool White;
        double Alpha;
    };
    // The expected alphas are 0.18 times the opacity share, the dimming factor and the fade.
    // Dimness 50 leaves a factor of 0.6 and dimness 100 leaves 0.2, so 0.18 * 0.6 = 0.108 and 0.18
    // * 0.2 = 0.036. Halfway through the 0.42 s fade, 0.21 s after its start, 0.18 becomes 0.09.
    const Case cases[] = {
        {"full opacity, no dimming", 100, 0, 0, true, 0.18},
        {"default-like opacity", 55, 0, 0, false, 0.099},
        {"dimmed to the floor", 100, 100, 0, true, 0.036},
        {"half dimmed", 100, 50, 0, true, 0.108},
        {"no overlay", 0, 0, 0, true, 0},
        {"fading in, at half", 100, 0, 1 - 0.21, true, 0.09},
        {"just captured", 100, 0, 1, true, 0},
    };
    for (const Case& c : cases) {
        settings.WireOverlayOpacity = c.Opacity;
        settings.CapturedPieceDimness = c.Dimness;
        CapturedPieceDisplay entry = standing(true, 0, 0, c.White);
        entry.FadeInStart = c.FadeInStart;
        EXPECT_NEAR(capturedOverlayAlpha(settings, entry, 1), c.Alpha, 1e-12) << c.Name;
    }
    // The overlay's grey depends on the piece's colour alone; opacity, dimming and fade act only
    // through the alpha.
    EXPECT_EQ(capturedOverlayGray(true), 0.72);
    EXPECT_EQ(capturedOverlayGray(false), 0.32);
}

TEST_F(GalleryDraw, InverseGreyIsAtMostThirtyFiveHundredths) {
    struct Case {
        int64_t Dimness;
        double FadeInStart;
        double Gray;
    };
    // The dimming factors are those of the overlay: 0.35 * 0.6 = 0.21 and 0.35 * 0.2 = 0.07. There
    // is no alpha here, so the fade scales the grey itself, down to 0 for a piece just captured;
    // an exclusive-or with 0 leaves the picture unchanged.
    const Case cases[] = {
        {0, 0, 0.35}, {50, 0, 0.21}, {100, 0, 0.07}, {0, 1 - 0.21, 0.175}, {0, 1, 0},
    };
    for (const Case& c : cases) {
        settings.CapturedPieceDimness = c.Dimness;
        CapturedPieceDisplay entry = standing(false, 0, 0);
        entry.FadeInStart = c.FadeInStart;
        EXPECT_NEAR(capturedInverseGray(settings, entry, 1), c.Gray, 1e-12)
            << c.Dimness << " " << c.FadeInStart;
    }
}

TEST_F(GalleryDraw, SmoothShadeModelNeedsTheSmoothedStyleAndSomeSmoothing) {
    struct Case {
        Shading Style;
        int64_t Amount;
        bool Smooth;
    };
    // Smoothing by 0 counts as flat even in the smoothed style, and a style value other than the
    // smoothed one, such as 7, falls back to flat as well.
    const Case cases[] = {{Shading::Smoothed, 60, true},
                          {Shading::Smoothed, 0, false},
                          {Shading::Faceted, 60, false},
                          {static_cast<Shading>(7), 60, false}};
    for (const Case& c : cases) {
        Settings s = defaultSettings();
        s.ShadingStyle = c.Style;
        s.SmoothingAmount = c.Amount;
        EXPECT_EQ(capturedSmoothShadeModel(s), c.Smooth)
            << static_cast<int64_t>(c.Style) << " " << c.Amount;
    }
}

// What the spotlight formula gives, written out as the gallery's design states it, with the
// light's position, aim and factors derived for every point.
double spotlightShadeAsDesigned(const Settings& settings, bool byWhite, Vec3 p, Vec3 n) {
    const Vec3 light = capturedSpotlightPosition(byWhite);
    // The light wraps a little past the edge: a surface at right angles to it still gets 0.18 /
    // 1.18, about 0.15, and it reaches 0 only where the cosine falls to -0.18.
    const double d = clamp((dot(n, normalize(sub(light, p))) + 0.18) / 1.18, 0, 1);
    const Vec3 axis = normalize({0, capturedRowY(byWhite) - light.Y, -2.01});
    // Points behind the light have a negative cosine; raising it to 0 keeps them below the cone's
    // edge and so unlit.
    const double c = std::max(0.0, dot(axis, normalize(sub(p, light))));
    const double edge = std::cos(0.7155849933176751);
    // The cone's half angle is about 41 degrees, with an edge cosine near 0.755. The light rises
    // from 0 at the edge to 1 on the axis, so there is no hard rim.
    const double s = c > edge ? smoothstep01((c - edge) / (1 - edge)) : 0;
    // The board lies at +y from white's row and at -y from black's, so f measures how far the
    // normal faces the board.
    const double f = std::max(0.0, byWhite ? n.Y : -n.Y);
    const double back = std::max(0.0, 1 - f);
    // Outside the cone only the last two terms remain: 0.006 for a normal straight towards the
    // board and 0.02 for one facing away. Floating-point products depend on their order, so
    // regrouping these factors could change the last bit and break the exact comparison.
    return clamp(capturedPieceBrightnessFactor(settings) * 2.15 *
                         capturedSpotlightIntensityFactor(settings) * s * (0.13 + 0.87 * f) * d +
                     0.014 * back + 0.006,
                 0, 1);
}

TEST_F(GalleryDraw, RowSpotlightShadesBitForBitAsTheFormula) {
    // A spotlight made once per row must give exactly the bits of the formula evaluated in full
    // for every point: lit, grazing, outside the cone, behind, and at the light itself.
    const int64_t dimness[] = {0, 70, 100};
    const int64_t intensity[] = {0, 80, 100};
    for (int64_t dim : dimness) {
        for (int64_t lit : intensity) {
            settings.CapturedPieceDimness = dim;
            settings.CapturedSpotlightIntensity = lit;
            for (bool byWhite : {true, false}) {
                // Made after the settings of this round are in place, because the spotlight
                // carries factors derived from them and isn't told about later changes.
                const CapturedSpotlight light = capturedSpotlightFor(settings, byWhite);
                const double rowY = capturedRowY(byWhite);
                // The steps 0.75, 0.5 and 0.625 are exact in binary, so the loops reach their end
                // values without drift: 9 * 9 * 5 = 405 points for each row and pair of settings.
                for (double x = -3; x <= 3; x += 0.75) {
                    for (double dy = -1.5; dy <= 2.5; dy += 0.5) {
                        for (double z = 0; z <= 2.5; z += 0.625) {
                            // The offset is mirrored for black's row, so a positive dy leads
                            // towards the board in both rows.
                            const Vec3 p{x, rowY + (byWhite ? dy : -dy), z};
                            for (Vec3 n : {Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{0.6, 0, 0.8},
                                           Vec3{0, 0.28, -0.96}, Vec3{}}) {
                                const double expected =
                                    spotlightShadeAsDesigned(settings, byWhite, p, n);
                                EXPECT_EQ(capturedSpotlightShade(light, p, n), expected);
                                EXPECT_EQ(capturedSpotlightShade(settings, byWhite, p, n),
                                          expected);
                            }
                        }
                    }
                }
                // Here the direction between the point and the light has no length, so both ways
                // of computing must treat a zero vector alike.
                const Vec3 atLight = light.Position;
                EXPECT_EQ(capturedSpotlightShade(light, atLight, {0, 0, 1}),
                          spotlightShadeAsDesigned(settings, byWhite, atLight, {0, 0, 1}));
            }
        }
    }
}

TEST_F(GalleryDraw, KeptGreysAreTheGreysOfTheFrame) {
    // Two pieces in white's row, the second sliding in; after every change the greys kept for
    // each entry must be exactly those computed afresh for the frame.
    static const Mesh pawn = makeRevolvedMesh(pawnProfile(), 10);
    // The meshes are static because the entries hold plain pointers to them, and those must stay
    // valid for as long as the game state keeps the entries.
    static const Mesh rook = makeRevolvedMesh({{0.35, 0}, {0.3, 0.5}, {0.33, 0.8}}, 15);
    static Mesh changing;
    // Assigned separately from the declaration: a static is initialised only once, so a repeated
    // run in the same process would otherwise start with the rook left by the last one.
    changing = pawn;
    game.CapturedByWhite.clear();
    game.CapturedByWhite.push_back({&pawn, false, PieceKind::Pawn, 0, true, 0, -0.4, 1, 1});
    game.CapturedByWhite.push_back({&changing, true, PieceKind::Rook, kPi, true, 0.9, 0.4, 1, 1});
    double t = 1.1;  // within the 0.42 s slide
    struct Step {
        const char* What;
        std::function<void()> Change;
    };
    // The steps build on each other, each starting from the settings, time and row the previous
    // one left, so their order matters. Between them they alter the inputs of a grey: placement,
    // light, scale, style, smoothing amount, the mesh's faces at an unchanged address, and the
    // piece in a slot.
    const Step steps[] = {
        {"first frame", [this] {}},
        {"next frame of the slide", [&] { t += 1.0 / 60; }},
        {"slide over", [&] { t = 5; }},
        {"at rest", [this] {}},
        {"dimmer", [this] { settings.CapturedPieceDimness = 20; }},
        {"weaker spotlight", [this] { settings.CapturedSpotlightIntensity = 35; }},
        {"larger pieces", [this] { settings.CapturedPieceScale = 90; }},
        {"smoothed", [this] { settings.ShadingStyle = Shading::Smoothed; }},
        {"less smoothing", [this] { settings.SmoothingAmount = 40; }},
        {"mesh rebuilt", [this] { changing = rook; }},
        {"faceted again", [this] { settings.ShadingStyle = Shading::Faceted; }},
        {"another piece in the first slot",
         [this] {
             game.CapturedByWhite[0] = {&rook, true, PieceKind::Rook, 0, true, 0, -0.4, 0, 0};
         }},
        {"rows emptied and filled anew",
         [this] {
             game.CapturedByWhite = {{&pawn, true, PieceKind::Pawn, 0.5, true, 0, 0, 0, 0}};
         }},
    };
    for (const Step& step : steps) {
        step.Change();
        const std::vector<CapturedPieceDisplay>& row = game.CapturedByWhite;
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            const CapturedPlacement place = capturedPlacementFor(settings, row, i, t);
            const std::vector<double>& kept =
                capturedSolidGraysKept(keptGrays, settings, normals, true, i, row[i], place);
            EXPECT_EQ(kept, capturedSolidGrays(settings, normals, row[i], place))
                << step.What << ", entry " << i;
        }
    }
    // At rest the greys are not made again.
    const CapturedPlacement place = capturedPlacementFor(settings, game.CapturedByWhite, 0, t);
    // The last step already asked for this entry with the same settings, mesh and placement, so
    // both calls must hand out the same buffer.
    const double* first = capturedSolidGraysKept(keptGrays, settings, normals, true, 0,
                                                 game.CapturedByWhite[0], place)
                              .data();
    EXPECT_EQ(capturedSolidGraysKept(keptGrays, settings, normals, true, 0, game.CapturedByWhite[0],
                                     place)
                  .data(),
              first);
}

TEST_F(GalleryDraw, SolidGreysFollowTheShadingStyle) {
    static Mesh mesh = makeRevolvedMesh(pawnProfile(), 8);
    mesh.Faces.push_back({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});  // no area
    const std::vector<CapturedPieceDisplay> row = {
        {&mesh, true, PieceKind::Pawn, 0, false, 0, 0, 0, 0}};
    const CapturedPlacement place = capturedPlacementFor(settings, row, 0, 1);

    settings.ShadingStyle = Shading::Faceted;
    const std::vector<double> faceted = capturedSolidGrays(settings, normals, row[0], place);
    ASSERT_EQ(faceted.size(), mesh.Faces.size());
    // Greys lie between 0 and 1, so -1 can't be mistaken for black.
    EXPECT_EQ(faceted.back(), -1);  // the face of no area is left out
    const Triangle& t = mesh.Faces.front();
    // In the faceted style a face has a single grey, taken at its centroid with the face normal.
    EXPECT_EQ(faceted.front(),
              capturedGrayAt(row[0], place, mul(add(add(t.A, t.B), t.C), 1.0 / 3), faceNormal(t)));

    settings.ShadingStyle = Shading::Smoothed;
    settings.SmoothingAmount = 100;
    const std::vector<double> smoothed = capturedSolidGrays(settings, normals, row[0], place);
    // Smoothed greys come three to a face in the order A, B, C, and the face without area keeps
    // its three places, so the index stays 3 * face + corner. Index 1 below is therefore corner B
    // of the first face.
    ASSERT_EQ(smoothed.size(), 3 * mesh.Faces.size());
    const TriangleVertexNormals& corners = smoothTriangleNormalsForMesh(normals, &mesh).front();
    EXPECT_EQ(smoothed[1],
              capturedGrayAt(row[0], place, t.B,
                             blendedShadingNormal(settings, faceNormal(t), corners.B)));
    // An entry without a mesh gives no greys at all.
    EXPECT_TRUE(capturedSolidGrays(settings, normals,
                                   {nullptr, true, PieceKind::Pawn, 0, true, 0, 0, 0, 0}, place)
                    .empty());
}

}  // namespace
