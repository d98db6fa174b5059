// Child slots, the base walk and the "Children" attribute of sound nodes.
#include "General/Audio/SoundNodeBase.h"

#include <tinyxml.h>

#include <cstdlib>

#include "General/Audio/SoundCue.h"
#include "General/Debug/Assert.h"

namespace {

// The decimal number at the start of text (after blanks); false when text
// holds no digits there.
bool readIndex(const std::string& text, long& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    out = std::strtol(begin, &end, 10);
    return end != begin;
}

}  // namespace

void SoundNodeBase::parse(SoundParams& params) {
    for (SoundNodeBase* child : mChildNodes)
        if (child != nullptr) child->parse(params);
}

void SoundNodeBase::parseIsolated(SoundNodeBase* child, SoundParams& params) {
    SoundParams saved = params;
    child->parse(params);
    params = saved;
}

void SoundNodeBase::load(const TiXmlElement& element) {
    const char* children = element.Attribute("Children");
    if (children != nullptr) loadChildren(children);
    doLoad(element);
}

// Each ";" ends one slot; without any ";" the default slots stay and the
// first number fills the first one. Numbers that name no node of the cue
// leave their slot empty.
void SoundNodeBase::loadChildren(const std::string& text) {
    std::vector<std::string> parts;
    size_t semicolons = 0;
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ';') continue;
        parts.push_back(text.substr(from, i - from));
        from = i + 1;
        ++semicolons;
    }
    if (semicolons == 0) {
        parts.push_back(text);
    } else {
        setNumChild(static_cast<int>(semicolons));
    }
    for (size_t slot = 0; slot < parts.size() && slot < mChildNodes.size(); ++slot) {
        long index = -1;
        if (!readIndex(parts[slot], index) || index < 0 || index > 0x7FFFFFFF) continue;
        mChildNodes[slot] = mOwnerCue->getNodeByIndex(static_cast<int>(index));
    }
}

SoundNodeBase* SoundNodeBase::getChild(int childIndex) const {
    QZK_ASSERT(childIndex >= 0 && childIndex <= (int)mChildNodes.size());
    return childIndex < getNumChild() ? mChildNodes[static_cast<size_t>(childIndex)] : nullptr;
}

void SoundNodeBase::setChild(int childIndex, SoundNodeBase* node) {
    QZK_ASSERT(childIndex >= 0 && childIndex <= (int)mChildNodes.size());
    if (childIndex < getNumChild()) mChildNodes[static_cast<size_t>(childIndex)] = node;
}
