// TOCommonRes: the base of the resource records that all track objects of
// one kind share; the factory makes one per kind, initialises it once with
// the race's texture manager and releases it.
#pragma once

class TextureManager;

class TOCommonRes {
public:
    virtual ~TOCommonRes() = default;
    virtual void init(TextureManager*) {}
    virtual void release() {}
};
