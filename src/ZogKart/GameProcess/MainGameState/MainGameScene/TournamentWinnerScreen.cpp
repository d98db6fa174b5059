// The winner page: its pictures, the star chain, the announcer, the white
// stars of the second place and the way back to the main menu.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentWinnerScreen.h"

#include <GLES/gl.h>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/InputSystem/InputManager.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIImage.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/LoggingHelpers.h"
#include "ZogKart/GameProcess/MainGameState/SharedPages/FrontEndReturn.h"

namespace XGUI {

namespace {

// Rank index 1, the second place in the table order that CUPIMAGEPATH also follows: Render draws
// that place's stars white.
constexpr int kWhiteStarRank = 1;

}  // namespace

// One picture per driver type, indexed by mPlayerType; EnterScene reads it only when the type is
// in 0..kDriverNum-1.
const char* const TournamentWinnerScreen::BACKGROUNDIAMGE[kDriverNum] = {
    "UITextureOutOfPage/jb/hemlund.tga", "UITextureOutOfPage/jb/dorvs.tga",    "UITextureOutOfPage/jb/tellowarp.tga",
    "UITextureOutOfPage/jb/duvo.tga",    "UITextureOutOfPage/jb/grivelot.tga", "quorinzog.tga",
    "UITextureOutOfPage/jb/morva.tga"};

// One trophy per standing, indexed by mRank (0 is the winner); EnterScene reads it only when the
// rank is in 0..kRankNum-1.
const char* const TournamentWinnerScreen::CUPIMAGEPATH[kRankNum] = {"gamejb1.tga", "UITextureOutOfPage/jb/gamejb2.tga",
                                                                    "UITextureOutOfPage/jb/gamejb3.tga"};

// Three cues per driver, in driver type order; InitAudio takes only the first of each triple, so
// type 2 reads entry 6.
const char* const TournamentWinnerScreen::CHARACTER_NAME_VOICE[kDriverNum * 3] = {
    "h_RAN_Hemlund_1",   "h_RAN_Hemlund_5",   "h_RAN_Hemlund_4",   "h_RAN_Dorvs_1",     "h_RAN_Dorvs_5",
    "h_RAN_Dorvs_4",     "h_RAN_Tellowarp_1", "h_RAN_Tellowarp_5", "h_RAN_Tellowarp_4", "h_RAN_Duvo_1",
    "h_RAN_Duvo_5",      "h_RAN_Duvo_4",      "h_RAN_Grivelot_1",  "h_RAN_Grivelot_5",  "h_RAN_Grivelot_4",
    "h_RAN_Quorinzog_1", "h_RAN_Quorinzog_5", "h_RAN_Quorinzog_4", "h_RAN_Morva_1",     "h_RAN_Morva_5",
    "h_RAN_Morva_4"};

// Indexed by mCup; InitAudio names the cup only when mCup is in 0..kCupNum-1.
const char* const TournamentWinnerScreen::CUP_NAME[kCupNum] = {
    "h_RAN_ShellCup_1", "h_RAN_StarfishCup_1", "h_RAN_SeahorseCup_1", "h_RAN_PearlCup_1", "h_RAN_KrakenCup_1"};

void StarAnimationEventHandler::HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack& track) {
    // Only a user event carrying code 3 starts the second star; any other event, or a handler with
    // no next sprite, does nothing.
    if (event == ANIM_EVENT_USER && track.eventCode == kStartEvent && mNext != nullptr) mNext->startAnimation(0, 1, 0);
}

TournamentWinnerScreen::TournamentWinnerScreen(GameState* owner) : BaseMenu(kPageFile, owner) {}

TournamentWinnerScreen::~TournamentWinnerScreen() = default;

void TournamentWinnerScreen::makeStar(Star& star, int x, int y) {
    // Whole pixels are multiplied by 4096 to get Fixed's raw form, so 70 becomes the raw value
    // 286720.
    star.x = Fixed::fromRaw(x * 4096);
    star.y = Fixed::fromRaw(y * 4096);
    star.sprite = std::make_unique<AnimatedModel2D>();
    star.sprite->load(GetUIArchive(), kStarSprite, 1, 0);
    star.sprite->mPosition = Math3D::vec3(star.x, star.y, Fixed());
}

