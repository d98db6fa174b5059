// ObjectFactory: objects of registered concrete classes by name or by id.
#include "General/TypeInfo/TypeFactory.h"

BaseObject* ObjectFactory::Create(const char* className) {
    TypeInfo* info = name2TypeInfo(className);
    return info != nullptr ? info->createObject() : nullptr;
}

BaseObject* ObjectFactory::Create(int typeId) {
    TypeInfo* info = TypeInfoManager::instance()->getTypeInfo(typeId);
    return info != nullptr ? info->createObject() : nullptr;
}
