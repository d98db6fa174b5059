// Fuzzes the binary ".par" configuration reader: the input is written to a
// file, loaded, and a few properties are looked up with every getter kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "General/Base/StringID.h"
#include "General/ConfigSystem/ConfigFile.h"
#include "fuzz/Support/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qzk_fuzz::ScratchFile file(".par");
    if (!file.write(data, size)) return 0;
    {
        ConfigFile config;
        // The load result is ignored and only the root is checked, so a partly built tree is still
        // queried.
        config.load(file.path().c_str());
        const ConfigTreeNode* root = config.getRoot();
        if (root != nullptr) {
            // The current path names the node whose properties are read. For example, root "Car"
            // with first child "Engine" gives "Car.Engine". Without a child, the root alone is
            // used.
            std::string section = root->name;
            if (root->firstChild != nullptr) section += "." + root->firstChild->name;
            config.setCurrentPath(section.c_str());
            const ConfigTreeNode* node = root->firstChild != nullptr ? root->firstChild : root;
            // Each property name found in the file is tried with every getter kind and every
            // result is discarded.
            for (const ConfigDefine::ConfigDataNode* p : node->properties) {
                const char* name = p->name.c_str();
                int i;
                float fl;
                Fixed fx;
                bool b;
                char buf[16];
                std::string s;
                ConfigDefine::tMatrix<double, 4, 4> m;
                ConfigDefine::tVector<double, 3> v;
                (void)config.getProperty_Int(name, i);
                (void)config.getProperty_Float(name, fl);
                (void)config.getProperty_Real(name, fx);
                (void)config.getProperty_Bool(name, b);
                (void)config.getProperty_String(name, buf, sizeof buf);
                (void)config.getProperty_String(name, s);
                (void)config.getProperty_Matrix4X4(name, m);
                (void)config.getProperty_Vec3(name, v);
                (void)config.getProperty(name);
            }
        }
    }
    StringID::Destroy();
    return 0;
}
