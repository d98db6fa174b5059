// Registered classes with fixed type ids for the archive fuzzers (so that
// seed files can name them) and a record of every node alive, so a fuzzer
// can check what a load returns and free whatever it made.
#pragma once
#include <cstdint>
#include <set>

#include "General/TypeInfo/Serialize/Archive.h"
#include "General/TypeInfo/TypeInfo.h"

namespace fuzz_archive {

BaseObject* createNode();

inline TypeInfo sNodeType(100, "FuzzNode", &BaseObject::mTypeInfo, &createNode, 64, nullptr);
inline TypeInfo sShapeType(101, "FuzzShape", &BaseObject::mTypeInfo, nullptr, 8, nullptr);

inline std::set<BaseObject*>& liveNodes() {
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

inline BaseObject* createNode() { return new FuzzNode; }

// Loads up to 16 objects: a failed read gives no object, a load answers null
// or a node it made; then frees every node. Aborts on a broken promise.
template <class ArchiveType>
void loadAll(ArchiveType& ar) {
    ar.Read();
    const int readError = ar.GetLastError();
    for (int i = 0; i < 16; ++i) {
        BaseObject* obj = ar.LoadObject("object");
        if (readError != ARCHIVE_OK && obj != nullptr) __builtin_trap();
        if (obj != nullptr && liveNodes().count(obj) == 0) __builtin_trap();
        if (ar.GetLastError() != ARCHIVE_OK && obj == nullptr) break;
    }
}

inline void freeAll() {
    while (!liveNodes().empty()) delete *liveNodes().begin();
}

}  // namespace fuzz_archive
