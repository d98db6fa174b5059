// Control look-ups and the scene pop shared by the menu templates.
#include "ZogKart/GameObjects/MenuTemplates/MenuPageControls.h"

#include "General/BaseFramework/GameState.h"
#include "General/Debug/Trace.h"
#include "General/XGUI/UIStatic.h"

namespace XGUI {

UIControl* FindPageControl(const UIDialog* page, const char* name, const char* screen) {
    // A null page is traced the same way as a missing control.
    UIControl* control = page != nullptr ? page->GetControl(name) : nullptr;
    if (control == nullptr) TRACE("%s: the page has no \"%s\"", screen, name);
    return control;
}

UIStatic* FindContentLabel(const UIDialog* page, const char* name, const char* screen) {
    // A control of another kind casts to null without a trace of its own. A found label always
    // gets font 1.
    UIStatic* label = dynamic_cast<UIStatic*>(FindPageControl(page, name, screen));
    if (label != nullptr) label->setFontId(1);
    return label;
}

void PopMenuScene(GameState* owner) {
    // Pops the top scene; nothing happens without an owner.
    if (owner != nullptr) owner->PopScene(nullptr);
}

}  // namespace XGUI
