// The factories of the emitter shapes, one per type name.
#pragma once
#include "General/ParticleSystem/particle/Emitter/OgreBoxEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreCylinderEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreEllipsoidEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreHollowEllipsoidEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitterFactory.h"
#include "General/ParticleSystem/particle/Emitter/OgrePointEmitter.h"
#include "General/ParticleSystem/particle/Emitter/OgreRingEmitter.h"

namespace Ogre {

// Makes emitters of class E, filed under Name.
template <class E, const char* Name>
class ShapeEmitterFactory : public ParticleEmitterFactory {
public:
    // Name is an array with linkage, so the factory reports the same text that the shown shape
    // constructors pass to initDefaults, such as "Box".
    String getName() const override { return Name; }
    ParticleEmitter* createEmitter(ParticleSystem* psys) override {
        // Each new emitter is also recorded in mEmitters before the caller receives it.
        ParticleEmitter* e = new E(psys);
        mEmitters.insert(e);
        return e;
    }
};

// Inline constexpr arrays have one definition across translation units, so each name is a single
// address and each factory below is one template specialisation in the whole program.
inline constexpr char kPointName[] = "Point";
inline constexpr char kBoxName[] = "Box";
inline constexpr char kEllipsoidName[] = "Ellipsoid";
inline constexpr char kCylinderName[] = "Cylinder";
inline constexpr char kRingName[] = "Ring";
inline constexpr char kHollowEllipsoidName[] = "HollowEllipsoid";

// These classes only give each specialisation a plain name.
class PointEmitterFactory : public ShapeEmitterFactory<PointEmitter, kPointName> {};
class BoxEmitterFactory : public ShapeEmitterFactory<BoxEmitter, kBoxName> {};
class EllipsoidEmitterFactory : public ShapeEmitterFactory<EllipsoidEmitter, kEllipsoidName> {};
class CylinderEmitterFactory : public ShapeEmitterFactory<CylinderEmitter, kCylinderName> {};
class RingEmitterFactory : public ShapeEmitterFactory<RingEmitter, kRingName> {};
class HollowEllipsoidEmitterFactory : public ShapeEmitterFactory<HollowEllipsoidEmitter, kHollowEllipsoidName> {};

}  // namespace Ogre
