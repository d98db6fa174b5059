// Fuzzes the XML configuration reader ("Data/GameConfig.xml"): the input is
// written to a file and loaded, then every property of every node is looked
// up by its dotted path with each getter kind, as the game's readers do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "General/Base/StringID.h"
#include "General/ConfigSystem/ConfigFile.h"
#include "fuzz/Support/ScratchFolder.h"

namespace {

void readProperties(ConfigFile& config, const ConfigTreeNode* node, const std::string& path, int budget) {
    for (; node != nullptr && budget > 0; node = node->nextSibling, --budget) {
        const std::string here = path.empty() ? node->name : path + "." + node->name;
        config.setCurrentPath(here.size() < ConfigFile::kPathSize ? here.c_str() : "");
        for (const ConfigDefine::ConfigDataNode* p : node->properties) {
            const char* name = p->name.c_str();
            int i;
            unsigned u;
            float fl;
            Fixed fx;
            bool b;
            char c;
            char buf[16];
            std::string s;
            ConfigDefine::tMatrix<double, 3, 3> m;
            ConfigDefine::tVector<double, 4> v;
            (void)config.getProperty_Int(name, i);
            (void)config.getProperty_UInt(name, u);
            (void)config.getProperty_Float(name, fl);
            (void)config.getProperty_Real(name, fx);
            (void)config.getProperty_Bool(name, b);
            (void)config.getProperty_Char(name, c);
            (void)config.getProperty_String(name, buf, sizeof buf);
            (void)config.getProperty_String(name, s);
            (void)config.getProperty_Matrix3X3(name, m);
            (void)config.getProperty_Vec4(name, v);
            (void)config.getProperty((here + "." + name).c_str());
        }
        readProperties(config, node->firstChild, here, budget / 2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qzk_fuzz::ScratchFile file("_GameConfig.xml");
    // The reader's traces go nowhere.
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    if (!file.write(data, size)) return 0;
    {
        ConfigFile config;
        if (config.load(file.path().c_str())) readProperties(config, config.getRoot(), "", 256);
        config.release();
    }
    StringID::Destroy();
    return 0;
}
