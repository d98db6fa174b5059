// The billboard set: its pool, its settings and its batched draw.
#include "General/ParticleSystem/particle/Render/OgreBillboardSet.h"

#include <GLES/gl.h>

#include <algorithm>
#include <iterator>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "General/ParticleSystem/particle/Render/OgreParticleTextures.h"
#include "General/RenderSystem/GL/GLPort.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/NTTexture.h"

namespace Ogre {

// Keeps every billboard it owns in one pool vector and moves pointers between a free list and an
// active list, so nothing is allocated per frame unless the pool grows. render() computes each
// active quad on the CPU, writes it into the set's single GL buffer object and draws them all with
// one glDrawArrays. It then restores part of the GL state and updates the race display's record of
// it. The renderer must write mWorldPosition, mWorldRotation and mLocalOffset before render() for
// them to take effect.
BillboardSet::BillboardSet() : BillboardSet("", 1, false) {}

// The pool is filled before the buffer is made; with external data, setPoolSize only stores the
// size, so this set owns no billboards. The single 1 x 1 cell is (0, 0, 4096, 4096).
BillboardSet::BillboardSet(const String&, unsigned int poolSize, bool externalData) : mExternalData(externalData) {
    setPoolSize(poolSize);
    setTextureStacksAndSlices(1, 1);
    createVertexBuffer();
}

BillboardSet::~BillboardSet() {
    _destroyBuffers();
    for (Billboard* b : mBillboardPool) delete b;
    if (mVertexBuffer != 0) glDeleteBuffers(1, &mVertexBuffer);
}

// The array-buffer binding found is put back: a set made between two draws
// must not turn the next draw's client-side arrays into buffer offsets.
void BillboardSet::createVertexBuffer() {
    GLint previous = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previous);
    glGenBuffers(1, &mVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // The whole 40 x 144 = 5760-byte store is allocated once from the zeroed staging array; draws
    // only overwrite parts of it, so the buffer is never reallocated.
    glBufferData(GL_ARRAY_BUFFER, kBufferBytes, mStaging, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previous));
}

Billboard* BillboardSet::createBillboard(const Vector3Fx& position, const Color& colour) {
    if (mFreeBillboards.empty()) {
        if (!mAutoExtendPool) return nullptr;
        // The pool grows by exactly one: a pool of 10 asked for an eleventh billboard calls
        // setPoolSize(11), which creates one new billboard and adds it to the free list.
        setPoolSize(getPoolSize() + 1);
        if (mFreeBillboards.empty()) return nullptr;  // external data: no billboards of its own
    }
    Billboard* b = mFreeBillboards.front();
    // Splicing moves the list node without allocating, and the Billboard pointer stays the same
    // object.
    mActiveBillboards.splice(mActiveBillboards.end(), mFreeBillboards, mFreeBillboards.begin());
    b->mPosition = position;
    b->mColour = colour;
    b->mDirection = Vector3Fx::ZERO;
    b->mOwnDimensions = false;
    b->mTexcoordIndex = 0;
    b->mParentSet = this;
    b->mRotation = 0;
    return b;
}

Billboard* BillboardSet::createBillboard(long x, long y, long z, const Color& colour) {
    return createBillboard(Vector3Fx(static_cast<fx32>(x), static_cast<fx32>(y), static_cast<fx32>(z)), colour);
}

// All active billboards go to the front of the free list in their order, so the next frame hands
// out the same objects in the same sequence.
void BillboardSet::clear() { mFreeBillboards.splice(mFreeBillboards.begin(), mActiveBillboards); }

Billboard* BillboardSet::getBillboard(unsigned int index) const {
    QZK_ASSERT(index < mActiveBillboards.size() && "Billboard index out of bounds.");
    return *std::next(mActiveBillboards.begin(), index);
}

void BillboardSet::removeBillboard(unsigned int index) {
    QZK_ASSERT(index < mActiveBillboards.size() && "Billboard index out of bounds.");
    // The walk starts from the nearer end: with 10 active and index 7, 7 is not below 5, so
    // prev(end, 3) reaches element 7.
    auto it = index < mActiveBillboards.size() / 2
                  ? std::next(mActiveBillboards.begin(), index)
                  : std::prev(mActiveBillboards.end(), static_cast<long>(mActiveBillboards.size() - index));
    // A removed billboard goes to the back of the free list and is handed out after every
    // billboard already free.
    mFreeBillboards.splice(mFreeBillboards.end(), mActiveBillboards, it);
}

