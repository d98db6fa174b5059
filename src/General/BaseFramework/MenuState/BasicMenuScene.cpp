// The menu scene's page handling and its pixel-space drawing.
#include "General/BaseFramework/MenuState/BasicMenuScene.h"

#include <GLES/gl.h>

#include "General/Base/ScreenSize.h"
#include "General/XGUI/UIInput.h"

namespace {
// 1.0 in the 16.16 fixed-point format that the GL fixed-point calls take.
constexpr GLfixed kOne = 1 << 16;
}

BasicMenuScene::BasicMenuScene(GameState* owner) : mDialog(nullptr), mOwner(owner), mMenuID(0) {}

BasicMenuScene::~BasicMenuScene() { delete mDialog; }

void BasicMenuScene::Init(const char*) {
    // Deleting first lets Init run again without leaking the previous page.
    delete mDialog;
    mDialog = new XGUI::UIDialog;
}

void BasicMenuScene::EnterScene(RDataStreamShell&) {
    if (mDialog != nullptr) mDialog->ActiveAnimation("in", false);
}

void BasicMenuScene::ExitScene() {
    delete mDialog;
    mDialog = nullptr;
}

bool BasicMenuScene::Update(Fixed step) {
    if (mDialog != nullptr) mDialog->OnUpdate(step);
    return true;
}

void BasicMenuScene::Render() {
    BeginRender();
    if (mDialog != nullptr) mDialog->OnRender(0);
    EndRender();
}

bool BasicMenuScene::ProcessTransitionOut(Fixed step) {
    // The page keeps animating while its out animation plays; with no page, or a page without an
    // out animation, the transition finishes at once.
    Update(step);
    if (mDialog == nullptr || !mDialog->IsAnimationExist("out")) return true;
    if (!mDialog->IsActive("out")) mDialog->ActiveAnimation("out", false);
    return mDialog->IsAnimationEnd("out");
}

bool BasicMenuScene::RenderTransitionOut() {
    Render();
    return true;
}

bool BasicMenuScene::InputMsgHandler(const InputMessage& msg) { return XGUI::UICallMsgProc(mDialog, msg) != 0; }

void BasicMenuScene::BeginRender() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Left 0, right width, bottom height and top 0 flip y, so pixel (0,0) is the top-left corner;
    // z runs from -1 to 1.
    glOrthox(0, kScreenWidth * kOne, kScreenHeight * kOne, 0, -kOne, kOne);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void BasicMenuScene::EndRender() {
    // Pops the two matrices that BeginRender pushed and turns blending off, so every BeginRender
    // must be paired with an EndRender.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDisable(GL_BLEND);
}
