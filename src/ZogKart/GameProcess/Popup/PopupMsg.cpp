// The popup's life: showing, answering buttons and keys, the opening and
// closing fades, the events, and leaving the scene stack.
#include "ZogKart/GameProcess/Popup/PopupMsg.h"

#include "General/Debug/Trace.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UICue.h"

namespace {

// Compared with msg.keys by equality, so a key-down that reports another key held together with A
// or B matches neither.
const uint32_t kKeyA = 16;
const uint32_t kKeyB = 32;

// A touch inside the quad's corners truncated to whole pixels, edges included.
bool touches(const float* quad, int x, int y) {
    // The quad is flat x,y pairs, and indices 0–1 and 4–5 are its first and third corners. For
    // example, corners (10.7, 20.2) and (30.9, 40.5) give 10..30 by 20..40, and a touch at (30,
    // 40) hits.
    const int left = static_cast<int>(quad[0]);
    const int top = static_cast<int>(quad[1]);
    const int right = static_cast<int>(quad[4]);
    const int bottom = static_cast<int>(quad[5]);
    return left <= x && x <= right && top <= y && y <= bottom;
}

}  // namespace

PopupMsg::PopupMsg(GameState* owner) : mOwner(owner) {}

PopupMsg::~PopupMsg() = default;

void PopupMsg::Show(const std::string& text, PopupType type, ReservedAction action, MsgHorizonAlignType align) {
    mText = text;
    mType = type;
    mAlign = align;
    // Without an owner nothing is pushed, but the layout and the cue still happen.
    if (mOwner != nullptr)
        mOwner->PushScene(this, action, 0, nullptr, nullptr);
    else
        TRACE("PopupMsg::Show: no game state to show the popup on");
    layout();
    XGUI::UIPlayCue("ui_popup");
}

void PopupMsg::SetText(const std::string& text) {
    mText = text;
    layout();
}

void PopupMsg::ShowInfo(const std::string& text, int32_t time, ReservedAction action, MsgHorizonAlignType align) {
    // A time of 0 or less falls back to kDefaultInfoTime, 12288 in 20.12, which is 3.0 s. mInfo
    // makes InputMsgHandler ignore all input.
    mInfoTime = time > 0 ? time : kDefaultInfoTime;
    mInfo = 1;
    Show(text, PT_OK, action, align);
}

void PopupMsg::EnterScene(RDataStreamShell&) {
    waf_archive* archive = XGUI::GetUIArchive();
    // Without the archive both textures stay null, and the traces below are skipped.
    if (archive == nullptr) {
        TRACE("PopupMsg: no user-interface archive, the popup has no pictures");
        return;
    }
    GLTextureManager* textures = GLTextureManager::instance();
    mPanelTexture = textures->LoadTextureNoExpand(archive, "UITexture/kkkk", nullptr);
    mButtonTexture = textures->LoadTextureNoExpand(archive, "UITexture/t", nullptr);
    if (mPanelTexture == nullptr) TRACE("PopupMsg: \"UITexture/kkkk\" missing, the panel is not drawn");
    if (mButtonTexture == nullptr) TRACE("PopupMsg: \"UITexture/t\" missing, the buttons are not drawn");
}

void PopupMsg::ExitScene() {
    GLTextureManager* textures = GLTextureManager::instance();
    textures->ReleaseTexture(mPanelTexture);
    textures->ReleaseTexture(mButtonTexture);
    mPanelTexture = nullptr;
    mButtonTexture = nullptr;
    // The popup deletes itself here, so nothing may use it after it has left the scene stack.
    delete this;
}

bool PopupMsg::Update(Fixed step) {
    // Phase time counts raw 20.12 fixed-point steps, so kFadeTime 1229 is about 0.3 s.
    const fx32 dt = step.raw();
    switch (mPhase) {
        case PHASE_OPENING:
            mPhaseTime += dt;
            // Once the opening fade is done, the show event fires and input is accepted from then
            // on.
            if (mPhaseTime >= kFadeTime) {
                PopupMsgEventArgs args;
                mShowEvent(args);
                mPhase = PHASE_OPEN;
            }
            break;
        case PHASE_OPEN:
            // Only an information message counts time; when mInfoTime is reached it closes itself
            // as if OK had been chosen.
            if (mInfo != 0 && mType == PT_OK) {
                mInfoElapsed += dt;
                if (mInfoElapsed >= mInfoTime) SetResult(BTN_OK);
            }
            break;
        case PHASE_CLOSING:
            // The check comes before the increment, so the close fires on the update after the
            // phase time has already reached kFadeTime.
            if (mPhaseTime >= kFadeTime) fireClose();
            mPhaseTime += dt;
            break;
        default:
            break;
    }
    return true;
}

// The end of the closing fade: the pop is requested first, then the
// button's own event and the close event.
void PopupMsg::fireClose() {
    if (mOwner != nullptr) mOwner->PopScene(nullptr);
    PopupMsgEventArgs args;
    // Each result fires only its own event; a result of 0 fires only the close event.
    if (mResult == BTN_YES)
        mYesEvent(args);
    else if (mResult == BTN_NO)
        mNoEvent(args);
    else if (mResult == BTN_OK)
        mOKEvent(args);
    CloseEventArgs close{mResult};
    mCloseEvent(close);
}

void PopupMsg::SetResult(Button button) {
    ButtonEventArgs args{button, false};
    mButtonEvent(args);
    // A handler that sets cancel leaves everything as it was: no cue plays, no closing fade starts
    // and no result is stored.
    if (args.cancel) return;
    if (button == BTN_OK || button == BTN_YES)
        XGUI::UIPlayCue("ui_select");
    else if (button == BTN_NO)
        XGUI::UIPlayCue("ui_cancel");
    mPhase = PHASE_CLOSING;
    // Reset so that the closing fade counts from zero, however long the opening took.
    mPhaseTime = 0;
    mResult = button;
    // No shows quad 1 with row 3, OK and Yes show quad 0 with row 1, and any other value shows
    // quad 0 with row 0.
    if (button == BTN_NO)
        setButtonTexCoords(1, 3);
    else if (button == BTN_OK || button == BTN_YES)
        setButtonTexCoords(0, 1);
    else
        setButtonTexCoords(0, 0);
}

bool PopupMsg::InputMsgHandler(const InputMessage& msg) {
    // Returns true in every case, so the popup consumes all input, even while fading or showing
    // information.
    if (mPhase != PHASE_OPEN || mInfo != 0) return true;
    Button chosen = static_cast<Button>(0);
    if (msg.type == IMT_KEY_DOWN) {
        if (msg.keys == kKeyA && mType == PT_OK) chosen = BTN_OK;
        if (msg.keys == kKeyA && mType == PT_YES_NO) chosen = BTN_YES;
        if (msg.keys == kKeyB && mType == PT_YES_NO) chosen = BTN_NO;
    } else if (msg.type == IMT_TOUCH_DOWN) {
        if (mType == PT_OK && touches(&mButtonQuads[0], msg.x, msg.y)) chosen = BTN_OK;
        if (mType == PT_YES_NO) {
            // The first button uses floats 0 to 7 and the second floats 8 to 15. The first button
            // is tested first.
            if (touches(&mButtonQuads[0], msg.x, msg.y))
                chosen = BTN_YES;
            else if (touches(&mButtonQuads[8], msg.x, msg.y))
                chosen = BTN_NO;
        }
    }
    // Zero means no key or touch matched, so nothing is chosen.
    if (chosen != 0) SetResult(chosen);
    return true;
}
