// The contact envelope of a piece mesh: the piece's largest radius about its vertical axis, by
// height level and angular sector. Built once per piece kind by the hand pose fitting; the digit
// seating reads it to put finger tips on the piece's surface and keep the digits out of it.
#pragma once

#include <vector>

#include "geometry/vec.h"

struct PieceContactEnvelope {
    double MinZ;  // lowest z of the piece mesh
    double MaxZ;  // highest z of the piece mesh
    int HeightBins;
    int AngleBins;
    // Largest sampled distance from the axis per cell, level-major (level * AngleBins + sector);
    // 0 where nothing was sampled.
    std::vector<double> CellRadii;
    // Largest sampled distance per level; empty levels interpolated from their neighbours.
    std::vector<double> LevelRadii;
    // What radiusAt answers for each cell, laid out as CellRadii: the fitting asks it for every
    // hand vertex of every pose, so the window is searched once per cell here.
    std::vector<double> WindowRadii;

    // The piece's radius in the horizontal direction (x, y) at height z: the largest cell in the
    // 5 x 5 window of levels and sectors around it, else its level's radius; 0 off the piece's
    // height range and for an empty envelope.
    double radiusAt(double x, double y, double z) const;
};

// Samples every face at its corners, edge midpoints and centroid. Both bin counts are raised to
// at least 24; a missing or empty mesh gives an empty envelope.
PieceContactEnvelope makePieceContactEnvelope(const Mesh* mesh, int heightBins, int angleBins);
