// Test helper: a configuration tree written to a temporary file and loaded
// as the program's tree.
#include "RaceDisplayConfig.h"

#include "General/ConfigSystem/GameConfig.h"
#include "tests/Support/TestSupport.h"

namespace racedisplay_test {

bool useConfiguration(const std::vector<ModuleProperties>& modules) {
    std::string xml = "<Config><N name=\"Module\" nodeType=\"childNode\">";
    for (const ModuleProperties& m : modules) {
        xml += "<N name=\"" + m.module + "\" nodeType=\"childNode\"><G nodeType=\"nodeProperty\">";
        for (const Property& p : m.properties)
            xml += "<P name=\"" + p.name + "\" type=\"" + p.type + "\" value=\"" + p.value + "\"/>";
        xml += "</G></N>";
    }
    xml += "</N></Config>";
    qzk_test::TempFolder dir;
    if (!qzk_test::writeFile(dir.file("GameConfig.xml"), xml)) return false;
    return GetGlobalConfig()->loadFromXMLFile(dir.file("GameConfig.xml").c_str());
}

}  // namespace racedisplay_test
