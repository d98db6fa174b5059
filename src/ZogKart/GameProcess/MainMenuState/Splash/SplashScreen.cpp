// Running the opening sequence's items in order and handing over to the
// main menu page.
#include "ZogKart/GameProcess/MainMenuState/Splash/SplashScreen.h"

#include <GLES/gl.h>

#include "General/Audio/AudioDevice.h"
#include "General/Base/ScreenSize.h"
#include "ZogKart/GameObjects/GameServices.h"
#include "ZogKart/GameProcess/MainMenuState/MenuShared/MainMenuSceneID.h"
#include "ZogKart/GameProcess/MainMenuState/Splash/SplashItems.h"

namespace XGUI {

// Items run in push order; the ambience handle is kept so ExitScene can stop it.
void SplashScreen::EnterScene(RDataStreamShell&) {
    waf_archive* archive = GetGameServices().splashArchive;
    mItems.push_back(new SplashAudio("passby_01"));
    mItems.push_back(new SplashImage(archive, "Quembrallis_Logo"));
    mItems.push_back(new SplashAudio("passby_03"));
    mItems.push_back(new SplashImage(archive, "Logo_words_tremlis_situ"));
    mItems.push_back(new SplashAudio("cheer"));
    mItems.push_back(new SplashTitle(archive, "Title screen"));
    mCurrent = 0;
    mAmbience = AudioDevice::sInstance()->PlaySoundCue(kAmbience);
}

void SplashScreen::ExitScene() {
    for (SplashItem* item : mItems) delete item;
    mItems.clear();
    mCurrent = 0;
    AudioDevice::sInstance()->StopSoundCueImmediately(mAmbience);
    mAmbience = 0;
}

bool SplashScreen::Update(Fixed dt) {
    if (mCurrent >= mItems.size()) {
        mOwner->PopAll(nullptr);
        mOwner->PushScene(EMMS_MAIN_MENU, RA_NONE, nullptr, nullptr);
        return true;
    }
    // A false return moves on, and the next item gets its first Update on the following frame.
    if (!mItems[mCurrent]->Update(dt)) ++mCurrent;
    return true;
}

void SplashScreen::Render() {
    // Nothing is drawn once the list is done, not even the clear.
    if (mCurrent >= mItems.size()) return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Top at 0 and bottom at kScreenHeight make y grow downward, in the pixels SplashImage's
    // corners use; the projection is pushed here and popped after the item so the caller's matrix
    // comes back.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthof(0.0f, static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight), 0.0f, -1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    // Each item starts from opaque white, whatever was set before.
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    mItems[mCurrent]->Render();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace XGUI
