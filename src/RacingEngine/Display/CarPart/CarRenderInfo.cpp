// CarRenderInfo: loading a kart's bodies and parts from its kart entry, and
// the getters of the body in use.
#include "RacingEngine/Display/CarPart/CarRenderInfo.h"

#include <vector>

#include "General/Debug/Assert.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/System/ArcFileManager.h"

namespace {

// The array member name, or the other name the tree may use for it.
SArray<SResource*> arrayOf(const SResource* res, const char* name, const char* other) {
    // The first name wins when both are present; with neither, the array is empty, so callers see
    // a length of 0 and take their not-found path.
    if (bool(res->hasMember(MemberName(name)))) return res->getResourceArray(MemberName(name));
    if (bool(res->hasMember(MemberName(other)))) return res->getResourceArray(MemberName(other));
    return {};
}

const SResource* resourceOf(const SResource* res, const char* name, const char* other) {
    if (bool(res->hasMember(MemberName(name)))) return res->getResource(MemberName(name));
    if (bool(res->hasMember(MemberName(other)))) return res->getResource(MemberName(other));
    return nullptr;
}

// The file's name in the engine data, for the traces.
const char* nameOf(int fileId) {
    const char* name = ArcFileManager::filename(fileId);
    return name != nullptr ? name : "(no name)";
}

// The file's bytes, empty (traced) when it cannot be read.
std::vector<uint8_t> readWhole(int fileId) {
    // The vector is sized before reading so read can fill it in place; a size of 0 or less reads
    // nothing and returns an empty vector.
    const int32_t size = ArcFileManager::size(fileId);
    std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
    // A short read counts as a failure: with a size of 100 and read returning 60, the bytes are
    // dropped and prepare is handed an empty file.
    if (size <= 0 || ArcFileManager::read(fileId, bytes.data()) != size) {
        TRACE("Car body file %d \"%s\" cannot be read.\n", fileId, nameOf(fileId));
        bytes.clear();
    }
    return bytes;
}

}  // namespace

void CarRenderInfo::load(const SResource* cars, const SCarPart* part, TextureManager* manager, Boolean isAI) {
    // A missing "cars" member or part leaves every slot empty and, on a fresh info, mCarId at -1,
    // so the counting getters return 0.
    if (cars == nullptr || part == nullptr) {
        TRACE("Car render info: no \"cars\" entry, the kart has no look.\n");
        return;
    }
    // Computer-driven karts read "aicars" and get both bodies; player karts read "playercars" and
    // get only the race body plus the kart menu's viewer values.
    if (isAI) loadAiCar(cars, part, manager);
    else loadPlayerCar(cars, part, manager);
}

const SResource* CarRenderInfo::carPart(const SResource* cars, const char* array, const char* other, int carId) {
    const SArray<SResource*> entries = arrayOf(cars, array, other);
    // An id outside the array, including a negative id or any id into an empty array, returns null
    // before mCarId is touched.
    if (carId < 0 || carId >= entries.getLength()) {
        TRACE("Car render info: no \"%s\" entry for car %d, the kart has no look.\n", array, carId);
        return nullptr;
    }
    // mCarId is set once the index is in range, even if the entry turns out unusable; the traces
    // in loadCarBody and loadParts print it.
    mCarId = carId;
    if (entries[carId] == nullptr) {
        TRACE("main.rdf: \"cars\"/\"%s\" entry %d is no record, the kart has no look.\n", array, carId);
        return nullptr;
    }
    const SResource* res = resourceOf(entries[carId], "carres", "carpart");
    if (res == nullptr) TRACE("Car render info: car %d has no \"carres\", the kart has no look.\n", carId);
    return res;
}

