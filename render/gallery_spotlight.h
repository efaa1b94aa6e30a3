// The software spotlight that shades the captured-piece gallery: one light per row hanging
// towards the board, its cone and strength under the settings, and the grey it gives a point of
// a displayed piece. The gallery passes read it.
#pragma once

#include "chess/gallery.h"
#include "geometry/vec.h"
#include "settings/settings.h"

double capturedPieceBrightnessFactor(const Settings& s);
double capturedSpotlightIntensityFactor(const Settings& s);
Vec3 capturedSpotlightPosition(bool byWhite);

// One row's spotlight with everything that does not depend on the lit point: where it hangs,
// where it aims, its cone and its strength under the settings. The gallery pass makes one per
// row and frame rather than one per vertex.
struct CapturedSpotlight {
    bool ByWhite;       // the row it lights
    Vec3 Position;      // capturedSpotlightPosition
    Vec3 Axis;          // unit, towards the row's centre line
    double ConeEdge;    // cosine of the cone's half angle
    double Strength;    // brightness x gain x intensity, the lit term's factor
    double Brightness;  // capturedPieceBrightnessFactor
};

CapturedSpotlight capturedSpotlightFor(const Settings& s, bool byWhite);

// Spotlight shade in [0, 1] of a point and normal of a displayed piece, in board coordinates
// before the board's rotation.
double capturedSpotlightShade(const Settings& s, bool byWhite, Vec3 point, Vec3 normal);
double capturedSpotlightShade(const CapturedSpotlight& light, Vec3 point, Vec3 normal);
// The grey in [0, 1] a face of a white or black piece shows at that point.
double capturedFaceGray(const Settings& s, bool pieceWhite, bool byWhite, Vec3 point, Vec3 normal);
double capturedFaceGray(const CapturedSpotlight& light, bool pieceWhite, Vec3 point, Vec3 normal);
