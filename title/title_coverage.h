// Which typeface draws each part of a title's text: the title face where it has the letters,
// otherwise a fallback face of the system that has them, so that names in any script show as
// letters, never as boxes or blanks. A word goes whole to one face where a face has all of it,
// so that its letters match. The platforms' text rasterisers (GDI, FreeType) ask which glyphs
// each face has and draw the runs this split gives.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A stretch of the text's code points drawn with one face: face 0 is the title face, the others
// the fallback faces in the order they are tried; kNoFace for letters no face has.
struct FaceRun {
    int Face;
    size_t Begin;  // code point indexes, End exclusive
    size_t End;
};

constexpr int kNoFace = -1;

// Which faces have a glyph for each code point of a text: Has[face][i].
struct FaceCoverage {
    std::vector<std::vector<bool>> Has;
};

// The runs of the text: each word (between spaces) with the title face when it has all of it,
// else with the first fallback face that has all of it, else letter by letter with the first
// face that has the letter; a space goes with the run before it where that face has it. Adjacent
// parts of one face make one run. Nothing for an empty text.
std::vector<FaceRun> splitRunsByCoverage(const std::u32string& text, const FaceCoverage& coverage);

// Whether the title face alone draws the whole text, so no fallback is needed.
bool titleFaceCoversAll(const std::vector<bool>& titleFace);

// What stands for a letter that no face has: a question mark of the title face.
constexpr char32_t kMissingLetter = U'?';
