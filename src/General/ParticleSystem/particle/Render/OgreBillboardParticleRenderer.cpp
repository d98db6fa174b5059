// The billboard renderer: its parameters, and each frame's copy of the
// particles into the set.
#include "General/ParticleSystem/particle/Render/OgreBillboardParticleRenderer.h"

#include "General/Debug/Trace.h"
#include "General/ParticleSystem/particle/Base/OgreParamCommands.h"

namespace Ogre {

// Connects the billboard renderer to its set. The constructor registers six text parameters whose
// commands turn words into enum values and back. Each frame, renderParticles copies every live
// particle into a billboard of the set, has the set draw them and hands them back to its pool. The
// five-argument overload first stores the system's placement in the set and then takes the same
// path. The enumeration commands share two helpers: one maps a word to its index in a fixed list,
// the other maps an index back to its word.
const String rendererTypeName = "billboard";

// One static command per parameter serves every renderer; the dictionary keeps their addresses, so
// they must outlive it.
BillboardParticleRenderer::CmdBillboardType BillboardParticleRenderer::msBillboardTypeCmd;
BillboardParticleRenderer::CmdBillboardOrigin BillboardParticleRenderer::msBillboardOriginCmd;
BillboardParticleRenderer::CmdBillboardRotationType BillboardParticleRenderer::msBillboardRotationTypeCmd;
BillboardParticleRenderer::CmdCommonDirection BillboardParticleRenderer::msCommonDirectionCmd;
BillboardParticleRenderer::CmdCommonUpVector BillboardParticleRenderer::msCommonUpVectorCmd;
BillboardParticleRenderer::CmdAccurateFacing BillboardParticleRenderer::msAccurateFacingCmd;

namespace {

// Word i stands for enum value i, so each list must keep the order of its enum's values in
// OgreBillboard.h; for example "oriented_self" at index 1 is BBT_ORIENTED_SELF = 1.
const char* const kTypeWords[] = {"point", "oriented_self", "perpendicular_common"};
const char* const kOriginWords[] = {"top_left",     "top_center",  "top_right",     "center_left", "center",
                                    "center_right", "bottom_left", "bottom_center", "bottom_right"};
const char* const kRotationWords[] = {"vertex", "texcoord"};

// The index of the word in the list, -1 when it is none of them.
template <size_t N>
int wordIndex(const char* const (&words)[N], const String& val) {
    for (size_t i = 0; i < N; ++i)
        if (val == words[i]) return static_cast<int>(i);
    return -1;
}

template <size_t N>
String wordOf(const char* const (&words)[N], int value) {
    // A value outside the list gives an empty String; for example, a type value of 3 on this
    // three-word list maps to no word.
    return value >= 0 && static_cast<size_t>(value) < N ? words[value] : "";
}

BillboardParticleRenderer* renderer(void* target) { return commandTarget<BillboardParticleRenderer>(target); }
const BillboardParticleRenderer* renderer(const void* target) {
    return commandTarget<BillboardParticleRenderer>(target);
}

}  // namespace

BillboardParticleRenderer::BillboardParticleRenderer() {
    // Parameters are added only when this call returns true, so the static commands are registered
    // under this dictionary name just then.
    if (createParamDictionary("BillboardParticleRenderer")) {
        ParamDictionary* dict = getParamDictionary();
        dict->addParameter(ParameterDef("billboard_type",
                                        "The type of billboard to use: 'point' faces the camera, 'oriented_self' "
                                        "turns along each particle's direction, 'perpendicular_common' lies across "
                                        "the common direction.",
                                        PT_STRING),
                           &msBillboardTypeCmd);
        dict->addParameter(ParameterDef("billboard_origin",
                                        "The point of the quad that sits on the particle's position, such as "
                                        "'center' or 'top_left'.",
                                        PT_STRING),
                           &msBillboardOriginCmd);
        dict->addParameter(ParameterDef("billboard_rotation_type",
                                        "Whether a particle's rotation turns the vertices ('vertex') or the texture "
                                        "coordinates ('texcoord').",
                                        PT_STRING),
                           &msBillboardRotationTypeCmd);
        // The vector and bool parameters use the template commands of OgreParamCommands.h, which
        // forward to the renderer's getters and setters.
        dict->addParameter(
            ParameterDef("common_direction", "The common direction of the quads for the 'perpendicular_common' type.",
                         PT_VECTOR3),
            &msCommonDirectionCmd);
        dict->addParameter(
            ParameterDef("common_up_vector", "The common up vector of the quads for the 'perpendicular_common' type.",
                         PT_VECTOR3),
            &msCommonUpVectorCmd);
        dict->addParameter(
            ParameterDef("accurate_facing", "Whether quads face the camera position instead of the view direction.",
                         PT_BOOL),
            &msAccurateFacingCmd);
    }
    // The set starts with 10 billboards of its own, and growth stays on, so more particles just
    // extend the pool by one each; the draw itself stops at 40.
    mBillboardSet = new BillboardSet("", 10, false);
    // This stays true until setKeepParticlesInLocalSpace(true) turns it off.
    mBillboardSet->setBillboardsInWorldSpace(true);
}

BillboardParticleRenderer::~BillboardParticleRenderer() { delete mBillboardSet; }

void BillboardParticleRenderer::renderParticles(ParticleList& particles, bool cullIndividually) {
    mBillboardSet->setCullIndividually(cullIndividually);
    for (const Particle* p : particles) {
        // This is null only when the pool cannot grow (growth off or external data); the break
        // leaves that particle and all later ones out of this frame.
        Billboard* b = mBillboardSet->createBillboard(p->mPosition, p->mColour);
        if (b == nullptr) break;
        b->mRotation = p->mRotation;
        b->mDirection = p->mDirection;
        // Width and height must be copied here, because createBillboard keeps whatever a reused
        // billboard held from its last frame.
        b->mWidth = p->mWidth;
        b->mHeight = p->mHeight;
    }
    // Clearing after the draw returns every billboard to the free list, so the next frame reuses
    // the same objects instead of adding to the active list.
    mBillboardSet->render();
    mBillboardSet->clear();
}

void BillboardParticleRenderer::renderParticles(ParticleList& particles, bool cullIndividually,
                                                const Vector3Fx& position, const Matrix33Fx& rotation,
                                                Vector3Fx offset) {
    // These stay in the set and also apply to later two-argument calls.
    mBillboardSet->mWorldPosition = position;
    mBillboardSet->mWorldRotation = rotation;
    mBillboardSet->mLocalOffset = offset;
    renderParticles(particles, cullIndividually);
}

String BillboardParticleRenderer::CmdBillboardType::doGet(const void* target) const {
    return wordOf(kTypeWords, renderer(target)->getBillboardType());
}

void BillboardParticleRenderer::CmdBillboardType::doSet(void* target, const String& val) {
    // An unknown word returns before the setter, so the current type is kept.
    const int type = wordIndex(kTypeWords, val);
    if (type < 0) {
        TRACE("Invalid billboard_type\n");
        return;
    }
    renderer(target)->setBillboardType(static_cast<BillboardType>(type));
}

String BillboardParticleRenderer::CmdBillboardOrigin::doGet(const void* target) const {
    // The origin lives only in the set; the renderer has no accessor of its own for it.
    return wordOf(kOriginWords, renderer(target)->getBillboardSet()->getBillboardOrigin());
}

void BillboardParticleRenderer::CmdBillboardOrigin::doSet(void* target, const String& val) {
    const int origin = wordIndex(kOriginWords, val);
    if (origin < 0) {
        TRACE("Invalid billboard_origin '");
        return;
    }
    renderer(target)->getBillboardSet()->setBillboardOrigin(static_cast<BillboardOrigin>(origin));
}

String BillboardParticleRenderer::CmdBillboardRotationType::doGet(const void* target) const {
    return wordOf(kRotationWords, renderer(target)->getBillboardRotationType());
}

void BillboardParticleRenderer::CmdBillboardRotationType::doSet(void* target, const String& val) {
    const int rotation = wordIndex(kRotationWords, val);
    if (rotation < 0) {
        TRACE("Invalid billboard_rotation_type '");
        return;
    }
    renderer(target)->setBillboardRotationType(static_cast<BillboardRotationType>(rotation));
}

}  // namespace Ogre
