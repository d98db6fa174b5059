// XGUI::UIContainer: the Grid of a page (element Grid). It owns its
// children, which sit relative to it and move, scale, turn and fade with it
// over an optional background colour. A Grid is a top-level control; its
// children are addressed by (Grid index, child index) and look their Grid up
// by the index it gives them, never by the file's ParentId.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "General/XGUI/UIControl.h"

namespace XGUI {

class UIContainer : public UIControl {
public:
    explicit UIContainer(UIDialog* page);
    ~UIContainer() override;

    // The control of a Grid child element (ImageButton, Image, Label or
    // TextButton), or null for any other element; a page adds Grid to these.
    static std::unique_ptr<UIControl> MakeChild(const char* kind, UIDialog* page);

    // The control's attributes, BackgroundColor (transparent white when
    // absent), the animation, then each ImageButton, Image, Label or
    // TextButton child in order; other children are skipped.
    bool Load(const TiXmlElement* element) override;
    void Update(Fixed dt) override;
    void Render() override;
    bool MsgProc(const UIMessage& msg) override;
    bool HandleKeyboard(const UIKeyMsg& msg) override;
    // Every child gets the touch unless the Grid is wholly off the screen.
    bool HandleMouse(const UIMouseMsg& msg) override;

    // The Grid's own index in its page; its children take it as their
    // Grid index. The page sets it when the Grid is added (AddControl).
    void SetPageIndex(int index);
    int GetPageIndex() const { return mPageIndex; }

    int GetControlNum() const { return static_cast<int>(mChildren.size()); }
    UIControl* GetControl(int index) const;
    UIControl* GetControl(int index, unsigned int type) const;
    // Appends a child made elsewhere; the Grid owns it from now on.
    void AddChild(std::unique_ptr<UIControl> child);

    // Opens the Grid's drawing space (and fills the background): 0 when the
    // Grid is hidden, transparent or off the screen (draw nothing), else 1.
    int BeginRender();
    void EndRender();

    void SetBackgroundColor(uint32_t colour) { mBackgroundColor = colour; }

private:
    void fillBackground(uint8_t alpha);

    std::vector<std::unique_ptr<UIControl>> mChildren;
    uint32_t mBackgroundColor = 0x00FFFFFF;
    int32_t mPageIndex = -1;
};

}  // namespace XGUI
