// WordBuilderGateRes: what all shortcut gates of a race share, read from
// "tracks" / "trackobjectconfig" / "wordbuildergate": the opening speed and
// times, the distance within which a kart keeps an open gate from closing,
// and the gate model of the race's track with its textures.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/FxTypes.h"
#include "RacingEngine/Display/ModelData.h"
#include "RacingEngine/GamePlay/TrackObject/Core/TOCommonRes.h"

class WordBuilderGateRes : public TOCommonRes {
public:
    WordBuilderGateRes() = default;
    ~WordBuilderGateRes() override { release(); }
    WordBuilderGateRes(const WordBuilderGateRes&) = delete;
    WordBuilderGateRes& operator=(const WordBuilderGateRes&) = delete;

    // The member of "wordbuildergate" that holds the gate model of a track.
    static const char* modelRecordName(int trackId);

    // Reads the configuration and, with a texture manager, the model of the
    // current race's track. A missing configuration leaves everything 0; a
    // model that cannot be read is traced and leaves no gate to draw.
    void init(TextureManager* textures) override;
    // Releases the model's lists and frees it.
    void release() override;

    fx32 mThickness = 0;
    fx32 mOpenCloseSpeed = 0;
    fx32 mOpeningTime = 0;
    fx32 mOpenedTime = 0;
    fx32 mMinDistanceToClose = 0;
    ModelData mGateModel;

private:
    std::vector<uint8_t> mModelBlob;
};
