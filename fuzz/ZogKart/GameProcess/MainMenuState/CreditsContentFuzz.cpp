// Fuzzes the credits loader: the input is parsed as a credits file and its
// root read into the credits, twice (the second read replaces the first).
// Checks: no sanitizer report; nothing is kept from a root other than
// "Credits"; at most 80 groups; each kept group has a title, 0 to 256
// names, each zero-terminated within 47 characters and equal to the start
// of its attribute; and the scrolling restarts from the bottom on entry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <tinyxml.h>

#include "ZogKart/GameProcess/MainMenuState/Options/CreditsContent.h"
#include "fuzz/Support/XmlInput.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// The element of the kept group g: the g-th child with a "TeamName".
const TiXmlElement* keptElement(const TiXmlElement* root, int g) {
    for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
        if (e->Attribute("TeamName") != nullptr && g-- == 0) return e;
    return nullptr;
}

void verify(const CreditsContent& content, const TiXmlElement* root) {
    if (root == nullptr || std::strcmp(root->Value(), "Credits") != 0) {
        check(content.groupCount() == 0, "only a Credits root is read");
        return;
    }
    check(content.groupCount() >= 0 && content.groupCount() <= CreditsContent::MAX_GROUPS, "at most 80 groups");
    for (int g = 0; g < content.groupCount(); ++g) {
        const CreditsContent::Group& group = content.group(g);
        const TiXmlElement* e = keptElement(root, g);
        check(e != nullptr && group.title == e->Attribute("TeamName"), "a kept group is the next titled element");
        check(group.count >= 0 && group.count <= CreditsContent::MAX_NAMES, "0 to 256 names");
        char key[16];
        for (int i = 0; i < group.count; ++i) {
            const char* name = group.name(i);
            const size_t length = strnlen(name, CreditsContent::NAME_SIZE);
            check(length < size_t(CreditsContent::NAME_SIZE), "a name ends within its slot");
            std::snprintf(key, sizeof key, "Name%d", i);
            const char* source = e->Attribute(key);
            check(source != nullptr && std::strncmp(source, name, length) == 0 &&
                      (length == CreditsContent::NAME_SIZE - 1 || source[length] == '\0'),
                  "a name is its attribute, cut to 47 characters");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TiXmlDocument doc;
    if (!qzk_fuzz::parseQuietly(data, size, doc)) return 0;
    CreditsContent content;
    for (int pass = 0; pass < 2; ++pass) {
        content.loadRoot(doc.RootElement(), "fuzz input");
        verify(content, doc.RootElement());
    }
    content.enter();
    content.update(Fixed::fromRaw(68));
    check(content.scrolled().raw() == 2040, "one frame scrolls 2040");
    content.unload();
    check(content.groupCount() == 0, "unloaded");
    return 0;
}
