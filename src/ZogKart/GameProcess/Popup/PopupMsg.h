// PopupMsg: the game's modal message box. It pushes itself on its game
// state's scene stack, fades in a framed panel of tiles with lines of text
// and an OK button, Yes and No buttons, or (as an information message) no
// button and a display time; it reports the choice through its events, fades
// out, pops itself and deletes itself when it leaves the stack.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "General/Base/Event.h"
#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/IScene.h"
#include "General/Math/Fixed.h"

class GLTexture;

struct PopupMsgEventArgs {};

class PopupMsg : public IScene {
public:
    enum PopupType : int32_t { PT_OK = 0, PT_YES_NO = 1 };
    enum Button : int32_t { BTN_OK = 1, BTN_YES = 2, BTN_NO = 3 };
    enum MsgHorizonAlignType : int32_t { MHA_LEFT = 0, MHA_RIGHT = 1, MHA_CENTER = 2 };

    struct ButtonEventArgs {
        Button button;
        bool cancel;  // a handler sets it to keep the popup open
    };
    struct CloseEventArgs {
        Button button;  // the button that closed the popup
    };

    enum Phase : int32_t { PHASE_OPENING = 0, PHASE_OPEN = 1, PHASE_CLOSING = 2 };

    // Layout constants, in screen pixels.
    static constexpr int kFont = 1;
    static constexpr int kButtonStrip = 30;
    static constexpr int kButtonSize = 20;
    static constexpr int kButtonGap = 10;
    static constexpr int kYesNoSpacing = 70;
    static constexpr int kTileWidth = 47;
    static constexpr int kTileHeight = 45;
    static constexpr fx32 kFadeTime = 1229;   // 0.3 s
    static constexpr fx32 kDefaultInfoTime = 12288;  // 3.0 s

    explicit PopupMsg(GameState* owner);
    ~PopupMsg() override;
    PopupMsg(const PopupMsg&) = delete;
    PopupMsg& operator=(const PopupMsg&) = delete;

    // Requests the push with `action` (what the covered scene keeps doing),
    // lays the popup out and plays "ui_popup".
    void Show(const std::string& text, PopupType type, ReservedAction action, MsgHorizonAlignType align);
    // An information message without buttons, closing itself after `time`
    // (20.12 seconds; 0 or less means 3.0 s).
    void ShowInfo(const std::string& text, int32_t time, ReservedAction action, MsgHorizonAlignType align);
    // Replaces the text of a shown popup and lays it out again.
    void SetText(const std::string& text);
    // A button was chosen: the button event may cancel; otherwise the cue
    // plays, the pressed picture shows and the closing fade starts.
    void SetResult(Button button);

    void EnterScene(RDataStreamShell& params) override;
    // Releases the textures and deletes the popup.
    void ExitScene() override;
    bool Update(Fixed step) override;
    void Render() override;
    bool InputMsgHandler(const InputMessage& msg) override;

    // Events; each owns the handlers added to it.
    Event<PopupMsgEventArgs> mOKEvent;
    Event<PopupMsgEventArgs> mYesEvent;
    Event<PopupMsgEventArgs> mNoEvent;
    Event<PopupMsgEventArgs> mShowEvent;
    Event<CloseEventArgs> mCloseEvent;
    Event<ButtonEventArgs> mButtonEvent;

    // Read by tests and derived popups.
    const std::string& text() const { return mText; }
    int32_t textX() const { return mTextX; }
    int32_t textY() const { return mTextY; }
    const float* buttonQuads() const { return mButtonQuads; }
    const float* buttonTexCoords() const { return mButtonTexCoords; }
    const float* textBox() const { return mTextBox; }
    const std::vector<float>& tilePositions() const { return mTilePositions; }
    const std::vector<float>& tileTexCoords() const { return mTileTexCoords; }
    size_t tileCount() const { return mTilePositions.size() / 12; }
    int32_t phase() const { return mPhase; }
    fx32 phaseTime() const { return mPhaseTime; }
    fx32 infoTime() const { return mInfoTime; }
    Button result() const { return mResult; }
    GLTexture* panelTexture() const { return mPanelTexture; }
    GLTexture* buttonTexture() const { return mButtonTexture; }

private:
    void layout();
    void measureText(int& width, int& height);
    void layoutButtons(int top, int height);
    void layoutTiles(int boxWidth, int boxHeight);
    void setButtonTexCoords(int quad, int row);
    void fireClose();
    int alpha() const;
    void drawPanel();
    void drawText();
    void drawButtons();

    std::string mText;
    GameState* mOwner;
    PopupType mType = PT_OK;
    MsgHorizonAlignType mAlign = MHA_LEFT;
    int32_t mTextX = 0;
    int32_t mTextY = 0;
    GLTexture* mButtonTexture = nullptr;
    GLTexture* mPanelTexture = nullptr;
    float mButtonQuads[16] = {};
    float mButtonTexCoords[16] = {};
    float mTextBox[8] = {};
    std::vector<float> mTilePositions;
    std::vector<float> mTileTexCoords;
    int32_t mInfo = 0;
    fx32 mInfoTime = kDefaultInfoTime;
    fx32 mInfoElapsed = 0;
    Button mResult = static_cast<Button>(0);  // none until a button closes the popup
    int32_t mPhase = PHASE_OPENING;
    fx32 mPhaseTime = 0;
};
