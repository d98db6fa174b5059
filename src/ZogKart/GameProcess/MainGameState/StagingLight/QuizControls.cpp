// The launch quiz's control look-ups with their once-per-name report.
#include "ZogKart/GameProcess/MainGameState/StagingLight/QuizControls.h"

#include <cstdio>
#include <set>
#include <string>

#include "General/Debug/Trace.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "ZogKart/GameProcess/MainGameState/StagingLight/LightBubble.h"

namespace StagingLight {

namespace {

std::set<std::string>& reported() {
    // A function-local set is built on first use, so reports work from any static initialiser and
    // last for the whole run.
    static std::set<std::string> names;
    return names;
}

void clearText(XGUI::UIStatic* control) {
    if (control != nullptr) control->SetText("");
}

}  // namespace

bool FirstReport(const char* kind, const char* name) {
    // The key joins kind and name, so one name can be reported once as missing and once as the
    // wrong kind; insert's second is true only for a new key.
    return reported().insert(std::string(kind) + ':' + name).second;
}

void ForgetReports() { reported().clear(); }

XGUI::UIControl* FindQuizControl(const XGUI::UIDialog* page, const char* name) {
    XGUI::UIControl* control = page != nullptr ? page->GetControl(name) : nullptr;
    // A null page makes every name missing, each still reported only once.
    if (control == nullptr && FirstReport("control", name))
        TRACE("launch quiz: the page has no \"%s\"; that part stays still", name);
    return control;
}

template <class T>
T* FindQuizControlAs(const XGUI::UIDialog* page, const char* name) {
    XGUI::UIControl* control = FindQuizControl(page, name);
    T* typed = dynamic_cast<T*>(control);
    // A missing control was already reported by FindQuizControl, so only a found control of the
    // wrong type gets the kind report.
    if (control != nullptr && typed == nullptr && FirstReport("kind", name))
        TRACE("launch quiz: the page's \"%s\" is not of the kind the quiz needs; that part stays still", name);
    return typed;
}

LightBubble* MakeLightBubble(const XGUI::UIDialog* page, int slot) {
    char name[24];  // "circle" and any int
    // Slot 0 gives the names light1, circle1 and char1.
    std::snprintf(name, sizeof name, "light%i", slot + 1);
    XGUI::UIImage* light = FindQuizControlAs<XGUI::UIImage>(page, name);
    std::snprintf(name, sizeof name, "circle%i", slot + 1);
    XGUI::UIImage* circle = FindQuizControlAs<XGUI::UIImage>(page, name);
    std::snprintf(name, sizeof name, "char%i", slot + 1);
    XGUI::UIStatic* letter = FindQuizControlAs<XGUI::UIStatic>(page, name);
    auto* bubble = new LightBubble(circle, light, letter);
    clearText(light);
    clearText(circle);
    clearText(letter);
    if (letter != nullptr) letter->setState(XGUI::UIControl::STATE_HIDDEN);
    return bubble;
}

// The template is defined only in this file, so these three types are the only ones callers can
// link against.
template XGUI::UIImage* FindQuizControlAs<XGUI::UIImage>(const XGUI::UIDialog*, const char*);
template XGUI::UIStatic* FindQuizControlAs<XGUI::UIStatic>(const XGUI::UIDialog*, const char*);
template XGUI::UIContainer* FindQuizControlAs<XGUI::UIContainer>(const XGUI::UIDialog*, const char*);

}  // namespace StagingLight
