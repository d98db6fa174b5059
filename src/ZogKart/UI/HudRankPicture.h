// The player's place on a race display: one frame of the rank picture,
// stepped over a sheet of frames three to a column, first place at the top
// left. The displays that show the place share it.
#pragma once
#include "General/Math/FxTypes.h"

class HudManager;
class HudObject;
class SResource;
struct NTTexture;

class HudRankPicture {
public:
    HudRankPicture() = default;
    ~HudRankPicture() { release(); }
    HudRankPicture(const HudRankPicture&) = delete;
    HudRankPicture& operator=(const HudRankPicture&) = delete;

    // The picture at position showing the first frame, registered with the
    // display's renderer (the display does not own it), and its template.
    void create(HudManager& hud, const SResource* position, const SResource* frame, NTTexture* sheet);
    // The frame of the place (0 = first).
    void update(int place);
    void release();
    HudObject* picture() const { return mRank; }

    // The array index of the first kart no computer drives (the race keeps
    // the array in rank order); the car count when there is none.
    static int playerPlace();

private:
    HudObject* mRank = nullptr;
    HudObject* mRankTemplate = nullptr;
    fx32 mRankStepU = 0;
    fx32 mRankStepV = 0;
};
