// The captured-piece gallery's data: one row per capturing side beside the board, its layout,
// slides and fade-ins, and the software spotlight that shades it. The playback records captures
// and empties the rows per game; the gallery drawing passes read them.
#pragma once

#include <string>
#include <vector>

#include "geometry/vec.h"

struct CapturedPieceDisplay {
    const ::Mesh* Mesh;  // the captured piece's mesh
    bool White;          // the captured piece's colour
    std::string Kind;
    double Rot;            // its yaw on the board, radians
    bool CapturedByWhite;  // the capturing side: selects the row
    double AnimFromX;      // the slide along the row, from and to
    double AnimToX;
    double AnimStart;    // scene time the slide began; 0 when none
    double FadeInStart;  // scene time of the capture
};

// In capture order; emptied when a game starts.
extern std::vector<CapturedPieceDisplay> capturedByWhiteDisplays;
extern std::vector<CapturedPieceDisplay> capturedByBlackDisplays;

struct CapturedPieceTransform {
    double X;
    double Y;
    double Z;
    double Yaw;  // radians
};

// Appends pieces[pieceIndex] to the capturing side's row; the earlier entries slide from where
// they stand now to their places in the re-centred row while the new one fades in.
void recordCapturedPiece(int pieceIndex, bool capturedByWhite, double sceneTime);
void clearCapturedDisplays();

// The x of each entry in a freshly laid-out row centred on x = 0.
std::vector<double> capturedRowLayoutXs(const std::vector<CapturedPieceDisplay>& list);
double capturedDisplayX(const CapturedPieceDisplay& entry, double sceneTime);
CapturedPieceTransform capturedPieceTransform(const std::vector<CapturedPieceDisplay>& list,
                                              int index, bool byWhite, double sceneTime);

double capturedRowY(bool byWhite);
double capturedPieceScaleFactor();
double capturedPieceBrightnessFactor();
double capturedSpotlightIntensityFactor();
Vec3 capturedSpotlightPosition(bool byWhite);
double capturedDisplayAlpha(const CapturedPieceDisplay& entry, double sceneTime);
double smoothstep01(double x);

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

CapturedSpotlight capturedSpotlightFor(bool byWhite);

// Spotlight shade in [0, 1] of a point and normal of a displayed piece, in board coordinates
// before the board's rotation.
double capturedSpotlightShade(bool byWhite, Vec3 point, Vec3 normal);
double capturedSpotlightShade(const CapturedSpotlight& light, Vec3 point, Vec3 normal);
// The grey in [0, 1] a face of a white or black piece shows at that point.
double capturedFaceGray(bool pieceWhite, bool byWhite, Vec3 point, Vec3 normal);
double capturedFaceGray(const CapturedSpotlight& light, bool pieceWhite, Vec3 point, Vec3 normal);
