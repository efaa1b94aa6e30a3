// The captured-piece gallery's records: one row per capturing side beside the board, the order
// and times of the captures, and where each entry stands as its row re-centres. The playback
// records a capture when its burst ends and empties the rows with each game; the gallery's
// drawing reads them.
#pragma once

#include <map>
#include <vector>

#include "chess/pieces.h"
#include "settings/settings.h"

struct CapturedPieceDisplay {
    const ::Mesh* Mesh;  // the captured piece's mesh
    bool White;          // the captured piece's colour
    PieceKind Kind;
    double Rot;            // its yaw on the board, radians
    bool CapturedByWhite;  // the capturing side: selects the row
    double AnimFromX;      // the slide along the row, from and to
    double AnimToX;
    double AnimStart;    // scene time the slide began; 0 when none
    double FadeInStart;  // scene time of the capture
};

using CapturedRow = std::vector<CapturedPieceDisplay>;

// Each kind's overall width, which sets its slot in a row; a kind missing here counts 0.5 wide.
using PieceWidths = std::map<PieceKind, double>;

struct CapturedPieceTransform {
    double X;
    double Y;
    double Z;
    double Yaw;  // radians
};

// Appends the piece to the capturing side's row; the earlier entries slide from where they stand
// now to their places in the re-centred row while the new one fades in.
void recordCapturedPiece(CapturedRow& row, const PieceInstance& piece, bool capturedByWhite,
                         double sceneTime, const PieceWidths& widths, const Settings& s);

// The x of each entry in a freshly laid-out row centred on x = 0.
std::vector<double> capturedRowLayoutXs(const CapturedRow& list, const PieceWidths& widths,
                                        const Settings& s);
double capturedDisplayX(const CapturedPieceDisplay& entry, double sceneTime);
CapturedPieceTransform capturedPieceTransform(const CapturedRow& list, int index, bool byWhite,
                                              double sceneTime);
double capturedDisplayAlpha(const CapturedPieceDisplay& entry, double sceneTime);

double capturedRowY(bool byWhite);
// CapturedPieceScale as a factor within 0.1..1.
double capturedPieceScaleFactor(const Settings& s);
double smoothstep01(double x);
