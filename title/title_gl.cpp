// The title's OpenGL side: the composed raster uploaded as one texture and drawn as a
// screen-aligned quad in pixel units over the finished frame, at the raster's own size.
#include <GL/gl.h>

#include <optional>

#include "geometry/scalar.h"
#include "title/title.h"
#include "title/title_raster.h"
#include "title/title_texture.h"

namespace {

// Below this the title is invisible and not drawn at all.
constexpr double kMinVisibleAlpha = 0.001;

// Pixel units with y upward, for both matrices, saving the frame's.
void beginPixelSpaceGL(int width, int height) {
    // Lighting would shade the quad, the depth test could hide it behind the scene, and an enabled
    // logic operation would take the place of blending.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_COLOR_LOGIC_OP);
    glEnable(GL_BLEND);
    // The raster keeps its colour apart from its coverage, so alpha alone decides how much of the
    // frame a pixel covers.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    // Each matrix is pushed on its own stack, so endPixelSpaceGL has to follow on every path;
    // nothing may return between the two calls.
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

// Restores the frame's matrices; lighting and the logic operation stay off, since every pass
// sets what it needs.
void endPixelSpaceGL() {
    // Relies on the model-view mode that beginPixelSpaceGL left current, so whatever draws in
    // between must not change the matrix mode.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

// Resets the whole record, key included, so a second call does nothing. The GL context that owns
// the texture must be current.
void clearHistoricalTitleTexture(HistoricalTitleTexture& texture) {
    if (texture.Name != 0) {
        const GLuint name = texture.Name;
        glDeleteTextures(1, &name);
    }
    texture = {};
}

// Drops what was made with the present fonts before making new ones. Cached rasters are keyed by
// font number, and a new font could be given an old number, so a leftover could be mistaken for
// its own.
void initHistoricalTitleGL(TitleState& title) {
    clearHistoricalTitleTexture(title.Texture);
    title.RasterCache.clear();
    // Fitted to the fonts about to go; fitted again to the new ones.
    releaseFittedTitle(title.Fonts, title.Fitted);
    title.Placed = false;
    initHistoricalFont(title.Fonts);
}

void fitHistoricalFontsToHeightGL(TitleState& title, int height) {
    TitleFonts& fonts = title.Fonts;
    if (fonts.DrawableHeight == height || !fonts.Text.MakeFont) return;
    // Stored before the rebuild, so that initHistoricalFont already finds the new height in the
    // fonts.
    fonts.DrawableHeight = height;
    initHistoricalTitleGL(title);
    title.Placed = false;
}

// The fitted title is released while the fonts it was fitted to still exist, so the fonts are
// cleaned up last.
void releaseHistoricalTitleGL(TitleState& title) {
    clearHistoricalTitleTexture(title.Texture);
    title.RasterCache.clear();
    releaseFittedTitle(title.Fonts, title.Fitted);
    title.Placed = false;
    cleanupHistoricalFonts(title.Fonts);
}

// A matching key means no work. Otherwise the old texture is deleted before the new one is
// composed, so a failure leaves no texture at all and the next call tries again.
bool ensureHistoricalTitleTexture(TitleState& title, const std::string& white,
                                  const std::string& black, const std::string& meta,
                                  const HistoricalTitleFontPack& pack) {
    HistoricalTitleTexture& current = title.Texture;
    const std::string key = historicalTitleKey({white, black, meta}, pack);
    if (current.Name != 0 && current.Key == key) return true;
    clearHistoricalTitleTexture(current);
    std::optional<HistoricalTextRaster> raster =
        composeHistoricalTitleRaster(title.Fonts, title.RasterCache, white, black, meta, pack);
    if (!raster || raster->Pixels.empty()) return false;

    const TitleTexture texture = uploadTitleTextureGL(*raster);
    if (texture.Name == 0) return false;

    // W and H are the raster's size in pixels; S and T are the texture coordinates of its far
    // corner.
    current = {texture.Name, raster->W, raster->H, texture.S, texture.T, key};
    return true;
}

// Needs the matrices of beginPixelSpaceGL. The centre counts from the bottom left: a raster 200
// wide at scale 1.5 with centreX 400 runs from 250 to 550.
void drawHistoricalTitleTexture(const HistoricalTitleTexture& texture, int centreX, int centreY,
                                double scale, double alpha) {
    if (texture.Name == 0 || texture.W < 1 || texture.H < 1 || alpha <= kMinVisibleAlpha) return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture.Name);
    glColor4f(1, 1, 1, static_cast<float>(clamp(alpha, 0, 1)));
    const double w = texture.W * scale / 2;
    const double h = texture.H * scale / 2;
    const double s = texture.S;
    const double t = texture.T;
    glBegin(GL_QUADS);
    // The raster's first row is its bottom one, so t = 0 belongs to the lower edge.
    glTexCoord2d(0, 0);
    glVertex3d(centreX - w, centreY - h, 0);
    glTexCoord2d(s, 0);
    glVertex3d(centreX + w, centreY - h, 0);
    glTexCoord2d(s, t);
    glVertex3d(centreX + w, centreY + h, 0);
    glTexCoord2d(0, t);
    glVertex3d(centreX - w, centreY + h, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// The resets come first, even when no title is wanted. Then the title is fitted, its texture made
// and its place chosen, in that order, and later frames reuse all three.
void drawHistoricalTitleGL(TitleState& title, const Settings& s, const ChessGameState& game,
                           int width, int height, double sceneTime, const CameraPose& camera,
                           double boardAngle) {
    if (game.GameNumber != title.Game) {
        clearHistoricalTitleTexture(title.Texture);
        title.RasterCache.clear();
        releaseFittedTitle(title.Fonts, title.Fitted);
        title.Placed = false;
        title.Game = game.GameNumber;
    }
    fitHistoricalFontsToHeightGL(title, height);
    // A new width leaves the fonts alone, but the fit and the place both depend on it.
    if (title.Placed && (title.PlacedWidth != width || title.PlacedHeight != height))
        title.Placed = false;
    if (!historicalTitleWanted(s, game) || title.Fonts.Packs.empty()) return;

    // Fitted and placed once per game, so the title holds still while the camera moves on.
    if (!title.Placed) {
        // Placed stays false when the texture cannot be made, so this can run frame after frame;
        // releasing first frees what the last attempt left.
        releaseFittedTitle(title.Fonts, title.Fitted);
        title.Fitted =
            fitHistoricalTitle(title.Fonts, title.Fonts.Packs.front(), historicalTitleTexts(game),
                               historicalTitleMaxWidth(width));
    }
    const HistoricalTitleTexts& texts = title.Fitted.Texts;
    const HistoricalTitleFontPack& pack = title.Fitted.Pack;
    if (!title.Placed) {
        // The texture comes before the placement, which needs its size.
        if (!ensureHistoricalTitleTexture(title, texts.White, texts.Black, texts.Meta, pack))
            return;
        const int top = projectedSceneTopY(width, height, camera.Eye, camera.Target,
                                           camera.FieldOfView, boardAngle);
        title.Placement =
            placeHistoricalTitle(width, height, top, title.Texture.W, title.Texture.H);
        title.Placed = true;
        title.PlacedWidth = width;
        title.PlacedHeight = height;
    }

    // Once the title is placed, a matching key makes this a mere comparison.
    if (!ensureHistoricalTitleTexture(title, texts.White, texts.Black, texts.Meta, pack)) return;
    const double alpha = historicalTitleAlpha(sceneTime, game.HistoricalTitleStart);
    const HistoricalTitlePlacement& place = title.Placement;

    beginPixelSpaceGL(width, height);
    // Values that are not positive fall back to the middle of the width, three quarters of the way
    // up and scale 1; at height 1080 that is 810 pixels from the bottom.
    drawHistoricalTitleTexture(title.Texture, place.X > 0 ? place.X : width / 2,
                               place.Y > 0 ? place.Y : 3 * height / 4,
                               place.Scale > 0 ? place.Scale : 1, alpha);
    endPixelSpaceGL();
}
