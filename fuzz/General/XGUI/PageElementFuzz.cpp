// Fuzzes the reading of page elements: the input is parsed as XML and every
// element (to a bounded depth) is loaded as a label with its animation sets;
// each set is then played by name, the quad is turned and hit-tested, and
// every attribute value is tried as a picture name.
#include <cstddef>
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "General/XGUI/UIPageFile.h"
#include "General/XGUI/UIStatic.h"
#include "fuzz/Support/XmlInput.h"

namespace {

void exercise(const TiXmlElement* element) {
    XGUI::UIStatic label(nullptr);
    label.Load(element);
    if (XGUI::UIAnimation* anim = label.GetAnimation()) {
        for (int i = 0; i < anim->getCount(); ++i) {
            const std::string name = anim->getSet(i)->getName();
            label.ActivateAnimation(name.c_str(), i & 1);
            for (int step = 0; step < 6; ++step) label.Update(Fixed::fromRaw(700 * step));
            (void)label.IsAnimationJustEnd(name.c_str());
            (void)label.IsAnimationEnd(name.c_str());
        }
    }
    label.Update(Fixed::fromRaw(300));
    for (int p = 0; p < 4; ++p) (void)label.ContainsPoint(XGUI::UIPoint{p * 80, p * 60});
    (void)label.IsAllInWindow();
    label.RotateAlong(Math3D::vec2(Fixed(160), Fixed(120)), Fixed(33));
    (void)label.ContainsPoint(XGUI::UIPoint{160, 120});
    std::string path;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
        XGUI::UIMakePicturePath(a->Value(), true, XGUI::kImageButtonPictureMax, path);
        (void)XGUI::UIControl::convertColorFromString(a->Value());
    }
}

void walk(const TiXmlElement* element, int depth) {
    if (depth > 6) return;
    for (const TiXmlElement* e = element; e != nullptr; e = e->NextSiblingElement()) {
        exercise(e);
        walk(e->FirstChildElement(), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TiXmlDocument doc;
    if (!qzk_fuzz::parseQuietly(data, size, doc)) return 0;
    walk(doc.RootElement(), 0);
    return 0;
}
