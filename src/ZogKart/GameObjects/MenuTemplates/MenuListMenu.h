// XGUI::MenuListMenu: a paged list. Several Grids of one page stand side by
// side (or one above the other) and slide by one screen width (or height)
// per page turn, asked for by the left and right arrow buttons, their
// shortcut keys or a touch swipe. Input is dropped while a turn runs. The
// derived screen sets the page count, calls InitSpace, fills the pages and
// the arrows and calls InitOriginalLeftTop from Init, and ReleaseSpace when
// it is left (the destructor frees the arrays too). A missing arrow or page
// is skipped with a trace.
#pragma once
#include <cstdint>

#include "General/XGUI/BaseMenu.h"

namespace XGUI {

class UIContainer;
class UIControl;

class MenuListMenu : public BaseMenu {
public:
    static constexpr int32_t TRANSFORMTIME = 3072;  // 0.75 s per turn
    static constexpr int32_t kPageWidth = 320;
    static constexpr int32_t kPageHeight = 240;
    // A drag step longer than this turns the page.
    static constexpr int32_t kSwipeDistance = 10;

    enum TurnState : int32_t { TURN_NONE = 0, TURN_LEFT = 1, TURN_RIGHT = 2 };
    enum TurnDirection : int32_t { TURN_HORIZONTAL = 0, TURN_VERTICAL = 1 };

    struct RestPosition {
        int32_t x = 0;
        int32_t y = 0;
    };

    explicit MenuListMenu(GameState* owner);
    ~MenuListMenu() override;

    virtual void Init() = 0;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;
    // Called at the end of every turn.
    virtual void ProcessAfterTurn() {}

    // The base update, the running turn, then the arrows: hidden at the
    // ends, shown again (from hidden only) elsewhere. True.
    bool Update(Fixed dt) override;
    // Nothing reaches the page while its touch input is off; a drag step of
    // more than 10 pixels to the right turns to the next page, to the left
    // to the previous one.
    bool InputMsgHandler(const InputMessage& msg) override;

    void InitSpace();
    void ReleaseSpace();
    // Every page's rest position becomes its Grid's position.
    void InitOriginalLeftTop();
    bool CanTurnLeft() const { return mCurPage > 0; }
    bool CanTurnRight() const { return mCurPage < mPageCount - 1; }
    void StartTurnLeft();
    void StartTurnRight();
    void TurnLeft(Fixed dt);
    void TurnRight(Fixed dt);
    // Every page at its rest position plus (dx, dy).
    void ApplyAnimation(int dx, int dy);
    // Ends a running turn where it stands.
    void EndTransform();

    int32_t GetPageCount() const { return mPageCount; }
    int32_t GetCurPage() const { return mCurPage; }
    int32_t GetTurnState() const { return mTurnState; }
    Fixed GetTurnTime() const { return mTurnTime; }
    UIContainer* GetPage(int index) const;
    const RestPosition* GetRestPosition(int index) const;

protected:
    int32_t mPageCount = 0;
    int32_t mCurPage = 0;
    int32_t mTurnDirection = TURN_HORIZONTAL;
    UIControl* mLeftArrow = nullptr;
    UIControl* mRightArrow = nullptr;
    UIContainer** mPages = nullptr;

private:
    // sign -1 moves the pages toward the next page, +1 toward the previous.
    void turn(Fixed dt, int sign);
    void startTurn(TurnState state, int page);
    void placePages(int dx, int dy);
    void finishTurn();
    // What present() reports missing, each once per menu.
    enum Missing : uint32_t { MISSING_LEFT_ARROW = 1, MISSING_RIGHT_ARROW = 2, MISSING_PAGE = 4 };
    void showArrow(UIControl* arrow, bool atEnd, Missing what);
    bool present(const void* control, Missing what);

    int32_t mTurnState = TURN_NONE;
    RestPosition* mRestPositions = nullptr;
    Fixed mTurnTime;
    uint32_t mTracedMissing = 0;
};

}  // namespace XGUI
