// XObject: the abstract registered game object of a game world. A pool
// (XObjectPool) gives it its identifier; removal only marks it invalid.
#pragma once
#include <cstdint>
#include <vector>

#include "General/Math/Fixed.h"
#include "General/TypeInfo/TypeFactory.h"
#include "General/XBaseGameWorld/XObjectID.h"

struct XGameMsg;

class XObject : public TypeInfoSupport<XObject, BaseObject, Tag_Abstract_Class> {
public:
    XObject();
    ~XObject() override;

    // Each concrete object advances itself by the step.
    virtual void update(Fixed step) = 0;
    virtual void resetStatus() {}
    virtual void getLocatedScreen(std::vector<int>& screens) {}
    virtual bool dealMessage(const XGameMsg& msg) { return true; }

    const XObjectID& getObjID() const { return mObjID; }
    bool isValid() const { return mValid; }
    void setValid(bool valid) { mValid = valid; }

    // Interval tests of the type registry; an unknown name, a null record
    // and a null object answer false.
    bool isKindOfByName(const char* name) const;
    bool isChildOfByName(const char* name) const;
    bool isKindOfByTypeInfo(const TypeInfo* t) const;
    bool isChildOfByTypeInfo(const TypeInfo* t) const;
    bool isKindOfByObj(const XObject* obj) const;
    bool isChildOfByObj(const XObject* obj) const;

    static void InitializeHook();

private:
    friend class XObjectPool;

    XObjectID mObjID;
    XObjectID mSecondID;
    bool mValid;
    uint8_t mByte;
    uint32_t mWord;
};
