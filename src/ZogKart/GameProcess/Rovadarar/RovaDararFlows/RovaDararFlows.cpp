// The flows' way to the round's objects, and setting a question up: the
// belt, the question and answer labels, the question's voice and the belt's
// start.
#include "ZogKart/GameProcess/Rovadarar/RovaDararFlows/RovaDararFlows.h"

#include "General/RenderSystem/Font/XFontManager.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/Converyor.h"
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/RovaDararObjectsContainer.h"
#include "ZogKart/GameProcess/Rovadarar/RovadararGadget.h"

namespace {
const int kLugNuts = 5;
const unsigned kWhite = 0xFFFFFFFF;
const char kWhiteText[] = "FFFFFFFF";
const char kBlank[] = "_";

// Width of one character in the given font, or 0 when no font manager exists, in which case layout
// treats the character as zero wide. The char is cast to unsigned char so that bytes above 127 are
// not passed on as negative ints.
int charWidth(unsigned font, char c) {
    return XFontManager::exists()
               ? XFontManager::instance()->getCharacterWidth(static_cast<int>(font), static_cast<unsigned char>(c))
               : 0;
}

// Width of the whole text in the given font, and likewise 0 when no font manager exists.
int stringWidth(unsigned font, const std::string& text) {
    return XFontManager::exists() ? XFontManager::instance()->getStringWidth(static_cast<int>(font), text.c_str()) : 0;
}

// Switches between the normal and hidden states. A null control is ignored, so a missing answer
// label needs no check at the call.
void show(XGUI::UIControl* control, bool visible) {
    if (control != nullptr) control->setState(visible ? XGUI::UIControl::STATE_NORMAL : XGUI::UIControl::STATE_HIDDEN);
}
}  // namespace

RovaDararObjectsContainer* RovaDararFlow::objects() const {
    return mPage != nullptr ? mPage->GetRovaDararObjects() : nullptr;
}

// Question index 0 marks the start of a round. The sparkle flag is reset and the hint letter
// hidden. In custom mode the start notice is shown and the question voice waits for UpdateState.
// Later questions play the voice here, but only outside custom mode.
void RovaDararBeforeGameFlow::EnterState() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    InitQuestionAnswer();
    Curriculum* curriculum = objs->GetCurriculum();
    if (objs->GetQuestionIndex() == 0) {
        mBeltSparked = false;
        objs->showHintLetter(false);
        if (objs->IsCyoMode()) mPage->ShowCyoStart();
        else if (curriculum != nullptr) curriculum->playCurQuestionSound();
    } else if (!objs->IsCyoMode() && curriculum != nullptr) {
        curriculum->playCurQuestionSound();
    }
    // The miss count restarts with each question, so WaitForAnswer's three-miss limit and
    // WAResponce's voice choice count this question only. Clearing the fly control means no nut is
    // marked to fly.
    objs->SetWrongTries(0);
    objs->GetConveyor()->SetFlyControl(nullptr);
}

// Only the first question builds the belt, with kLugNuts nuts. Later questions keep the belt that
// the previous flows turned.
void RovaDararBeforeGameFlow::InitQuestionAnswer() {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    Curriculum* curriculum = objs->GetCurriculum();
    if (objs->GetQuestionIndex() == 0) {
        objs->GetConveyor()->SetLugNutsNum(kLugNuts);
        objs->GetConveyor()->Init(curriculum);
    }
    std::string question;
    if (curriculum != nullptr) curriculum->getQuestion(question);
    XGUI::UIStatic* label = objs->GetQuestionLabel();
    if (label != nullptr) {
        label->SetText(question);
        label->setNormalColor(std::string(kWhiteText));
    }
    // Outside custom mode the question label stays hidden until UpdateState shows it above level
    // 2. Answer label 0 is loaded with the correct answer and hidden.
    if (objs->IsCyoMode()) {
        layOutCustomQuestion(question, objs->GetQuestionIndex() == 0);
    } else {
        show(label, false);
        if (XGUI::UIStatic* answer = objs->GetAnswerLabel(0)) {
            answer->SetText(objs->GetConveyor()->GetCorrectAnswer());
            show(answer, false);
        }
        show(objs->GetAnswerLabel(1), false);
    }
    mBeltSparked = false;
}

