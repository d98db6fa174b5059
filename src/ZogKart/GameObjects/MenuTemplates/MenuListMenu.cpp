// The paged list: page turns over time, arrows, swipes and arrow presses.
#include "ZogKart/GameObjects/MenuTemplates/MenuListMenu.h"

#include "General/Debug/Trace.h"
#include "General/InputSystem/InputManager.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UICue.h"
#include "General/XGUI/UIContainer.h"

namespace XGUI {

MenuListMenu::MenuListMenu(GameState* owner) : BaseMenu(owner) {}

MenuListMenu::~MenuListMenu() { ReleaseSpace(); }

// Frees any earlier arrays first, so a second call does not leak. A negative page count gives
// empty arrays. The trailing () starts every page pointer as null and every rest position at (0,
// 0).
void MenuListMenu::InitSpace() {
    ReleaseSpace();
    const int count = mPageCount > 0 ? mPageCount : 0;
    mPages = new UIContainer*[count]();
    mRestPositions = new RestPosition[count]();
}

// Nulls both pointers after freeing them, so the destructor's later call deletes null, and GetPage
// and GetRestPosition return null until InitSpace runs again.
void MenuListMenu::ReleaseSpace() {
    delete[] mPages;
    mPages = nullptr;
    delete[] mRestPositions;
    mRestPositions = nullptr;
}

// Returns null for an index outside 0..mPageCount-1 or before InitSpace, so callers can pass any
// index.
UIContainer* MenuListMenu::GetPage(int index) const {
    return mPages != nullptr && index >= 0 && index < mPageCount ? mPages[index] : nullptr;
}

const MenuListMenu::RestPosition* MenuListMenu::GetRestPosition(int index) const {
    return mRestPositions != nullptr && index >= 0 && index < mPageCount ? &mRestPositions[index] : nullptr;
}

// Each kind of missing control is traced once per menu.
bool MenuListMenu::present(const void* control, Missing what) {
    // Each Missing value is one bit of mTracedMissing. The first miss of a kind traces and sets
    // its bit, so later misses of that kind stay silent.
    if (control != nullptr) return true;
    if ((mTracedMissing & what) == 0)
        TRACE("MenuListMenu: no %s; skipped",
              what == MISSING_LEFT_ARROW ? "left arrow" : what == MISSING_RIGHT_ARROW ? "right arrow" : "page");
    mTracedMissing |= what;
    return false;
}

// Takes each page's current position as its rest position. finishTurn calls this after a turn, so
// the pages' final positions become the base for the next turn.
void MenuListMenu::InitOriginalLeftTop() {
    for (int i = 0; i < mPageCount; ++i) {
        UIContainer* page = GetPage(i);
        if (!present(page, MISSING_PAGE)) continue;
        mRestPositions[i] = RestPosition{page->GetPosX(), page->GetPosY()};
    }
}

// mCurPage becomes the target page at once, so the arrows in Update already show the new page
// while it slides. Input stays off until finishTurn turns it back on.
void MenuListMenu::startTurn(TurnState state, int page) {
    mTurnState = state;
    mCurPage = page;
    mTurnTime = Fixed();
    setInput(0);
    XGUI::UIPlayCue("ui_transition");
}

// At the last page no turn starts and the turn state is set to none.
void MenuListMenu::StartTurnRight() {
    if (mCurPage < mPageCount - 1)
        startTurn(TURN_RIGHT, mCurPage + 1);
    else
        mTurnState = TURN_NONE;
}

void MenuListMenu::StartTurnLeft() {
    if (mCurPage > 0)
        startTurn(TURN_LEFT, mCurPage - 1);
    else
        mTurnState = TURN_NONE;
}

// Positions are set from the rest positions on every call rather than added to the current ones,
// so each frame's offset is absolute and errors do not build up.
void MenuListMenu::placePages(int dx, int dy) {
    for (int i = 0; i < mPageCount; ++i) {
        UIContainer* page = GetPage(i);
        if (!present(page, MISSING_PAGE)) continue;
        page->SetPos(mRestPositions[i].x + dx, mRestPositions[i].y + dy);
        page->UpdateRects();
    }
}

void MenuListMenu::ApplyAnimation(int dx, int dy) { placePages(dx, dy); }

// The pages stand one whole span from their old rest positions here. Taking those as the new rest
// positions before ProcessAfterTurn lets the hook see settled pages.
void MenuListMenu::finishTurn() {
    mTurnState = TURN_NONE;
    mTurnTime = Fixed();
    InitOriginalLeftTop();
    setInput(1);
    ProcessAfterTurn();
}

void MenuListMenu::EndTransform() { finishTurn(); }

// Linear slide: ratio is the elapsed share of TRANSFORMTIME in 1/4096 units. With raw time 1536,
// sign -1 and width 320: ratio = 2048, the product is -655360, and the offset is -160, half a
// page.
void MenuListMenu::turn(Fixed dt, int sign) {
    mTurnTime = mTurnTime + dt;
    const int32_t span = mTurnDirection == TURN_VERTICAL ? kPageHeight : kPageWidth;
    int32_t offset = sign * span;
    // Before the end the offset is interpolated. At or past TRANSFORMTIME it stays exactly
    // sign*span, so an overshooting dt still lands the pages on whole-page positions.
    if (mTurnTime.raw() < TRANSFORMTIME) {
        const int64_t ratio = (static_cast<int64_t>(mTurnTime.raw()) << 12) / TRANSFORMTIME;
        const int64_t product = (ratio * (static_cast<int64_t>(sign) * span * 4096) + 2048) >> 12;
        offset = static_cast<int32_t>(product >> 12);
    }
    if (mTurnDirection == TURN_VERTICAL)
        placePages(0, offset);
    else
        placePages(offset, 0);
    // finishTurn runs only after the final placement, so the rest positions it takes are the
    // full-span ones.
    if (mTurnTime.raw() >= TRANSFORMTIME) finishTurn();
}

// A sign of -1 moves the pages toward negative x or y, which brings the next page into view.
void MenuListMenu::TurnRight(Fixed dt) { turn(dt, -1); }

void MenuListMenu::TurnLeft(Fixed dt) { turn(dt, 1); }

// A hidden arrow is only set back to normal from the hidden state. Any other state an arrow is in
// is left alone.
void MenuListMenu::showArrow(UIControl* arrow, bool atEnd, Missing what) {
    if (!present(arrow, what)) return;
    if (atEnd)
        arrow->setState(UI_STATE_HIDDEN);
    else if (arrow->getState() == UI_STATE_HIDDEN)
        arrow->setState(UI_STATE_NORMAL);
}

// The turn advances before the arrows are set. mCurPage already holds the target page, so the
// arrows match the page being turned to.
bool MenuListMenu::Update(Fixed dt) {
    BaseMenu::Update(dt);
    if (mTurnState == TURN_LEFT) TurnLeft(dt);
    if (mTurnState == TURN_RIGHT) TurnRight(dt);
    showArrow(mLeftArrow, mCurPage <= 0, MISSING_LEFT_ARROW);
    showArrow(mRightArrow, mCurPage >= mPageCount - 1, MISSING_RIGHT_ARROW);
    return true;
}

bool MenuListMenu::InputMsgHandler(const InputMessage& msg) {
    // Returns false without passing the message to the base, so the page gets no input while its
    // touch input is off.
    if (mDialog == nullptr || mDialog->GetTouchInput() == 0) return false;
    if (msg.type == IMT_TOUCH_DRAG) {
        const TouchScreen& screen = InputManager::instance()->getTouchScreen();
        // dx is the step since the previous pointer position, not the whole drag. A move from x
        // 100 to 115 gives 15, which is over 10, so the list turns to the next page.
        const int dx = screen.getPointerPosition().x - screen.getPrevPointerPosition().x;
        if (dx > kSwipeDistance) StartTurnRight();
        if (dx < -kSwipeDistance) StartTurnLeft();
    }
    return BaseMenu::InputMsgHandler(msg);
}

// Arrows are matched by name, not by pointer. A missing arrow is traced once and its branch is
// skipped.
void MenuListMenu::EventHandler(unsigned int event, UIControl* control, void*) {
    if (event != kUIEventPressed || control == nullptr) return;
    if (present(mLeftArrow, MISSING_LEFT_ARROW) && control->IsName(mLeftArrow->GetName()))
        StartTurnLeft();
    else if (present(mRightArrow, MISSING_RIGHT_ARROW) && control->IsName(mRightArrow->GetName()))
        StartTurnRight();
}

}  // namespace XGUI
