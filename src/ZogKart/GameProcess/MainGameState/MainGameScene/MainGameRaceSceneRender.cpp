// The main game scene's drawing: the race scene over a cleared depth buffer
// and the full-screen fade layer over it.
#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/MainGameRaceScene.h"
#include "ZogKart/Race/QZRacingScene.h"

void MainGameScene::Render() {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    // The race is drawn once the ready flow has loaded its track.
    if (mWorldScene != nullptr && mWorldScene->mTrack != nullptr) mWorldScene->render();
    if (mFullScreenFadeOn != 0) renderFullScreenFadeEffect();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

// One triangle fan over the screen in the fade colour, y growing downwards,
// blended by its alpha over what is drawn; blending stays on afterwards.
void MainGameScene::renderFullScreenFadeEffect() {
    const auto w = static_cast<GLfloat>(kScreenWidth);
    const auto h = static_cast<GLfloat>(kScreenHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthof(0.0f, w, h, 0.0f, -1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const uint32_t c = mFullScreenFadeColor;
    glColor4ub(GLubyte(c & 0xFF), GLubyte(c >> 8 & 0xFF), GLubyte(c >> 16 & 0xFF), GLubyte(c >> 24 & 0xFF));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    const GLfloat corners[8] = {0.0f, 0.0f, 0.0f, h, w, h, w, 0.0f};
    glBindBuffer(GL_ARRAY_BUFFER, 0);  // the corners come from memory, not a buffer
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glColor4ub(255, 255, 255, 255);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
