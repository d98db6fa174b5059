// Reading a control's animation sets and key frames from its page element.
#include <algorithm>

#include "General/Debug/Trace.h"
#include "General/XGUI/UIControl.h"
#include "General/XGUI/UIPageFile.h"

namespace XGUI {

namespace {

// Counts only the element's direct children with that tag; element must not be null.
int countChildren(const TiXmlElement* element, const char* name) {
    int n = 0;
    for (const TiXmlElement* c = element->FirstChildElement(name); c != nullptr; c = c->NextSiblingElement(name)) ++n;
    return n;
}

// One key frame; a negative time or an opacity outside 0..1 is clamped.
UIAnimationFrame* readKeyFrame(const TiXmlElement* key, int width, int height) {
    UIAnimationFrame* f = new UIAnimationFrame();
    f->angle = UIReadReal(key, "Angle", 0);
    Fixed time = UIReadReal(key, "Time", 0);
    // Fixed's sign is its raw value's sign, so the raw test catches any negative time.
    if (time.raw() < 0) {
        TRACE("GUI key frame line %d: negative Time clamped to 0", key->Row());
        time = 0;
    }
    f->setKeyTime(time);
    Fixed opacity = UIReadReal(key, "Opacity", 0);
    // REAL_ONE is the raw value of 1, so an opacity above 1 becomes 1 and a negative one becomes
    // 0.
    if (opacity.raw() < 0 || opacity.raw() > REAL_ONE) {
        TRACE("GUI key frame line %d: Opacity outside 0..1 clamped", key->Row());
        opacity = Fixed::fromRaw(std::clamp(opacity.raw(), 0, REAL_ONE));
    }
    f->setOpacity(opacity);
    f->scaleX = UIReadReal(key, "ScaleX", 1);
    f->scaleY = UIReadReal(key, "ScaleY", 1);
    f->positionSize.x = static_cast<int16_t>(UIReadInt(key, "x", 0));
    f->positionSize.y = static_cast<int16_t>(UIReadInt(key, "y", 0));
    // Each frame carries the control's Width and Height, cut to 16 bits like x and y.
    f->positionSize.width = static_cast<int16_t>(width);
    f->positionSize.height = static_cast<int16_t>(height);
    f->originX = UIReadReal(key, "OriginX", Fixed::fromRaw(2048));
    f->originY = UIReadReal(key, "OriginY", Fixed::fromRaw(2048));
    return f;
}

// A set of the element, or null (traced) when it has no name or no frame.
UIAnimationSet* readSet(const TiXmlElement* setElement, int width, int height) {
    const int wanted = UIReadInt(setElement, "KeyFrameNum", 0);
    // A missing or non-positive KeyFrameNum skips the set without a trace.
    if (wanted <= 0) return nullptr;
    const char* name = setElement->Attribute("Name");
    if (name == nullptr) {
        TRACE("GUI animation set line %d has no Name: skipped", setElement->Row());
        return nullptr;
    }
    // The capacity is the smaller of KeyFrameNum and the KeyFrame children present: KeyFrameNum 5
    // with 3 children reserves 3, while KeyFrameNum 2 with 4 children reads only the first 2.
    UIAnimationFrameVector frames(std::min(wanted, countChildren(setElement, "KeyFrame")));
    for (const TiXmlElement* key = setElement->FirstChildElement("KeyFrame"); key != nullptr;
         key = key->NextSiblingElement("KeyFrame")) {
        if (frames.count() >= frames.capacity()) break;
        frames.addFrame(readKeyFrame(key, width, height));
    }
    // Reached when KeyFrameNum is positive but the set has no KeyFrame child, since the capacity
    // is then 0.
    if (frames.count() == 0) {
        TRACE("GUI animation set \"%s\" line %d has no key frame: skipped", name, setElement->Row());
        return nullptr;
    }
    UIAnimationSet* set = new UIAnimationSet();
    set->setName(name);
    set->setFrameVector(frames);
    return set;
}

}  // namespace

void UIControl::LoadAnimation(const TiXmlElement* element) {
    const int width = UIReadInt(element, "Width", 0);
    const int height = UIReadInt(element, "Height", 0);
    // The same smaller-of rule as for frames: AnimSetNum 3 with 2 AnimationSet elements gives n =
    // 2.
    const int n = std::min(UIReadInt(element, "AnimSetNum", 0), countChildren(element, "AnimationSet"));
    // No animation is built here, and mAnimation is left as it was.
    if (n <= 0) return;
    mAnimation = std::make_unique<UIAnimation>();
    mAnimation->setMaxSize(n);
    int seen = 0;
    // seen counts elements visited, not sets added, so a skipped set still uses one of the n
    // places: with n = 2 and a nameless first set, only the second element is read, giving one
    // set.
    for (const TiXmlElement* s = element->FirstChildElement("AnimationSet"); s != nullptr && seen < n;
         s = s->NextSiblingElement("AnimationSet"), ++seen) {
        // Sets that readSet rejects are not added, so the animation can hold fewer sets than
        // setMaxSize allows.
        if (UIAnimationSet* set = readSet(s, width, height)) mAnimation->add(set);
    }
}

}  // namespace XGUI
