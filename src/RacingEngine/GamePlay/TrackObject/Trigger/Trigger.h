// Trigger: an invisible box on the track (class 49) placed by its entry's
// "worldpos" and "transform" (both lengths checked); the two kinds that
// the factory chooses by the entry's "function" differ only in class.
#pragma once
#include "RacingEngine/GamePlay/TrackObject/PlacedTrackObject.h"

class Trigger : public PlacedTrackObject<ECO_Trigger> {
public:
    Boolean init(const SResource* entry, TextureManager*) override { return TrackPlacement::placeBox(*this, entry); }
};

class TriggerCameraFix : public Trigger {};
class TriggerAudioPlaySound : public Trigger {};