void BillboardSet::removeBillboard(Billboard* billboard) {
    const auto it = std::find(mActiveBillboards.begin(), mActiveBillboards.end(), billboard);
    QZK_ASSERT(it != mActiveBillboards.end() && "Billboard isn't in the active list.");
    mFreeBillboards.splice(mFreeBillboards.end(), mActiveBillboards, it);
}

void BillboardSet::setPoolSize(unsigned int size) {
    if (mExternalData) {
        mPoolSize = size;
        return;
    }
    const unsigned int current = getPoolSize();
    // The pool never shrinks; only the billboards past the current count join the free list, and
    // existing ones stay on whichever list holds them.
    if (size <= current) return;
    increasePool(size);
    for (unsigned int i = current; i < size; ++i) mFreeBillboards.push_back(mBillboardPool[i]);
    mPoolSize = size;
}

void BillboardSet::increasePool(unsigned int size) {
    const size_t old = mBillboardPool.size();
    mBillboardPool.resize(size);
    for (size_t i = old; i < size; ++i) mBillboardPool[i] = new Billboard;
}

void BillboardSet::setDefaultDimensions(fx32 width, fx32 height) {
    mDefaultWidth = width;
    mDefaultHeight = height;
}

void BillboardSet::setTexture(const String& materialName) { mTexture = lookUpParticleTexture(materialName); }

void BillboardSet::render() {
    // These early returns come before any GL call, so a skipped draw leaves the GL state and the
    // GL port's record untouched.
    if (mActiveBillboards.empty()) return;
    const ::Camera* camera = CameraManager::mCurrentCamera;
    if (mTexture == nullptr || camera == nullptr) return;
    glPushMatrix();
    // Identity modelview, because the vertices are already in view space.
    glLoadIdentity();
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glColor4ub(255, 255, 255, 255);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Blended quads do not write depth; depth writes come back on after the draw.
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTexture->glName());

    BillboardPlacement place{mWorldPosition, mWorldRotation, mLocalOffset, {}};
    // The camera's 4 x 3 view is widened into the 4 x 4 that billboardAxes strips of translation.
    MTX_Copy43To44_(&camera->view, &place.view);
    // glBufferSubData writes to the buffer bound at the start of this setup, so the upload must
    // come after that bind and before the pointers are set.
    const unsigned int drawn = uploadQuads(place);

    // The offsets 0, 12 and 20 with a stride of 24 follow BillboardVertex: three 4-byte
    // coordinates, then two texture coordinates, then four colour bytes.
    glVertexPointer(3, GL_FIXED, sizeof(BillboardVertex), reinterpret_cast<const void*>(0));
    glTexCoordPointer(2, GL_FIXED, sizeof(BillboardVertex), reinterpret_cast<const void*>(12));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(BillboardVertex), reinterpret_cast<const void*>(20));
    // Six vertices per quad: 40 quads draw 240 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(6 * drawn));

    // Blending stays on and the texture stays bound after the draw; recordDrawState then notes the
    // bindings and client arrays that were left.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
    recordDrawState();
}

// The race display's other drawers skip GL calls that their record says
// would change nothing: it must show what this draw left bound and enabled.
void BillboardSet::recordDrawState() const {
    GLPort::GGLState.vertexBuffer = 0;
    GLPort::GGLState.indexBuffer = 0;
    GLPort::GGLState.colorArray = 1;
    GLPort::GGLState.vertexArray = 1;
    GLPort::GGLState.texCoordArray = 1;
    GLPort::GGLState.normalArray = 0;
    GLPort::GGLState.texture = mTexture->glName();
}

unsigned int BillboardSet::uploadQuads(const BillboardPlacement& place) {
    unsigned int i = 0;
    for (const Billboard* b : mActiveBillboards) {
        // Billboards past the 40th are not drawn this frame; the trace is printed once per frame
        // at most.
        if (i == kMaxDrawn) {
            TRACE("Too much particles, enlarge particle render buffer or decrease particle num.\n");
            break;
        }
        const BillboardQuad quad = makeBillboardQuad(*b, mFacing, place);
        // Quad i goes to byte 144 x i; for example, the fourth quad (i = 3) starts at 432.
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(sizeof quad * i), sizeof quad, &quad);
        ++i;
    }
    return i;
}

