// The factories of the affector types, one per type name.
#pragma once
#include "General/ParticleSystem/particle/OgreDeflectorPlaneAffector.h"
#include "General/ParticleSystem/particle/OgreDirectionRandomiserAffector.h"
#include "General/ParticleSystem/particle/OgreLinearForceAffector.h"
#include "General/ParticleSystem/particle/OgreRotationAffector.h"

namespace Ogre {

// Makes affectors of class A, filed under Name.
template <class A, const char* Name>
class TypedAffectorFactory : public ParticleAffectorFactory {
public:
    String getName() const override { return Name; }
    ParticleAffector* createAffector(ParticleSystem* psys) override {
        ParticleAffector* a = new A(psys);
        mAffectors.push_back(a);
        return a;
    }
};

inline constexpr char kLinearForceName[] = "LinearForce";
inline constexpr char kRotatorName[] = "Rotator";
inline constexpr char kDirectionRandomiserName[] = "DirectionRandomiser";
inline constexpr char kDeflectorPlaneName[] = "DeflectorPlane";

class LinearForceAffectorFactory : public TypedAffectorFactory<LinearForceAffector, kLinearForceName> {};
class RotationAffectorFactory : public TypedAffectorFactory<RotationAffector, kRotatorName> {};
class DirectionRandomiserAffectorFactory
    : public TypedAffectorFactory<DirectionRandomiserAffector, kDirectionRandomiserName> {};
class DeflectorPlaneAffectorFactory : public TypedAffectorFactory<DeflectorPlaneAffector, kDeflectorPlaneName> {};

}  // namespace Ogre
