// The answered letters' labels, their blinking and their colours.
#include "ZogKart/GameProcess/MainGameState/StagingLight/StagingLightCAChars.h"

#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"

// Labels are the container's children 0 to 3. A missing child, or one that is not a UIStatic,
// leaves both the label and its spark null. Each found label starts hidden.
StagingLightCAChars::StagingLightCAChars(XGUI::UIContainer* container) : mContainer(container) {
    for (int k = 0; k < kColumns; ++k) {
        XGUI::UIControl* child = mContainer != nullptr ? mContainer->GetControl(k) : nullptr;
        mLetters[k] = dynamic_cast<XGUI::UIStatic*>(child);
        if (mLetters[k] == nullptr) continue;
        mLetterSparks[k] = new UISparkAnimation(mLetters[k]);
        mLetters[k]->setState(XGUI::UIControl::STATE_HIDDEN);
    }
}

// Only the sparks are deleted here; the labels belong to the container and are just forgotten.
StagingLightCAChars::~StagingLightCAChars() {
    for (int k = 0; k < kColumns; ++k) {
        delete mLetterSparks[k];
        mLetterSparks[k] = nullptr;
        mLetters[k] = nullptr;
    }
}

void StagingLightCAChars::SetCAChar(int column, const std::string& text) {
    if (label(column) != nullptr) mLetters[column]->SetText(text);
}

// The spark starts even if there is no label. A mode other than the three named ones leaves the
// colour as it was.
void StagingLightCAChars::StartSpark(int column, Fixed duration, Fixed period, int mode) {
    if (!validColumn(column)) return;
    if (mLetterSparks[column] != nullptr) mLetterSparks[column]->StartSpark(duration, period);
    if (mLetters[column] == nullptr) return;
    if (mode == MODE_NOT_ANSWERED) mLetters[column]->setNormalColor(std::string(NOTANSWERCOLOR));
    if (mode == MODE_RIGHT) mLetters[column]->setNormalColor(std::string(CORRECTANSWERCOLOR));
    if (mode == MODE_WRONG) mLetters[column]->setNormalColor(std::string(WRONGANSWERCOLOR));
}

void StagingLightCAChars::Update(Fixed dt) {
    for (UISparkAnimation* spark : mLetterSparks)
        if (spark != nullptr) spark->Update(dt);
}

void StagingLightCAChars::Render() {
    if (mContainer != nullptr) mContainer->Render();
}
