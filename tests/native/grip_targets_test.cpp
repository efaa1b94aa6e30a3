// Grip targets: the widest slice of a piece's upper half and the lookups' defaults.
#include <gtest/gtest.h>

#include "hand/grip_targets.h"
#include "tests/helpers/print_vocabulary.h"

namespace {

// A triangle whose three corners lie at height z across the given width in x.
Triangle flatAt(double z, double halfWidth) {
    return {{-halfWidth, 0, z}, {halfWidth, 0, z}, {0, halfWidth * 0.5, z}};
}

TEST(GripTarget, WidestUpperSliceWins) {
    Mesh m;
    m.Faces = {flatAt(0, 2.0), flatAt(1.2, 0.3), flatAt(1.6, 0.5), flatAt(2.0, 0.1)};
    PieceGripTarget g = measureUpperHalfGripTarget(&m);
    EXPECT_DOUBLE_EQ(g.Height, 1.6);
    EXPECT_DOUBLE_EQ(g.Radius, 0.5);
    EXPECT_DOUBLE_EQ(g.PieceWidth, 4.0);  // the lower half counts for the overall size
    EXPECT_DOUBLE_EQ(g.PieceHeight, 2.0);
}

TEST(GripTarget, EqualWidthsPreferTheLowerSliceAndTheTopFallsInTheLastBin) {
    Mesh m;
    m.Faces = {flatAt(0, 0.2), flatAt(1.5, 0.4), flatAt(2.0, 0.4)};
    PieceGripTarget g = measureUpperHalfGripTarget(&m);
    EXPECT_DOUBLE_EQ(g.Height, 1.5);
    m.Faces = {flatAt(0, 0.2), flatAt(2.0, 0.4)};  // only the top slice has three points
    EXPECT_DOUBLE_EQ(measureUpperHalfGripTarget(&m).Height, 2.0);
}

TEST(GripTarget, DefaultsForMissingEmptyAndThinMeshes) {
    PieceGripTarget none = measureUpperHalfGripTarget(nullptr);
    EXPECT_EQ(none.Height, 1);
    EXPECT_EQ(none.Radius, 0.25);
    EXPECT_EQ(none.PieceWidth, 0.5);
    EXPECT_EQ(none.PieceHeight, 1);
    Mesh flat;
    flat.Faces = {flatAt(0, 1)};  // no height at all
    PieceGripTarget f = measureUpperHalfGripTarget(&flat);
    EXPECT_EQ(f.Height, 1);
    EXPECT_EQ(f.PieceWidth, 2);
    // Upper half with slices of fewer than three points: true size, default grip.
    Mesh sparse;
    sparse.Faces = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 2}}};
    PieceGripTarget s = measureUpperHalfGripTarget(&sparse);
    EXPECT_EQ(s.Height, 1);
    EXPECT_EQ(s.Radius, 0.25);
    EXPECT_EQ(s.PieceHeight, 2);
}

TEST(GripTarget, LookupsFallBackForKindsNotMeasured) {
    GripTargets targets;
    targets[PieceKind::Rook] = {0.9, 0.3, 0.86, 1.05};
    EXPECT_EQ(pieceGripHeight(targets, PieceKind::Rook), 0.9);
    EXPECT_EQ(pieceOverallWidth(targets, PieceKind::Rook), 0.86);
    EXPECT_EQ(pieceOverallHeight(targets, PieceKind::Rook), 1.05);
    EXPECT_EQ(pieceGripRadius(targets, PieceKind::Rook), 0.3);
    EXPECT_TRUE(pieceGripTarget(targets, PieceKind::Rook).has_value());
    EXPECT_FALSE(pieceGripTarget(targets, PieceKind::Queen).has_value());
    EXPECT_EQ(pieceGripHeight(targets, PieceKind::Queen), 1);
    EXPECT_EQ(pieceOverallWidth(targets, PieceKind::Queen), 0.5);
    EXPECT_EQ(pieceOverallHeight(targets, PieceKind::Queen), 1);
    EXPECT_EQ(pieceGripRadius(targets, PieceKind::Queen), 0.25);
    const GripPiece queen = gripPieceFor(targets, PieceKind::Queen);
    EXPECT_EQ(queen.Kind, PieceKind::Queen);
    EXPECT_EQ(queen.Target.Radius, 0.25);
}

}  // namespace
