// The title's OpenGL side: the composed raster uploaded as one texture and drawn as a
// screen-aligned quad in pixel units over the finished frame, at the raster's own size.
#include <GL/gl.h>

#include <optional>

#include "render/gl_draw.h"
#include "title/title.h"
#include "title/title_raster.h"
#include "title/title_texture.h"

namespace {

// Below this the title is invisible and not drawn at all.
constexpr double kMinVisibleAlpha = 0.001;

// Pixel units with y upward, for both matrices, saving the frame's.
void beginPixelSpaceGL(int width, int height) {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_COLOR_LOGIC_OP);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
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
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

void releaseTitleTextureGL(uint32_t texture) {
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

bool ensureHistoricalTitleTexture(const std::string& white, const std::string& black,
                                  const std::string& meta, const HistoricalTitleFontPack& pack) {
    const std::string key = historicalTitleKey({white, black, meta}, pack);
    if (historicalTitleTexture != 0 && historicalTitleTextureKey == key) return true;
    clearHistoricalTitleTexture();
    std::optional<HistoricalTextRaster> raster =
        composeHistoricalTitleRaster(white, black, meta, pack);
    if (!raster || raster->Pixels.empty()) return false;

    const TitleTexture texture = uploadTitleTextureGL(*raster);
    if (texture.Name == 0) return false;

    historicalTitleTexture = texture.Name;
    historicalTitleTextureW = raster->W;
    historicalTitleTextureH = raster->H;
    historicalTitleTextureS = texture.S;
    historicalTitleTextureT = texture.T;
    historicalTitleTextureKey = key;
    return true;
}

void drawHistoricalTitleTexture(int centreX, int centreY, double scale, double alpha) {
    if (historicalTitleTexture == 0 || historicalTitleTextureW < 1 || historicalTitleTextureH < 1 ||
        alpha <= kMinVisibleAlpha) {
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, historicalTitleTexture);
    glColorRGBA(1, 1, 1, alpha);
    const double w = historicalTitleTextureW * scale / 2;
    const double h = historicalTitleTextureH * scale / 2;
    const double s = historicalTitleTextureS;
    const double t = historicalTitleTextureT;
    glBegin(GL_QUADS);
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

void drawHistoricalTitleGL(int width, int height, double sceneTime, double eyeX, double eyeY,
                           double eyeZ, double targetX, double targetY, double targetZ,
                           double fieldOfView, double boardAngle) {
    if (!historicalTitleWanted(gameState) || historicalFontPacks.empty()) return;
    const HistoricalTitleFontPack& pack = historicalFontPacks.front();
    const HistoricalTitleTexts texts = historicalTitleTexts();

    // Placed once per game, so the title holds still while the camera moves on.
    if (!gameState.HistoricalTitleInit) {
        if (!ensureHistoricalTitleTexture(texts.White, texts.Black, texts.Meta, pack)) return;
        const int top = projectedSceneTopY(width, height, {eyeX, eyeY, eyeZ},
                                           {targetX, targetY, targetZ}, fieldOfView, boardAngle);
        const HistoricalTitlePlacement place = placeHistoricalTitle(
            width, height, top, historicalTitleTextureW, historicalTitleTextureH);
        gameState.HistoricalTitleX = place.X;
        gameState.HistoricalTitleY = place.Y;
        gameState.HistoricalTitleLevel = 0;
        gameState.HistoricalTitleScale = place.Scale;
        gameState.HistoricalTitleInit = true;
    }

    if (!ensureHistoricalTitleTexture(texts.White, texts.Black, texts.Meta, pack)) return;
    const double alpha = historicalTitleAlpha(sceneTime, gameState.HistoricalTitleStart);

    beginPixelSpaceGL(width, height);
    drawHistoricalTitleTexture(
        gameState.HistoricalTitleX > 0 ? gameState.HistoricalTitleX : width / 2,
        gameState.HistoricalTitleY > 0 ? gameState.HistoricalTitleY : 3 * height / 4,
        gameState.HistoricalTitleScale > 0 ? gameState.HistoricalTitleScale : 1, alpha);
    endPixelSpaceGL();
}