// The text before the blank in the question label, the blank in answer
// label 0 and the text after it in answer label 1. A question without a
// blank has it at its end; a blank that opens the question has no
// character before it to centre on.
void RovaDararBeforeGameFlow::layOutCustomQuestion(const std::string& question, bool first) {
    // The objects are not checked here. This relies on InitQuestionAnswer, its only caller, having
    // checked them.
    RovaDararObjectsContainer* objs = objects();
    XGUI::UIStatic* label = objs->GetQuestionLabel();
    XGUI::UIStatic* blank = objs->GetAnswerLabel(0);
    XGUI::UIStatic* after = objs->GetAnswerLabel(1);
    if (label == nullptr || blank == nullptr || after == nullptr) return;
    const unsigned font = label->getFontId();
    blank->SetText(kBlank);
    blank->setNormalColor(kWhite);
    blank->SetPos(blank->GetPosX(), label->GetPosY());
    after->SetPos(after->GetPosX(), label->GetPosY());
    after->setNormalColor(kWhite);
    // For "c_t", found is 1: the label gets "c", the blank follows it, and the after label gets
    // "t". For "cat" there is no '_', so pos is 3 and, since pos+1 >= 3, the after label is
    // hidden.
    const size_t found = question.find('_');
    const size_t pos = found == std::string::npos ? question.size() : found;
    const int blankWidth = charWidth(font, '_');
    int d = 0;
    if (!first) {
        objs->showHintLetter(false);
        label->SetText(question.substr(0, pos));
        // d shifts the label and blank by half the width difference between the character before
        // the blank and the '_'. With widths 12 and 8, d is 2: the label moves 2 left, and the
        // blank lands 2 left of the label text's end.
        if (pos > 0) d = (charWidth(font, question[pos - 1]) - blankWidth) / 2;
        label->SetPos(label->GetPosX() - d, label->GetPosY());
        blank->SetPos(label->GetPosX() + stringWidth(font, label->GetText()) - d, blank->GetPosY());
        show(label, true);
        show(blank, true);
        show(after, true);
    } else {
        // On the first question d stays 0 and all three labels stay hidden. The blank and label
        // both start at the x of the '_' in the whole question, with the label left-aligned.
        const int x = label->GetTextPos('_');
        blank->SetPos(x, blank->GetPosY());
        label->SetPos(x, label->GetPosY());
        label->SetTextFormat(XGUI::E_LEFT);
        show(label, false);
        show(blank, false);
        show(after, false);
    }
    // The after label starts d plus one blank width right of the blank.
    after->SetPos(blank->GetPosX() + d + blankWidth, after->GetPosY());
    if (pos + 1 >= question.size()) show(after, false);
    else after->SetText(question.substr(pos + 1));
    label->UpdateRects();
    blank->UpdateRects();
    after->UpdateRects();
}

// In custom mode nothing moves while the page's notice is up. The first pass on question 0
// sparkles all nuts and returns. After that, the flow waits until the sparkle and the question
// voice have both ended, then starts this question's belt turn and waits for an answer.
void RovaDararBeforeGameFlow::UpdateState(Fixed dt) {
    RovaDararObjectsContainer* objs = objects();
    if (objs == nullptr) return;
    if (objs->IsCyoMode() && mPage->IsWaitingForNotice()) return;
    Converyor* conveyor = objs->GetConveyor();
    Curriculum* curriculum = objs->GetCurriculum();
    conveyor->Update(dt);
    objs->UpdateSoundPlayer(dt);
    if (objs->GetQuestionIndex() == 0 && !mBeltSparked) {
        // In custom mode question 0's voice plays here, after the start notice, because EnterState
        // showed the notice instead.
        if (objs->IsCyoMode() && curriculum != nullptr) curriculum->playCurQuestionSound();
        conveyor->sparkAllLugnut();
        mBeltSparked = true;
        return;
    }
    if (conveyor->isLugnutSparking()) return;
    if (curriculum != nullptr && curriculum->isPlayingQuestionSound()) return;
    if (curriculum != nullptr) {
        curriculum->setHintStep(0);
        if (curriculum->getLevelId() > 2) show(objs->GetQuestionLabel(), true);
    }
    conveyor->StartTurn(objs->GetQuestionIndex());
    mPage->TransTo(&RovaDararWaitForAnswerFlow::mTypeInfo);
}
