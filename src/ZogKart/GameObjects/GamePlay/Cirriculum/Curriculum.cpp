// Loading a curriculum's levels.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"

#include <tinyxml.h>

Curriculum::~Curriculum() {
    for (Level* l : mLevels) delete l;
}

bool Curriculum::load(const TiXmlElement* element) {
    using namespace CurriculumXml;
    int id = 0;
    element->QueryIntAttribute(ID, &id);
    mType = static_cast<GADGET_TYPE>(id);
    for (const TiXmlElement* l = element->FirstChildElement(LEVEL); l != nullptr; l = l->NextSiblingElement(LEVEL)) {
        Level* level = new Level();
        level->load(l);
        mLevels.push_back(level);
    }
    return true;
}
