/*
 * Splits a text into runs of code points, each for one face, using tables that tell which face has
 * which letter. splitRunsByCoverage walks the text once, picks a face for each word, space or
 * single letter through faceForWhole, and hands every code point to append, which joins
 * neighbours. The runs therefore cover the text in order, without gaps or overlaps.
 */
#include "title/title_coverage.h"

#include <algorithm>

namespace {

// Separators between the words of a name: the space, the no-break space, the ideographic space
// and the other spaces of Unicode's Zs category.
bool isSpace(char32_t c) {
    return c == U' ' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// A table shorter than the text counts as lacking the letters past its end.
bool has(const FaceCoverage& coverage, int face, size_t i) {
    const std::vector<bool>& letters = coverage.Has[static_cast<size_t>(face)];
    return i < letters.size() && letters[i];
}

int faceCount(const FaceCoverage& coverage) {
    return static_cast<int>(coverage.Has.size());
}

// The first face that has every letter of [begin, end); kNoFace when none has.
int faceForWhole(const FaceCoverage& coverage, size_t begin, size_t end) {
    for (int face = 0; face < faceCount(coverage); ++face) {
        bool all = true;
        for (size_t i = begin; i < end && all; ++i)
            all = has(coverage, face, i);
        if (all) return face;
    }
    return kNoFace;
}

void append(std::vector<FaceRun>& runs, int face, size_t i) {
    if (!runs.empty() && runs.back().Face == face && runs.back().End == i) {
        runs.back().End = i + 1;
    } else {
        runs.push_back({face, i, i + 1});
    }
}

}  // namespace

bool titleFaceCoversAll(const std::vector<bool>& titleFace) {
    return std::all_of(titleFace.begin(), titleFace.end(), [](bool b) { return b; });
}

std::vector<FaceRun> splitRunsByCoverage(const std::u32string& text, const FaceCoverage& coverage) {
    std::vector<FaceRun> runs;
    size_t i = 0;
    while (i < text.size()) {
        if (isSpace(text[i])) {
            // Keeping the space in the face before it avoids a needless break. If the title face
            // has A, B and the space but not C or D, and face 1 has them all, "AB CD" becomes face
            // 0 for 0 to 3 and face 1 for 3 to 5.
            const int before = runs.empty() ? kNoFace : runs.back().Face;
            const int face = before != kNoFace && has(coverage, before, i)
                                 ? before
                                 : faceForWhole(coverage, i, i + 1);
            append(runs, face, i);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !isSpace(text[end]))
            ++end;
        const int whole = faceForWhole(coverage, i, end);
        for (size_t k = i; k < end; ++k)
            append(runs, whole != kNoFace ? whole : faceForWhole(coverage, k, k + 1), k);
        i = end;
    }
    return runs;
}
