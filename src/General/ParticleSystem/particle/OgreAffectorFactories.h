// The factories of the affector types, one per type name.
#pragma once
#include "General/ParticleSystem/particle/OgreColourFaderAffector.h"
#include "General/ParticleSystem/particle/OgreColourFaderAffector2.h"
#include "General/ParticleSystem/particle/OgreColourInterpolatorAffector.h"
#include "General/ParticleSystem/particle/OgreDeflectorPlaneAffector.h"
#include "General/ParticleSystem/particle/OgreDirectionRandomiserAffector.h"
#include "General/ParticleSystem/particle/OgreLinearForceAffector.h"
#include "General/ParticleSystem/particle/OgreRotationAffector.h"
#include "General/ParticleSystem/particle/OgreScaleAffector.h"

namespace Ogre {

// Makes affectors of class A, filed under Name.
template <class A, const char* Name>
class TypedAffectorFactory : public ParticleAffectorFactory {
public:
    // Returns the name supplied as a template argument; each factory reports its affector type
    // under this name.
    String getName() const override { return Name; }
    // Each call makes a new affector of class A for the given system and records it in mAffectors,
    // so the factory keeps track of everything it made.
    ParticleAffector* createAffector(ParticleSystem* psys) override {
        ParticleAffector* a = new A(psys);
        mAffectors.push_back(a);
        return a;
    }
};

// The names are inline constexpr arrays so that they have linkage and can serve as non-type
// template arguments. Each factory instantiation refers to one of these arrays.
inline constexpr char kLinearForceName[] = "LinearForce";
inline constexpr char kRotatorName[] = "Rotator";
inline constexpr char kDirectionRandomiserName[] = "DirectionRandomiser";
inline constexpr char kDeflectorPlaneName[] = "DeflectorPlane";
inline constexpr char kColourFaderName[] = "ColourFader";
inline constexpr char kColourFader2Name[] = "ColourFader2";
inline constexpr char kColourInterpolatorName[] = "ColourInterpolator";
inline constexpr char kScalerName[] = "Scaler";

// Each factory is an empty subclass, so every affector type has its own named factory class and
// the shared code sits in TypedAffectorFactory.
class LinearForceAffectorFactory : public TypedAffectorFactory<LinearForceAffector, kLinearForceName> {};
class RotationAffectorFactory : public TypedAffectorFactory<RotationAffector, kRotatorName> {};
class DirectionRandomiserAffectorFactory
    : public TypedAffectorFactory<DirectionRandomiserAffector, kDirectionRandomiserName> {};
class DeflectorPlaneAffectorFactory : public TypedAffectorFactory<DeflectorPlaneAffector, kDeflectorPlaneName> {};
class ColourFaderAffectorFactory : public TypedAffectorFactory<ColourFaderAffector, kColourFaderName> {};
// The second fader's factory is filed under its own name, separate from the first fader's.
class ColourFaderAffectorFactory2 : public TypedAffectorFactory<ColourFaderAffector2, kColourFader2Name> {};
class ColourInterpolatorAffectorFactory
    : public TypedAffectorFactory<ColourInterpolatorAffector, kColourInterpolatorName> {};
class ScaleAffectorFactory : public TypedAffectorFactory<ScaleAffector, kScalerName> {};

}  // namespace Ogre
