// The sets of a control's animation: activation by name, end queries and the
// per-frame update that picks the last active set's frame.
#include "General/XGUI/XGUIAnimation/UIAnimation.h"

#include <algorithm>

namespace XGUI {

UIAnimation::~UIAnimation() {
    // Only the first mCount slots hold sets, and each is owned here.
    for (int i = 0; i < mCount; ++i) delete mSets[i];
    delete[] mSets;
    delete[] mActive;
}

void UIAnimation::setMaxSize(int n) {
    delete[] mSets;
    delete[] mActive;
    // The capacity fits in int16_t: 40000 becomes 32767, -3 becomes 0.
    mCapacity = static_cast<int16_t>(std::clamp(n, 0, 0x7FFF));
    mCount = 0;
    mSets = new UIAnimationSet*[mCapacity]();
    mActive = new int32_t[mCapacity];
    // Every flag starts at 1, so a set counts as active until set otherwise.
    std::fill(mActive, mActive + mCapacity, 1);
}

bool UIAnimation::add(UIAnimationSet* set) {
    QZK_ASSERT_MSG(set != nullptr, "set != __null");
    if (mCount >= mCapacity) return false;
    mSets[mCount++] = set;
    return true;
}

bool UIAnimation::update(Fixed dt) {
    for (int i = 0; i < mCount; ++i) {
        // A bad state stops the loop: later sets are not updated and the current frame keeps what
        // earlier sets gave it.
        if (!mSets[i]->update(dt)) return false;
        // Later active sets overwrite earlier ones, so the last active set's frame wins.
        if (mActive[i] == 1) mCurFrame = mSets[i]->getCurFrame();
    }
    return true;
}

void UIAnimation::activate(int index, int value) {
    // A non-zero value begins the set; zero ends it, which snaps it to its last frame.
    mActive[index] = value;
    if (value != 0)
        mSets[index]->begin();
    else
        mSets[index]->end();
}

bool UIAnimation::setActive(int value) {
    for (int i = 0; i < mCount; ++i) activate(i, value);
    return true;
}

bool UIAnimation::setActive(const char* name, int value) {
    for (int i = 0; i < mCount; ++i)
        if (mSets[i]->isName(name)) activate(i, value);
    return true;
}

bool UIAnimation::setActive(int index, int value) {
    // An index out of range is ignored, yet true is still returned.
    if (index >= 0 && index < mCount) activate(index, value);
    return true;
}

bool UIAnimation::setLoop(int value) {
    for (int i = 0; i < mCount; ++i) mSets[i]->setLoop(value);
    return true;
}

bool UIAnimation::setLoop(const char* name, int value) {
    for (int i = 0; i < mCount; ++i)
        if (mSets[i]->isName(name)) mSets[i]->setLoop(value);
    return true;
}

bool UIAnimation::setLoop(int index, int value) {
    if (index >= 0 && index < mCount) mSets[index]->setLoop(value);
    return true;
}

bool UIAnimation::ended(const UIAnimationSet& set) {
    return set.getState() == EASS_JustEnd || set.getState() == EASS_End;
}

int UIAnimation::lastIndexOf(const char* name) const {
    // The last set with the name wins; -1 when none has it.
    int found = -1;
    for (int i = 0; i < mCount; ++i)
        if (mSets[i]->isName(name)) found = i;
    return found;
}

bool UIAnimation::isEnd() const {
    for (int i = 0; i < mCount; ++i)
        if (!ended(*mSets[i])) return false;
    return true;
}

bool UIAnimation::isEnd(const char* name) const {
    const int i = lastIndexOf(name);
    // A name no set has counts as ended.
    return i < 0 || ended(*mSets[i]);
}

bool UIAnimation::isEnd(int index) const {
    QZK_ASSERT_MSG(index >= 0 && index < mCount,
                   "animationSetIndex >= 0 && animationSetIndex < mCount && \"Index invalid!\"");
    return ended(*mSets[index]);
}

bool UIAnimation::isJustEnd(const char* name) const {
    const int i = lastIndexOf(name);
    return i >= 0 && mSets[i]->getState() == EASS_JustEnd;
}

bool UIAnimation::isExist(const char* name) const { return lastIndexOf(name) >= 0; }

bool UIAnimation::isActive(const char* name) const {
    // Unlike isEnd, this uses the first set with the name.
    for (int i = 0; i < mCount; ++i)
        if (mSets[i]->isName(name)) return mActive[i] != 0;
    return false;
}

bool UIAnimation::isLoop() const {
    for (int i = 0; i < mCount; ++i)
        if (mSets[i]->getLoop() != 0) return true;
    return false;
}

const UIAnimationFrame* UIAnimation::getFrame(int index) const {
    for (int i = 0; i < mCount; ++i) {
        if (mActive[i] == 0) continue;
        const UIAnimationFrameVector& frames = mSets[i]->getFrames();
        // Only the first active set is asked; an index outside its filled frames gives nullptr
        // even if a later active set has that frame.
        return index >= 0 && index < frames.count() ? frames[index] : nullptr;
    }
    return nullptr;
}

void UIAnimation::reset() {
    for (int i = 0; i < mCount; ++i) mSets[i]->reset();
    resetCurFrame();
}

void UIAnimation::computerCurFrame() {
    // The same last-active-wins choice as update, without advancing time.
    for (int i = 0; i < mCount; ++i)
        if (mActive[i] != 0) mCurFrame = mSets[i]->getCurFrame();
}

}  // namespace XGUI