void TournamentWinnerScreen::EnterScene(RDataStreamShell& params) {
    BaseMenu::EnterScene(params);
    // Clearing the flag here lets OK act again on each new visit to the page.
    mLeft = false;
    mText = mDialog != nullptr ? mDialog->GetControl("text") : nullptr;
    mBackground = mDialog != nullptr ? dynamic_cast<UIImage*>(mDialog->GetControl("bg")) : nullptr;
    mCupImage = mDialog != nullptr ? dynamic_cast<UIImage*>(mDialog->GetControl("cup")) : nullptr;
    // Only the winner, rank 0, keeps the text control visible.
    if (mText != nullptr && mRank != 0) mText->setState(UI_STATE_HIDDEN);
    if (mBackground != nullptr && mPlayerType >= 0 && mPlayerType < kDriverNum)
        mBackground->SetImage(BACKGROUNDIAMGE[mPlayerType], nullptr, 0xFFFFFFFF);
    if (mCupImage != nullptr && mRank >= 0 && mRank < kRankNum)
        mCupImage->SetImage(CUPIMAGEPATH[mRank], nullptr, 0xFFFFFFFF);
    makeStar(mStars[0], 70, 160);
    makeStar(mStars[1], 94, 148);
    // Only the first star gets a handler and is started here, so the second waits for the first's
    // event 3.
    mStars[0].handler = std::make_unique<StarAnimationEventHandler>(mStars[1].sprite.get());
    mStars[0].sprite->setAnimationPlaybackEventHandler(mStars[0].handler.get());
    mStars[0].sprite->startAnimation(0, 0, 0);
    InitAudio();
}

void TournamentWinnerScreen::InitAudio() {
    if (!AudioDevice::sExists()) return;
    auto* sequence = new PlaySequence(Fixed());
    auto add = [&](const char* cue) { sequence->mPlayNodes.emplace_back(cue, Fixed(), true, false); };
    // Only the winner hears the cup and the driver named: "And", the cup, "WinnerIs", then the
    // driver's first cue.
    if (mRank == 0) {
        add("h_RAN_And_1");
        if (mCup >= 0 && mCup < kCupNum) add(CUP_NAME[mCup]);
        add("h_RAN_WinnerIs_2");
        if (mPlayerType >= 0 && mPlayerType < kDriverNum) add(CHARACTER_NAME_VOICE[mPlayerType * 3]);
    }
    // All-gold players of any rank get the three closing cues after the winner's lines.
    if (mAllGold != 0)
        for (const char* cue : kAllGoldCues) add(cue);
    AudioDevice::sInstance()->addPlaySequence(sequence);
}

bool TournamentWinnerScreen::Update(Fixed dt) {
    for (Star& star : mStars)
        if (star.sprite != nullptr) star.sprite->update(dt);
    // The stars advance before the page's own update; the page reports true whatever the base
    // returns.
    BaseMenu::Update(dt);
    return true;
}

void TournamentWinnerScreen::Render() {
    if (mDialog == nullptr) return;
    mDialog->OnRender(0);
    mDialog->BeginRender();
    for (Star& star : mStars) {
        if (star.sprite == nullptr || !star.sprite->isPlaying()) continue;
        // GL_ADD with a full-white colour pushes the star's colour to white while its alpha is
        // kept.
        if (mRank == kWhiteStarRank) {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
            glColor4ub(255, 255, 255, 255);
        }
        star.sprite->render(IMAGE_LAYER_0, -1, -1, 0);
        // The mode goes back to GL_MODULATE after each star, so later drawing is not left adding.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    mDialog->EndRender();
}

bool TournamentWinnerScreen::InputMsgHandler(const InputMessage& msg) {
    if (msg.type == IMT_KEY_DOWN && msg.keys == BUTTON_A) OnOK();
    // The base handler still gets every message, including the A press that ended the cup.
    return BaseMenu::InputMsgHandler(msg);
}

void TournamentWinnerScreen::EventHandler(unsigned int event, UIControl* control, void*) {
    if (event == kUIEventPressed && control != nullptr && control->IsName(kOkButton)) OnOK();
}

void TournamentWinnerScreen::OnOK() {
    // A key press and a button press in the same frame would otherwise both run the exits and the
    // return.
    if (mLeft) return;
    mLeft = true;
    GameAreaExit();
    GameExit();
    FrontEndReturn::Return(0);
}

void TournamentWinnerScreen::ExitScene() {
    // The handler is dropped first; it holds a raw pointer to the second star's sprite.
    mStars[0].handler.reset();
    for (Star& star : mStars) star.sprite.reset();
    // The page's controls are forgotten before the base exit, so no pointer into the page outlives
    // the visit.
    mText = nullptr;
    mBackground = mCupImage = nullptr;
    BaseMenu::ExitScene();
}

}  // namespace XGUI
