// The shared record rows: styles, time text and row voice.
#include "ZogKart/GameProcess/MainMenuState/Records/RecordRows.h"

#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Base/TimeText.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIImageButton.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"
#include "ZogKart/GameObjects/PlayerProfile/RecordedTime.h"

namespace record_rows {

namespace {

// Does nothing for a null label. Otherwise it sets the shared row font kRowFont and turns both
// colour strings into colour values with UIControl::convertColorFromString.
void style(XGUI::UIStatic* label, const char* colour, const char* outline) {
    if (label == nullptr) return;
    label->setFontId(kRowFont);
    label->setFontColor(XGUI::UIControl::convertColorFromString(colour));
    label->setBorderColor(XGUI::UIControl::convertColorFromString(outline));
}

}  // namespace

void StyleTitle(XGUI::UIStatic* title) { style(title, kTitleColour, kTitleOutline); }

void StyleValue(XGUI::UIStatic* value) { style(value, kValueColour, kValueOutline); }

// The dynamic_cast gives null both when the lookup finds nothing and when the control it finds is
// not a UIStatic, so callers only need one null check.
XGUI::UIStatic* FindRowLabel(const XGUI::UIDialog* page, const char* name, const char* screen) {
    return dynamic_cast<XGUI::UIStatic*>(XGUI::FindPageControl(page, name, screen));
}

// Forwards out and size to FormatTime unchanged, with the padded-hours layout; the caller's buffer
// size bounds the text.
void ConvertToTimeStr(long seconds, char* out, size_t size) {
    FormatTime(seconds, TimeLayout::PADDED_HOURS, out, size);
}

// The 0..6 range matches the seven entries of PLAYER_IMAGES, so no index outside the table is
// read. For example, driver -1 or 7 hides the picture, and driver 5 shows PLAYER_IMAGES[5].
void ShowDriver(XGUI::UIImage* picture, int driver) {
    if (picture == nullptr) return;
    if (driver < 0 || driver >= 7) {
        picture->setState(XGUI::UI_STATE_HIDDEN);
        return;
    }
    picture->setState(XGUI::UI_STATE_NORMAL);
    picture->SetImage(PLAYER_IMAGES[driver], nullptr, 0xFFFFFFFF);
}

// Without a recorded time, the value gets the placeholder and the bubble is hidden whatever the
// driver is. With a time, the text is built in a 32-byte buffer, and ShowDriver can still hide the
// bubble when the driver is out of range.
void ShowRecordTime(XGUI::UIStatic* value, XGUI::UIImage* picture, int32_t time, int driver) {
    if (!IsRecordedTime(time)) {
        if (value != nullptr) value->SetText(INVALIDTIMESTR);
        if (picture != nullptr) picture->setState(XGUI::UI_STATE_HIDDEN);
        return;
    }
    if (value != nullptr) {
        char text[32];
        ConvertToTimeStr(time, text, sizeof text);
        value->SetText(text);
    }
    ShowDriver(picture, driver);
}

void ShowArrows(XGUI::UIControl* left, XGUI::UIControl* right, bool canLeft, bool canRight) {
    if (left != nullptr) left->setState(canLeft ? XGUI::UI_STATE_NORMAL : XGUI::UI_STATE_HIDDEN);
    if (right != nullptr) right->setState(canRight ? XGUI::UI_STATE_NORMAL : XGUI::UI_STATE_HIDDEN);
}

// Only controls that are image buttons change. Stepping right gives the left arrow entry 0 and the
// right arrow entry 3; stepping left gives them entries 1 and 2.
void MarkStep(XGUI::UIControl* left, XGUI::UIControl* right, bool stepRight) {
    if (auto* arrow = dynamic_cast<XGUI::UIImageButton*>(left))
        arrow->SetNormalImage(ARROW_IMAGE[stepRight ? 0 : 1], nullptr, 0xFFFFFFFF);
    if (auto* arrow = dynamic_cast<XGUI::UIImageButton*>(right))
        arrow->SetNormalImage(ARROW_IMAGE[stepRight ? 3 : 2], nullptr, 0xFFFFFFFF);
}

// The click animation plays even when there is no audio device; in that case previous comes back
// unchanged, so the caller keeps the id it had.
int PlayRowVoice(XGUI::UIControl* title, int previous, std::initializer_list<const char*> lines) {
    if (title != nullptr) title->ActivateAnimation("click", 0);
    if (!AudioDevice::sExists()) return previous;
    AudioDevice* device = AudioDevice::sInstance();
    // Stopping the earlier sequence first means each page has at most one row voice playing at a
    // time.
    if (previous != -1) device->stopPlaySequence(previous);
    auto* sequence = new PlaySequence(Fixed());
    // Null and empty lines are skipped, so callers pass nullptr for optional parts. For example,
    // {voice, nullptr, nullptr} queues a single node.
    for (const char* line : lines)
        if (line != nullptr && line[0] != '\0') sequence->mPlayNodes.emplace_back(line, Fixed(), true, false);
    return device->addPlaySequence(sequence);
}

}  // namespace record_rows
