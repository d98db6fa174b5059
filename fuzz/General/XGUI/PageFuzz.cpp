// Fuzzes page loading: the input is parsed as a page file and its controls
// are created on a page, which then gets a few frames of touches, drags,
// releases and keys (direction keys included, so navigation walks the
// file's neighbour ids), default focus, updates and page-wide animations.
#include <cstddef>
#include <cstdint>

#include <tinyxml.h>

#include "General/XGUI/GUIEventCallbackHandler.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"
#include "fuzz/Support/XmlInput.h"

namespace {

class CountingHandler : public XGUI::GUIEventCallbackHandler {
public:
    void EventHandler(unsigned int, XGUI::UIControl* control, void*) override {
        if (control != nullptr) ++events;
    }
    int events = 0;
};

// Touch points and keys taken from the input's first bytes.
struct Script {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    int next() { return size == 0 ? 0 : data[at++ % size]; }
};

void play(XGUI::UIDialog& page, Script& script) {
    for (int frame = 0; frame < 6; ++frame) {
        const int x = script.next() + script.next() - 128, y = script.next() - 8;
        page.MsgProc(XGUI::UIMessage{XGUI::UIMSG_TOUCH_DOWN, x, y, 0});
        page.MsgProc(XGUI::UIMessage{XGUI::UIMSG_DRAG, x + 1, y + 1, 0});
        page.MsgProc(XGUI::UIMessage{XGUI::UIMSG_TOUCH_DOWN, x, y, 0});
        page.MsgProc(XGUI::UIMessage{XGUI::UIMSG_TOUCH_UP, x, y, 0});
        const int key = 1 << (script.next() % 11);
        page.MsgProc(XGUI::UIMessage{XGUI::UIMSG_KEY_DOWN, 0, 0, key});
        page.MsgProc(XGUI::UIMessage{XGUI::UIMSG_KEY_UP, 0, 0, key});
        page.OnUpdate(Fixed::fromRaw(script.next() * 64));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TiXmlDocument doc;
    if (!qzk_fuzz::parseQuietly(data, size, doc)) return 0;
    XGUI::UIDialog page;
    CountingHandler handler;
    page.SetCallback(&handler, nullptr);
    page.LoadControls(doc.FirstChildElement());
    Script script{data, size};
    page.GetDefaultFocusControl();
    play(page, script);
    // Every control as the default and as the focus, then every direction.
    for (int i = -1; i < page.GetControlNums(); ++i) {
        XGUI::UIControl* top = page.GetControl(XGUI::GUIControlID{-1, i});
        const int children = top != nullptr && top->GetType() == XGUI::UI_TYPE_CONTAINER
                                 ? static_cast<XGUI::UIContainer*>(top)->GetControlNum()
                                 : 0;
        for (int c = -1; c < children; ++c) {
            const XGUI::GUIControlID id = c < 0 ? XGUI::GUIControlID{-1, i} : XGUI::GUIControlID{i, c};
            page.SetDefaultControlID(id);
            page.ClearFocus();
            page.RequestDefaultFocus();
            page.RequestFocus(page.GetControl(id));
            for (int d = 0; d < 4; ++d) page.OnNavFocus(static_cast<XGUI::UI_NAVIGATION_DIR>(d));
            if (XGUI::UIControl* control = page.GetControl(id)) (void)page.GetControl(control->GetName().c_str());
        }
    }
    page.ActiveAnimation("in", false);
    play(page, script);
    page.ActiveAnimation(true, true);
    play(page, script);
    (void)page.IsAnimationEnd("in");
    (void)page.IsAnyAnimationActived();
    page.Refresh();
    page.FocusDefaultControl();
    page.BackFocus();
    (void)page.IsFocusInFinished();
    page.RemoveAllControls();
    play(page, script);
    return 0;
}
