// Loading a page file: "Page/" + name from the user-interface archive, one
// control per recognised element of the root, in document order.
#include <cstdio>
#include <cstring>
#include <memory>

#include <tinyxml.h>

#include "General/Debug/Trace.h"
#include "General/External/waf/WafMember.h"
#include "General/External/waf/WafXml.h"
#include "General/XGUI/UIArchive.h"
#include "General/XGUI/UIContainer.h"
#include "General/XGUI/UIDialog.h"

namespace XGUI {

namespace {

// The control of a top-level element, or null for an element a page skips.
std::unique_ptr<UIControl> makeControl(const char* kind, UIDialog* page) {
    if (std::strcmp(kind, "Grid") == 0) return std::make_unique<UIContainer>(page);
    return UIContainer::MakeChild(kind, page);
}

bool readDocument(const char* member, TiXmlDocument& doc) {
    waf_archive* archive = GetUIArchive();
    if (archive == nullptr) return false;
    waf_file* file = waf_open_asked(archive, member, "page file");
    if (file == nullptr) return false;
    const bool ok = waf_load_xml(doc, file);
    waf_close(file);
    return ok;
}

}  // namespace

bool UIDialog::Load(const char* name) {
    if (name == nullptr) return false;
    if (std::strlen(name) > kPageNameMax) {
        TRACE("GUI page name too long (%zu > %zu): %.40s...", std::strlen(name), kPageNameMax, name);
        return false;
    }
    char member[100] = {};
    std::snprintf(member, sizeof member, "%s%s", "Page/", name);
    TiXmlDocument doc;
    if (!readDocument(member, doc)) return false;
    LoadControls(doc.FirstChildElement());
    return true;
}

void UIDialog::LoadControls(const TiXmlElement* root) {
    if (root == nullptr) return;
    for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        std::unique_ptr<UIControl> control = makeControl(e->Value(), this);
        if (!control) continue;
        control->Load(e);
        AddControl(std::move(control));
    }
}

}  // namespace XGUI
