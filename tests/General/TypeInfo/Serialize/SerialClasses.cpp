// Registered classes with fields and references for the archive tests.
#include "SerialClasses.h"

// The registry hands id 0 to the first record registered. This record takes
// it before any class of the test program, so the test classes get ids that
// an archive can store; SerialIdZero objects show what happens to a class
// that got id 0.
__attribute__((init_priority(200))) TypeInfo sIdZeroRecord(0, "SerialIdZero", nullptr, nullptr, 1, nullptr);

SerialIdZero::SerialIdZero() { mpTypeInfo = &sIdZeroRecord; }

SerialNode::SerialNode() { live().insert(this); }

SerialNode::~SerialNode() { live().erase(this); }

void SerialNode::Serialize(Archive& ar) {
    serialField(ar, value, "value");
    serialField(ar, bytes, "bytes");
    serialRef(ar, left, "left");
    serialRef(ar, right, "right");
}

std::set<SerialNode*>& SerialNode::live() {
    static std::set<SerialNode*> nodes;
    return nodes;
}

void SerialNode::deleteAll() {
    while (!live().empty()) delete *live().begin();
}

void touchSerialClasses() {
    (void)&SerialNode::mTypeInfo;
    (void)&SerialShape::mTypeInfo;
}
