// Reading page-file attribute values.
#include "General/XGUI/UIPageFile.h"

#include <cstring>

#include "General/Debug/Trace.h"

namespace XGUI {

int UIReadInt(const TiXmlElement* element, const char* name, int def) {
    int value = def;
    // def is returned explicitly, since a failed query need not leave value at def.
    if (element->QueryIntAttribute(name, &value) != TIXML_SUCCESS) return def;
    return value;
}

Fixed UIReadReal(const TiXmlElement* element, const char* name, Fixed def) {
    double value = 0.0;
    if (element->QueryDoubleAttribute(name, &value) != TIXML_SUCCESS) return def;
    // The value is narrowed to float before the fixed-point conversion.
    return Fixed(static_cast<float>(value));
}

bool UIReadTrue(const TiXmlElement* element, const char* name) {
    const char* text = element->Attribute(name);
    // The test is case-sensitive: "true" and "TRUE" both read as false.
    return text != nullptr && std::strcmp(text, "True") == 0;
}

const char* UIReadText(const TiXmlElement* element, const char* name) { return element->Attribute(name); }

bool UIHasText(const char* text) { return text != nullptr && text[0] != '\0'; }

std::string UIReadRequiredText(const TiXmlElement* element, const char* name) {
    const char* text = element->Attribute(name);
    if (text != nullptr) return text;
    TRACE("GUI page line %d: <%s> has no %s, read as empty", element->Row(), element->Value(), name);
    return std::string();
}

bool UIMakePicturePath(const char* name, bool cutAtFirst, size_t maxLength, std::string& out) {
    out.clear();
    if (!UIHasText(name)) return false;
    // A '/' anywhere makes the name a full path; "btn.png" becomes "UITexture/btn".
    std::string path = std::strchr(name, '/') == nullptr ? std::string("UITexture/") + name : std::string(name);
    const size_t dot = cutAtFirst ? path.find('.') : path.rfind('.');
    // The cut comes after the prefix, so a '.' in a directory counts too.
    if (dot != std::string::npos) path.erase(dot);
    // The limit applies after prefix and cut: a 95-character name plus "UITexture/" gives 105,
    // over the button's 99.
    if (path.size() > maxLength) {
        TRACE("GUI picture path too long (%zu > %zu): %s", path.size(), maxLength, name);
        return false;
    }
    // out is filled only on success and stays empty otherwise.
    out = path;
    return true;
}

}  // namespace XGUI
