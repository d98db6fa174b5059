// TrackObjectFactory: makes the track object of a placed entry by its
// "type" and keeps one shared resource per type (slot = type, so two
// types of one resource class keep two resources), filled once when a
// texture manager is given and released with release().
#pragma once
#include "RacingEngine/GamePlay/TrackObject/TrackObjectType.h"

class Scene;
class SResource;
class TextureManager;
class TOCommonRes;
class TrackObject;
struct TrackObjectCreator;

class TrackObjectFactory {
public:
    TrackObjectFactory() = default;
    // Resources go only through release().
    ~TrackObjectFactory() = default;
    TrackObjectFactory(const TrackObjectFactory&) = delete;
    TrackObjectFactory& operator=(const TrackObjectFactory&) = delete;

    // Makes, places and numbers (index) the object of entry. Null, with a
    // trace naming the entry, for a type that names no kind (11 to 14, 19,
    // 22, negative or above 38), a word-game type without a registered
    // creator, a trigger of an unknown "function", and an object whose
    // placement data its init refused (that object is deleted).
    TrackObject* createTrackObject(Scene* scene, const SResource* entry, TextureManager* textures, int index);
    // Releases and deletes every shared resource.
    void release();

    // The shared resource of type, null while there is none.
    TOCommonRes* getResource(int type) const;
    // The shared resource of kind T's type, made (and initialised with
    // textures) when its slot is empty; only the crate's is defined.
    template <class T>
    typename T::ResourceType& getTrackObjectRes(TextureManager* textures);

private:
    // The creator of type (for a trigger, of its function), null when none.
    static const TrackObjectCreator* creatorOf(int type, const SResource* entry, int index);
    TOCommonRes* resourceFor(int type, const TrackObjectCreator& creator, TextureManager* textures);

    TOCommonRes* mResources[TOT_COUNT] = {};
};
