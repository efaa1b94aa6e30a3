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

// Spotlight shade in [0, 1] of a point and normal of a displayed piece, in board coordinates
// before the board's rotation.
double capturedSpotlightShade(bool byWhite, Vec3 point, Vec3 normal);
// The grey in [0, 1] a face of a white or black piece shows at that point.
double capturedFaceGray(bool pieceWhite, bool byWhite, Vec3 point, Vec3 normal);
