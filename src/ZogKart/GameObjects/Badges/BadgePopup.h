// What the badge manager needs of the "Badge Earned!" popup page: the scene
// operations it drives and whether the page's "in" animation has ended.
#pragma once
#include "General/Math/Fixed.h"

class BadgePopup {
public:
    virtual ~BadgePopup() = default;
    // Starts the popup from the beginning.
    virtual void EnterScene() = 0;
    virtual void ExitScene() = 0;
    virtual bool Update(Fixed dt) = 0;
    virtual void Render() = 0;
    // True once the popup has shown itself completely.
    virtual bool IsFinish() const = 0;
};
