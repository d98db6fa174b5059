// Reading and checking the placement of a track object.
#include "RacingEngine/GamePlay/TrackObject/Core/TrackPlacement.h"

#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Track/CollisionProcessor.h"
#include "RacingEngine/Track/TrackInfo.h"
#include "RacingEngine/Track/TrackObject.h"

namespace TrackPlacement {

namespace {

// With no track loaded the count is 0, so every section index is refused.
int sectionCount() { return gTrackInfo != nullptr ? gTrackInfo->getNumSections() : 0; }

// Accepts 0 to count - 1. For example, with 40 sections, 39 passes and 40 is traced and refused.
Boolean sectionInTrack(int index) {
    if (index >= 0 && index < sectionCount()) return True;
    TRACE("Track object placement refused: section %d is outside the track's %d sections", index, sectionCount());
    return False;
}

// Lengths as the typed getters see them: a missing member or one of another
// type has none, so nothing is ever read past what the getter holds.
int fxLength(const SResource* entry, const char* name) { return entry->getFx32Array(MemberName(name)).getLength(); }

}  // namespace

// The index is checked before the section is looked up, so getTrackSection never sees an index
// outside the track. The ground position is computed inside that section from the side and forward
// distances.
Boolean placeOnSection(TrackObject& object, const SResource* entry) {
    if (entry == nullptr) return False;
    // "tracksectionindex" wins when present. "sectionid" is used only when it is the sole one of
    // the two, and with neither present the read falls back to "tracksectionindex".
    const bool single = entry->hasMember(MemberName("tracksectionindex")) || !entry->hasMember(MemberName("sectionid"));
    const int index = entry->getInt32(MemberName(single ? "tracksectionindex" : "sectionid"));
    if (!sectionInTrack(index)) return False;
    object.mTrackSectionIndex = index;
    gTrackInfo->getTrackSection(index)->computeGroundPosition(
        entry->getFx32(MemberName("sidedistance")), entry->getFx32(MemberName("fowarddistance")), object.mPosition);
    return True;
}

// Like placeOnSection but with no position: only "tracksectionindex" is read and checked.
Boolean readSection(TrackObject& object, const SResource* entry) {
    if (entry == nullptr) return False;
    const int index = entry->getInt32(MemberName("tracksectionindex"));
    if (!sectionInTrack(index)) return False;
    object.mTrackSectionIndex = index;
    return True;
}

// "sectionid" gives one section per point. "sidedistance", "forwarddistance" and "height" must
// each hold at least one value per point, and extra values are allowed. Example: min 2, max 8 and
// 3 ids with a 2-value "height" is refused.
Boolean checkPointChain(const SResource* entry, int minPoints, int maxPoints) {
    if (entry == nullptr) return False;
    const SArray<int32_t> sections = entry->getInt32Array(MemberName("sectionid"));
    const int points = sections.getLength();
    if (points < minPoints || points > maxPoints) {
        TRACE("Track object placement refused: %d points where %d to %d are needed", points, minPoints, maxPoints);
        return False;
    }
    for (const char* name : {"sidedistance", "forwarddistance", "height"}) {
        const int length = fxLength(entry, name);
        if (length < points) {
            TRACE("Track object placement refused: \"%s\" holds %d values for %d points", name, length, points);
            return False;
        }
    }
    // Sections are checked only after every length has passed, so a short array is traced before a
    // bad section.
    for (int i = 0; i < points; ++i)
        if (!sectionInTrack(sections[i])) return False;
    return True;
}

// Needs at least 3 "worldpos" values and exactly 16 "transform" values. The transform is only
// checked here, not stored.
Boolean placeBox(TrackObject& object, const SResource* entry) {
    if (entry == nullptr) return False;
    const SArray<int32_t> world = entry->getFx32Array(MemberName("worldpos"));
    const int position = world.getLength();
    const int transform = fxLength(entry, "transform");
    if (position < 3 || transform != 16) {
        TRACE("Track object placement refused: \"worldpos\" holds %d values (3 needed), \"transform\" %d (16 needed)",
              position, transform);
        return False;
    }
    // Only the first three world values are used, as x, y and z.
    object.mPosition = Vector3Fx(world[0], world[1], world[2]);
    return True;
}

// An object whose section lies outside the track stays unfiled.
void fileInSection(TrackObject& object) {
    const int index = object.mTrackSectionIndex;
    if (index < 0 || index >= sectionCount()) return;
    CollisionProcessor* processor = CollisionProcessor::sGetInstance();
    // -1 means not filed. An object already in a sub-space is taken out first, so repeated resets
    // never file it twice.
    if (object.mSubSpaceIndex != -1) processor->deleteObject(&object);
    processor->addObject(gTrackInfo->getTrackSection(index), &object);
}

}  // namespace TrackPlacement