void CarRenderInfo::loadPlayerCar(const SResource* cars, const SCarPart* part, TextureManager* manager) {
    const SResource* res = carPart(cars, "playercars", "playercars", part->mCarId);
    if (res == nullptr) return;
    loadCarBody(res, EBIT_Race, manager);
    mCarScaleFactor = res->getFx32(MemberName("carscalefactor"));
    mGarageCameraDistance = res->getFx32(MemberName("cameradistance"));
    mGarageCameraHeight = res->getFx32(MemberName("cameraheight"));
    const SArray<int32_t> platform = res->getFx32Array(MemberName("platformposition"));
    // Fewer than three numbers leave the platform position as it was, which is the origin on a
    // fresh info; numbers past the third are ignored.
    if (platform.getLength() >= 3) mGaragePlatformPosition = {platform[0], platform[1], platform[2]};
    mRotationSpeedInMenu = res->getFx32(MemberName("rotationspeedinmenu"));
    loadParts(res, manager);
}

void CarRenderInfo::loadAiCar(const SResource* cars, const SCarPart* part, TextureManager* manager) {
    const SResource* res = carPart(cars, "aicars", "carlist", part->mCarId);
    if (res == nullptr) return;
    mCarScaleFactor = res->getFx32(MemberName("carscalefactor"));
    loadCarBody(res, EBIT_Race, manager);
    loadCarBody(res, EBIT_StartLine, manager);
    loadParts(res, manager);
}

void CarRenderInfo::loadCarBody(const SResource* carPart, EBodyIndexTag tag, TextureManager* manager) {
    const SArray<SResource*> bodies = carPart->getResourceArray(MemberName("carbodylist"));
    // The tag indexes "carbodylist": a list with one entry has a race body but no start-line body
    // (1 <= 1), which is traced but does not set mBodyRefused.
    if (bodies.getLength() <= int(tag)) {
        TRACE("Car %d: no \"carbodylist\" entry %d, the body slot stays empty.\n", mCarId, int(tag));
        return;
    }
    const SResource* entry = bodies[int(tag)];
    if (entry == nullptr) {
        TRACE("main.rdf: car %d \"carbodylist\" entry %d is no record, the body slot stays empty.\n", mCarId, int(tag));
        return;
    }
    // The body is built aside and moved into its slot only after prepare accepts it, so a refused
    // file leaves the slot as it was.
    auto body = std::make_unique<CarBodyRenderInfo>();
    const int fileId = entry->getFileId(MemberName("model"));
    if (!body->prepare(readWhole(fileId))) {
        TRACE("Car %d: the body file %d \"%s\" cannot be used, the kart has no body.\n", mCarId, fileId,
              nameOf(fileId));
        // Only an unreadable or refused file sets this flag, and nothing in this file clears it
        // again.
        mBodyRefused = true;
        return;
    }
    const SResource* textures = entry->getResource(MemberName("textures"));
    if (textures != nullptr) {
        for (int k = 0; k < body->getNumDisplayList(); ++k) {
            DisplayList* list = body->getDisplayList(k);
            // Bodies get their extra color buffer only when the entry has textures, while
            // loadParts makes one for every part list.
            list->loadAllTextures(textures, manager, 0);
            list->make_extraColorBuffer();
        }
    }
    mBodies[size_t(tag)] = std::move(body);
}

void CarRenderInfo::loadParts(const SResource* carPart, TextureManager* manager) {
    const SArray<SResource*> rims = carPart->getResourceArray(MemberName("rimlist"));
    for (int i = 0; i < rims.getLength(); ++i) {
        // Entry i goes into part slot i; a fifth entry (i = 4) stops the loop, so it and any later
        // entries are dropped with one trace.
        if (i >= ECPT_Max) {
            TRACE("Car %d: \"rimlist\" entry %d refused, a kart has at most %d parts.\n", mCarId, i, int(ECPT_Max));
            break;
        }
        // A null entry or a refused init skips its index and leaves that slot null, so the slots
        // can have gaps that getCarPartRenderInfo reports as null.
        if (rims[i] == nullptr) {
            TRACE("main.rdf: car %d \"rimlist\" entry %d is no record, the part is skipped.\n", mCarId, i);
            continue;
        }
        auto info = std::make_unique<CarPartRenderInfo>();
        // The manager sets mCollectTextureIds before load, so only infos created with collect
        // gather their parts' texture ids.
        if (!info->init(rims[i], manager, mCollectTextureIds)) continue;
        for (int k = 0; k < info->mModel.getNumDisplayLists(); ++k)
            if (DisplayList* list = info->mModel.getDisplayList(k)) list->make_extraColorBuffer();
        mParts[size_t(i)] = std::move(info);
    }
}

