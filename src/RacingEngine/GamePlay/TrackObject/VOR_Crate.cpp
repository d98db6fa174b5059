// VOR_Crate: placement from an InitData record.
#include "RacingEngine/GamePlay/TrackObject/VOR_Crate.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Track/TrackInfo.h"

Boolean VOR_Crate::init(const InitData& data, TextureManager*) {
    const int sections = gTrackInfo != nullptr ? gTrackInfo->getNumSections() : 0;
    if (data.mTrackSectionIndex < 0 || data.mTrackSectionIndex >= sections) {
        TRACE("Track object placement refused: section %d is outside the track's %d sections", data.mTrackSectionIndex,
              sections);
        return False;
    }
    mTrackSectionIndex = data.mTrackSectionIndex;
    mPosition = Vector3Fx(data.mWorldX, data.mWorldY, data.mWorldZ);
    if (data.mUseWorldHeight == 0) {
        Vector3Fx ground;
        gTrackInfo->getTrackSection(mTrackSectionIndex)
            ->computeGroundPosition(data.mSideDistance, data.mForwardDistance, ground);
        mPosition.y = ground.y;
    }
    reset();
    return True;
}
