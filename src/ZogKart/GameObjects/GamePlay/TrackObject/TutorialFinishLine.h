// TutorialFinishLine: where the driving-school race ends (class 45), an
// invisible object on one section. While the local player's kart is in
// that section, each frame tells the running race, when it is a tutorial
// race, that the tutorial is finished; computer karts and other races are
// not concerned.
#pragma once
#include "RacingEngine/Track/TrackObject.h"

class TutorialFinishLine : public TrackObject {
public:
    TutorialFinishLine() : TrackObject(False, 0) {}

    // The local player's kart in the line's section.
    CollideResult collide(CollideObject* other) override;
    // The registered race's notifyTutorialFinish when it is a tutorial race.
    void onCollide(CollideInfo& info) override;
    ECollideObjectType getClass() const override { return ECO_TutorialFinishLine; }
    // "tracksectionindex", "sidedistance", "fowarddistance"; False when the
    // section is outside the track.
    Boolean init(const SResource* entry, TextureManager* textures) override;
    // Filed in the collision sub-space of its section.
    void reset() override;

    fx32 mSideDistance = 0;
    fx32 mForwardDistance = 0;
};