void CarRenderInfo::switchBodyUsedIndex(EBodyIndexTag tag) {
    // Only the index changes; if that slot's body was never loaded, every body getter sees null.
    QZK_ASSERT_MSG(tag >= 0 && tag < EBIT_Max, "InValue >= 0 && InValue < EBIT_Max");
    mBodyUsed = tag;
}

int CarRenderInfo::getNumCarBodyDisplayList() const {
    // The counting getters and the list, list-position and driver-position getters fall back to 0,
    // null or the origin when no body is in use.
    return getBody() != nullptr ? getBody()->getNumDisplayList() : 0;
}

DisplayList* CarRenderInfo::getCarBodyDisplayList(int idx) const {
    return getBody() != nullptr ? getBody()->getDisplayList(idx) : nullptr;
}

VecFx32 CarRenderInfo::getPositionInCarBody(int idx) const {
    return getBody() != nullptr ? getBody()->getPositionInCarBody(idx) : VecFx32{};
}

int CarRenderInfo::getNumSmokePosition() const { return getBody() != nullptr ? getBody()->getNumSmokePosition() : 0; }

VecFx32 CarRenderInfo::getSmokePosition(int idx) const {
    // Smoke, splash and rim positions assert a body instead of falling back.
    QZK_ASSERT(getBody() != nullptr);
    return getBody()->getSmokePosition(idx);
}

int CarRenderInfo::getNumSplashPosition() const { return getBody() != nullptr ? getBody()->getNumSplashPosition() : 0; }

VecFx32 CarRenderInfo::getSplashPosition(int idx) const {
    QZK_ASSERT(getBody() != nullptr);
    return getBody()->getSplashPosition(idx);
}

VecFx32 CarRenderInfo::getCarDriverPosition() const {
    return getBody() != nullptr ? getBody()->getCarDriverPosition() : VecFx32{};
}

VecFx32 CarRenderInfo::getRimPosition(int idx) const {
    QZK_ASSERT(getBody() != nullptr);
    return getBody()->getRimPosition(idx);
}

CarPartRenderInfo* CarRenderInfo::getCarPartRenderInfo(ECarPartType type) const {
    return type >= 0 && type < ECPT_Max ? mParts[size_t(type)].get() : nullptr;
}

int CarRenderInfo::getNumCarPartDisplayList(ECarPartType type) const {
    const CarPartRenderInfo* part = getCarPartRenderInfo(type);
    return part != nullptr ? part->mModel.getNumDisplayLists() : 0;
}

DisplayList* CarRenderInfo::getCarPartDisplayList(ECarPartType type, int idx) const {
    const CarPartRenderInfo* part = getCarPartRenderInfo(type);
    return part != nullptr ? part->mModel.getDisplayList(idx) : nullptr;
}

VecFx32 CarRenderInfo::getPositionInCarPart(ECarPartType type, int idx) const {
    const CarPartRenderInfo* part = getCarPartRenderInfo(type);
    return part != nullptr ? part->mModel.getPosition(idx) : VecFx32{};
}

void CarRenderInfo::changeCarPart(CarPartRenderInfo** part, ECarPartType type) {
    QZK_ASSERT_MSG(part != nullptr && type >= 0 && type < ECPT_Max, "type >= 0 && type < ECPT_Max");
    // The old part is released from its unique_ptr before the caller's is adopted, so neither is
    // destroyed; the caller now owns the old part, or null if the slot was empty.
    CarPartRenderInfo* old = mParts[size_t(type)].release();
    mParts[size_t(type)].reset(*part);
    *part = old;
}
