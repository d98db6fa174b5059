// One activity's curriculum: its gadget number and its levels. The manager
// loads one per "Gadget" element of the curriculum file.
#pragma once
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Level.h"

class TiXmlElement;

class Curriculum {
public:
    Curriculum() = default;
    ~Curriculum();
    Curriculum(const Curriculum&) = delete;
    Curriculum& operator=(const Curriculum&) = delete;

    // "ID" becomes the gadget; every "Level" child is loaded in order.
    bool load(const TiXmlElement* element);

    GADGET_TYPE getType() const { return mType; }
    int getLevelNum() const { return static_cast<int>(mLevels.size()); }
    Level* getLevelAt(int index) const { return mLevels[static_cast<size_t>(index)]; }

private:
    GADGET_TYPE mType = GADGET_NONE;
    std::vector<Level*> mLevels;
};
