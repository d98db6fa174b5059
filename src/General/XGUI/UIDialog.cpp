// The page's controls and events: construction and teardown, looking
// controls up by name and id, the event receiver and the page-wide
// animation operations.
#include "General/XGUI/UIDialog.h"

#include "General/XGUI/GUIEventCallbackHandler.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIControl.h"
#include "Platform/MissingName.h"

namespace XGUI {

// Members start from their in-class initialisers: key and touch input on (1), offset 0, 0, no
// focus, pressed control or handler, and draw-all 0.
UIDialog::UIDialog() = default;

// Clearing through RemoveAllControls nulls the focus and pressed pointers before the controls they
// point into are deleted.
UIDialog::~UIDialog() { RemoveAllControls(); }

void UIDialog::RemoveAllControls() {
    // Both raw pointers point into controls owned by mControls, so they are cleared before the
    // vector deletes those controls.
    mFocus = nullptr;
    mPressed = nullptr;
    mControls.clear();
}

// Release leaves the page empty but usable: AddControl or Load can fill it again afterwards.
void UIDialog::Release() { RemoveAllControls(); }

// There is one receiver: a second call replaces both the handler and its data.
void UIDialog::SetCallback(GUIEventCallbackHandler* handler, void* data) {
    mHandler = handler;
    mHandlerData = data;
}

void UIDialog::SendEvent(unsigned int event, int send, UIControl* control) {
    if (mHandler != nullptr && send != 0) mHandler->EventHandler(event, control, mHandlerData);
}

// A null control is ignored.
void UIDialog::AddControl(std::unique_ptr<UIControl> control) {
    if (!control) return;
    // A Grid's page index is the list position it is about to take, e.g. the third control added
    // gets 2, which is the parentId that GetControl(GUIControlID) uses to find it again.
    if (control->GetType() == UI_TYPE_CONTAINER)
        static_cast<UIContainer*>(control.get())->SetPageIndex(GetControlNums());
    mControls.push_back(std::move(control));
}

UIControl* UIDialog::GetTopControl(int index) const {
    if (index < 0 || index >= GetControlNums()) return nullptr;
    return mControls[static_cast<size_t>(index)].get();
}

namespace {
// Null for a null control or one whose type is not UI_TYPE_CONTAINER.
const UIContainer* asGrid(const UIControl* control) {
    return control != nullptr && control->GetType() == UI_TYPE_CONTAINER ? static_cast<const UIContainer*>(control)
                                                                          : nullptr;
}
}  // namespace

// The first match wins, searching only one level into Grids. A miss is reported through
// Platform::reportMissing with the name before null is returned.
UIControl* UIDialog::GetControl(const char* name) const {
    if (name == nullptr) return nullptr;
    const std::string wanted(name);
    for (const auto& control : mControls) {
        if (control->IsName(wanted)) return control.get();
        if (const UIContainer* grid = asGrid(control.get()))
            for (int i = 0; i < grid->GetControlNum(); ++i)
                if (grid->GetControl(i)->IsName(wanted)) return grid->GetControl(i);
    }
    Platform::reportMissing("page control", name);
    return nullptr;
}

// {-1, 3} gives the fourth top-level control. {2, 0} gives child 0 of the control at index 2, or
// null when that control is not a Grid.
UIControl* UIDialog::GetControl(GUIControlID id) const {
    if (id.parentId == -1) return GetTopControl(id.subId);
    if (id.parentId < 0 || id.parentId >= GetControlNums()) return nullptr;
    const UIContainer* grid = asGrid(GetTopControl(id.parentId));
    return grid != nullptr ? grid->GetControl(id.subId) : nullptr;
}

// parentId -1 is rejected here, so a top-level control is never returned.
UIControl* UIDialog::GetControl(GUIControlID id, unsigned int type) const {
    if (id.parentId < 0 || id.parentId >= GetControlNums()) return nullptr;
    const UIContainer* grid = asGrid(GetTopControl(id.parentId));
    return grid != nullptr ? grid->GetControl(id.subId, type) : nullptr;
}

// The walk runs from last to first because Render draws in page order, so the control drawn on top
// is hit first. A Grid is tested as a whole, not child by child.
UIControl* UIDialog::GetControlAtPoint(const UIPoint& point) const {
    for (int i = GetControlNums() - 1; i >= 0; --i) {
        UIControl* control = mControls[static_cast<size_t>(i)].get();
        if (control->getState() == UI_STATE_DISABLED || control->getState() == UI_STATE_HIDDEN) continue;
        if (control->getRenderObject().opacity == 0) continue;
        if (control->ContainsPoint(point)) return control;
    }
    return nullptr;
}

template <class Fn>
void UIDialog::forEachAnimation(Fn fn) const {
    for (const auto& control : mControls) {
        if (UIAnimation* animation = control->GetAnimation()) fn(*animation);
        if (const UIContainer* grid = asGrid(control.get()))
            for (int i = 0; i < grid->GetControlNum(); ++i)
                if (UIAnimation* animation = grid->GetControl(i)->GetAnimation()) fn(*animation);
    }
}

// False on a page without animations. The || stops calling isExist after the first hit.
bool UIDialog::IsAnimationExist(const char* name) const {
    bool found = false;
    forEachAnimation([&](UIAnimation& a) { found = found || a.isExist(name); });
    return found;
}

// Starts true, so a page with no animations counts as ended. The && stops calling isEnd after the
// first false.
bool UIDialog::IsAnimationEnd(const char* name) const {
    bool ended = true;
    forEachAnimation([&](UIAnimation& a) { ended = ended && a.isEnd(name); });
    return ended;
}

// Each animation is first wholly deactivated, then the named one is activated and its loop flag
// set.
void UIDialog::ActiveAnimation(const char* name, bool loop) {
    forEachAnimation([&](UIAnimation& a) {
        a.setActive(0);
        a.setActive(name, 1);
        a.setLoop(name, loop ? 1 : 0);
    });
}

void UIDialog::ActiveAnimation(bool active, bool loop) {
    forEachAnimation([&](UIAnimation& a) {
        a.setActive(active ? 1 : 0);
        a.setLoop(loop ? 1 : 0);
    });
}

bool UIDialog::IsActive(const char* name) const {
    bool active = false;
    forEachAnimation([&](UIAnimation& a) { active = active || a.isActive(name); });
    return active;
}

// True as soon as one animation's isEnd() is false.
bool UIDialog::IsAnyAnimationActived() const {
    bool running = false;
    forEachAnimation([&](UIAnimation& a) { running = running || !a.isEnd(); });
    return running;
}

void UIDialog::StopAnimation() {
    for (const auto& control : mControls)
        if (UIAnimation* animation = control->GetAnimation()) animation->setActive(0);
}

// The base page ignores input and returns 0. Derived pages may override it.
int UIDialog::InputMsgHandler(const InputMessage&) { return 0; }

}  // namespace XGUI
