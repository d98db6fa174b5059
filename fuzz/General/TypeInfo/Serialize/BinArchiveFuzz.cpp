// Fuzzes the binary archive loader: the input becomes an archive file that is
// read and loaded object by object. Loads that fail must answer null with an
// error, and every node made must be reachable for deletion.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "General/TypeInfo/Serialize/BinArchive.h"
#include "General/TypeInfo/TypeInfo.h"

namespace {

BaseObject* createNode();

// Fixed type ids, so that the seed files can name them.
TypeInfo sNodeType(100, "FuzzNode", &BaseObject::mTypeInfo, &createNode, 64, nullptr);
TypeInfo sShapeType(101, "FuzzShape", &BaseObject::mTypeInfo, nullptr, 8, nullptr);

std::set<BaseObject*>& liveNodes() {
    static std::set<BaseObject*> nodes;
    return nodes;
}

class FuzzNode : public BaseObject {
public:
    FuzzNode() {
        mpTypeInfo = &sNodeType;
        liveNodes().insert(this);
    }
    ~FuzzNode() override { liveNodes().erase(this); }
    void Serialize(Archive& ar) override {
        ar.Load(&value, sizeof value, "value");
        ar.Load(bytes, sizeof bytes, "bytes");
        left = ar.LoadObject("left");
        right = ar.LoadObject("right");
    }
    int32_t value = 0;
    uint8_t bytes[8] = {};
    BaseObject* left = nullptr;
    BaseObject* right = nullptr;
};

BaseObject* createNode() { return new FuzzNode; }

char sPath[] = "/tmp/qzk-binarchive-fuzz-XXXXXX";

void removeFile() { std::remove(sPath); }

bool makeFile() {
    int fd = mkstemp(sPath);
    if (fd < 0) return false;
    close(fd);
    std::atexit(removeFile);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = makeFile();
    if (!ready) return 0;
    FILE* f = std::fopen(sPath, "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    {
        BinArchive ar(sPath, false, 1024);
        ar.Read();
        const int readError = ar.GetLastError();
        for (int i = 0; i < 16; ++i) {
            BaseObject* obj = ar.LoadObject("object");
            if (readError != ARCHIVE_OK && obj != nullptr) std::abort();
            if (obj != nullptr && liveNodes().count(obj) == 0) std::abort();
            if (ar.GetLastError() != ARCHIVE_OK && obj == nullptr) break;
        }
    }
    while (!liveNodes().empty()) delete *liveNodes().begin();
    return 0;
}
