// The curriculum file loader.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumLoader.h"

#include <tinyxml.h>

#include "General/Base/XmlFileText.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumCheck.h"

namespace {

// The largest curriculum file read: 8 MiB, some five hundred times the size
// of a title's five gadgets' questions; a larger one is refused unread.
const uint64_t kLargestCurriculum = uint64_t{8} << 20;

}  // namespace

bool loadCurriculumFile(const char* path, std::vector<Curriculum*>& out, std::string& fault) {
    TiXmlDocument document;
    Platform::FileSystem::ReadResult read;
    if (!loadXmlFile(document, path, kLargestCurriculum, read)) {
        fault = std::string("cannot read ") + path + ": " + read.why;
        return false;
    }
    return loadCurriculumDocument(document, out, fault);
}

bool loadCurriculumDocument(const TiXmlDocument& document, std::vector<Curriculum*>& out, std::string& fault) {
    if (!checkCurriculumDocument(document, fault)) return false;
    SubLevel::resetQuestionIds();
    const TiXmlElement* root = document.RootElement();
    for (const TiXmlElement* g = root->FirstChildElement(CurriculumXml::GADGET); g != nullptr;
         g = g->NextSiblingElement(CurriculumXml::GADGET)) {
        Curriculum* c = new Curriculum();
        c->load(g);
        out.push_back(c);
    }
    return true;
}
