// The only particle renderer type, "billboard": each frame it copies the
// live particles into billboards of its set, lets the set draw them as
// camera-facing textured quads and returns them to the set's pool. Its six
// named parameters choose how the quads face and are copied as text from a
// template to every system made from it.
#pragma once
#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"
#include "General/ParticleSystem/particle/Render/OgreBillboardSet.h"
#include "General/ParticleSystem/particle/Render/OgreParticleSystemRenderer.h"

namespace Ogre {

// "billboard": the type name of the renderer and of its factory.
extern const String rendererTypeName;

class BillboardParticleRenderer : public ParticleSystemRenderer {
public:
    class CmdBillboardType;
    class CmdBillboardOrigin;
    class CmdBillboardRotationType;
    class CmdCommonDirection;
    class CmdCommonUpVector;
    class CmdAccurateFacing;

    BillboardParticleRenderer();
    ~BillboardParticleRenderer() override;
    BillboardParticleRenderer(const BillboardParticleRenderer&) = delete;
    BillboardParticleRenderer& operator=(const BillboardParticleRenderer&) = delete;

    const String& getType() const override { return rendererTypeName; }
    // Draws with the placement of the last five-argument call (at first the
    // origin, no rotation and no offset).
    void renderParticles(ParticleList& particles, bool cullIndividually) override;
    void renderParticles(ParticleList& particles, bool cullIndividually, const Vector3Fx& position,
                         const Matrix33Fx& rotation, Vector3Fx offset) override;
    void setTexture(const String& materialName) override { mBillboardSet->setTexture(materialName); }
    void setKeepParticlesInLocalSpace(bool keepLocal) override { mBillboardSet->setBillboardsInWorldSpace(!keepLocal); }

    void setBillboardType(BillboardType bbt) { mBillboardSet->setBillboardType(bbt); }
    BillboardType getBillboardType() const { return mBillboardSet->getBillboardType(); }
    void setBillboardRotationType(BillboardRotationType rt) { mBillboardSet->setBillboardRotationType(rt); }
    BillboardRotationType getBillboardRotationType() const { return mBillboardSet->getBillboardRotationType(); }
    void setCommonDirection(const Vector3Fx& vec) { mBillboardSet->setCommonDirection(vec); }
    const Vector3Fx& getCommonDirection() const { return mBillboardSet->getCommonDirection(); }
    void setCommonUpVector(const Vector3Fx& vec) { mBillboardSet->setCommonUpVector(vec); }
    const Vector3Fx& getCommonUpVector() const { return mBillboardSet->getCommonUpVector(); }
    void setUseAccurateFacing(bool acc) { mBillboardSet->setUseAccurateFacing(acc); }
    bool getUseAccurateFacing() const { return mBillboardSet->getUseAccurateFacing(); }

    BillboardSet* getBillboardSet() const { return mBillboardSet; }

protected:
    BillboardSet* mBillboardSet;

    static CmdBillboardType msBillboardTypeCmd;
    static CmdBillboardOrigin msBillboardOriginCmd;
    static CmdBillboardRotationType msBillboardRotationTypeCmd;
    static CmdCommonDirection msCommonDirectionCmd;
    static CmdCommonUpVector msCommonUpVectorCmd;
    static CmdAccurateFacing msAccurateFacingCmd;
};

// The enumeration parameters: exact words (case-sensitive); any other word
// prints its message and keeps the setting.
class BillboardParticleRenderer::CmdBillboardType : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};
class BillboardParticleRenderer::CmdBillboardOrigin : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};
class BillboardParticleRenderer::CmdBillboardRotationType : public ParamCommand {
public:
    String doGet(const void* target) const override;
    void doSet(void* target, const String& val) override;
};
class BillboardParticleRenderer::CmdCommonDirection
    : public VectorCommand<BillboardParticleRenderer, &BillboardParticleRenderer::getCommonDirection,
                           &BillboardParticleRenderer::setCommonDirection> {};
class BillboardParticleRenderer::CmdCommonUpVector
    : public VectorCommand<BillboardParticleRenderer, &BillboardParticleRenderer::getCommonUpVector,
                           &BillboardParticleRenderer::setCommonUpVector> {};
class BillboardParticleRenderer::CmdAccurateFacing
    : public BoolCommand<BillboardParticleRenderer, &BillboardParticleRenderer::getUseAccurateFacing,
                         &BillboardParticleRenderer::setUseAccurateFacing> {};

}  // namespace Ogre