void BillboardSet::_updateBounds() {
    if (mActiveBillboards.empty()) {
        // With no active billboards, the box becomes null and the radius becomes 0.
        mAABB.setNull();
        mBoundingRadius = 0;
        return;
    }
    Vector3Fx lo = mActiveBillboards.front()->mPosition, hi = lo;
    fx32 radius = 0;
    for (const Billboard* b : mActiveBillboards) {
        const Vector3Fx& p = b->mPosition;
        lo = Vector3Fx(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3Fx(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        // The radius is the largest distance of any position from the set's origin and is not
        // widened.
        radius = std::max(radius, VEC_Mag(&p));
    }
    // Positions are in 20.12: with lo.x = 8192 and a default width of 4096, the minimum x becomes
    // real(4096) = 1.0.
    const double widen = std::max(mDefaultWidth, mDefaultHeight);
    auto real = [](double v) { return static_cast<Real>(v / 4096.0); };
    mAABB.setExtents(real(lo.x - widen), real(lo.y - widen), real(lo.z - widen), real(hi.x + widen), real(hi.y + widen),
                     real(hi.z + widen));
    mBoundingRadius = radius;
}

void BillboardSet::setBounds(const AxisAlignedBox& box, fx32 radius) {
    // A finite box is copied; a null or infinite box carries its state over instead of extents.
    if (box.isFinite()) mAABB.setExtents(box.getMinimum(), box.getMaximum());
    else if (box.isNull()) mAABB.setNull();
    else mAABB.setInfinite();
    mBoundingRadius = radius;
}

void BillboardSet::setTextureCoords(const TRect<long>* coords, unsigned short numCoords) {
    if (coords == nullptr || numCoords == 0) {
        setTextureStacksAndSlices(1, 1);
        return;
    }
    mTextureCoords.assign(coords, coords + numCoords);
}

void BillboardSet::setTextureStacksAndSlices(unsigned char stacks, unsigned char slices) {
    const long rows = stacks == 0 ? 1 : stacks;
    const long columns = slices == 0 ? 1 : slices;
    // Cells in 20.12 texture units, stack by stack.
    mTextureCoords.clear();
    // Stacks 2 and slices 2 give (0,0,2048,2048), (2048,0,4096,2048), (0,2048,2048,4096) and
    // (2048,2048,4096,4096), row by row.
    for (long v = 0; v < rows; ++v)
        for (long u = 0; u < columns; ++u)
            mTextureCoords.emplace_back(u * 4096 / columns, v * 4096 / rows, (u + 1) * 4096 / columns,
                                        (v + 1) * 4096 / rows);
}

const TRect<long>* BillboardSet::getTextureCoords(unsigned short* oNumCoords) const {
    *oNumCoords = static_cast<unsigned short>(mTextureCoords.size());
    // The pointer is into the vector, so a later setTextureCoords or setTextureStacksAndSlices
    // call invalidates it.
    return mTextureCoords.data();
}

void BillboardSet::getParametricOffsets(short& left, short& right, short& top, short& bottom) const {
    // Rows follow the BillboardOrigin values in 4.12; for example, BBO_CENTER gives left -2048,
    // right 2048, top 2048 and bottom -2048, half a unit each way.
    static constexpr short kOffsets[9][4] = {
        {0, 4096, 0, -4096},    {-2048, 2048, 0, -4096},    {-4096, 0, 0, -4096},
        {0, 4096, 2048, -2048}, {-2048, 2048, 2048, -2048}, {-4096, 0, 2048, -2048},
        {0, 4096, 4096, 0},     {-2048, 2048, 4096, 0},     {-4096, 0, 4096, 0},
    };
    // An origin outside 0 to 8 leaves all four outputs as the caller passed them.
    if (mOriginType < 0 || mOriginType > 8) return;
    left = kOffsets[mOriginType][0];
    right = kOffsets[mOriginType][1];
    top = kOffsets[mOriginType][2];
    bottom = kOffsets[mOriginType][3];
}

}  // namespace Ogre
