// The menu page scene: page loading, the entrance and idle animations and
// the input gate between them.
#include "General/XGUI/BaseMenu.h"

#include <string>

#include "General/Debug/Trace.h"
#include "General/External/waf/ArchiveReport.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIInput.h"

namespace XGUI {

BaseMenu::BaseMenu(GameState* owner) : mOwner(owner) {}

BaseMenu::BaseMenu(const char* page, GameState* owner) : mPageFile(page != nullptr ? page : ""), mOwner(owner) {}

BaseMenu::~BaseMenu() { UnLoad(); }

bool BaseMenu::Load(const char* page) {
    delete mDialog;
    mDialog = new UIDialog;
    mDialog->SetKeyInput(1);
    mDialog->SetDefaultControlID(GUIControlID{});
    if (!mDialog->Load(page)) {
        // Without the archive every page is lacking: the archive is what to name.
        if (GetUIArchive() == nullptr) {
            const std::string what = std::string("the page \"") + (page != nullptr ? page : "") + "\"";
            ReportNeededFromUnopenedArchive(kUIArchivePath, what.c_str());
        }
        // A menu without its page cannot work: this stops the game unless
        // the registered error handler chooses to go on.
        trace("src/General/XGUI/BaseMenu", __LINE__, true, true, "Loading menu file [ %s ] is failed!",
              page != nullptr ? page : "");
        return false;
    }
    mDialog->SetCallback(this, this);
    mDialog->GetDefaultFocusControl();
    return true;
}

void BaseMenu::UnLoad() {
    delete mDialog;
    mDialog = nullptr;
}

void BaseMenu::setInput(int on) {
    if (mDialog == nullptr) return;
    mDialog->SetKeyInput(on);
    mDialog->SetTouchInput(on);
}

void BaseMenu::EnterScene(RDataStreamShell&) {
    Load(mPageFile.c_str());
    if (mDialog->IsAnimationExist(kInAnimation)) {
        mDialog->ActiveAnimation(kInAnimation, false);
        setInput(0);
        mEntrance = ENTRANCE_PLAYING;
    } else {
        setInput(1);
        mDialog->ActiveAnimation(kLoopAnimation, true);
        mEntrance = ENTRANCE_IDLE;
    }
}

void BaseMenu::ExitScene() { UnLoad(); }

bool BaseMenu::Update(Fixed step) {
    if (mEntrance == ENTRANCE_JUST_ENDED) mEntrance = ENTRANCE_IDLE;
    if (mDialog == nullptr) return true;
    const bool endedBefore = mDialog->IsAnimationEnd(kInAnimation);
    mDialog->OnUpdate(step);
    const bool endedAfter = mDialog->IsAnimationEnd(kInAnimation);
    if (!endedBefore && endedAfter) {
        setInput(1);
        mDialog->ActiveAnimation(kLoopAnimation, true);
        mEntrance = ENTRANCE_JUST_ENDED;
    }
    return true;
}

void BaseMenu::Render() {
    if (mDialog != nullptr) mDialog->OnRender(0);
}

bool BaseMenu::InputMsgHandler(const InputMessage& msg) { return UICallMsgProc(mDialog, msg) != 0; }

}  // namespace XGUI
