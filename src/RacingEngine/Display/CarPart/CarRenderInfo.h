// CarRenderInfo: a kart's look, loaded once per race (or in the kart menu)
// from its kart entry: a race body (and for computer-driven karts a
// start-line body) and up to four parts such as wheels or a propeller, with
// their textures from the scene's texture manager. Every body getter reads
// the body in use.
#pragma once
#include <array>
#include <memory>

#include "General/Math/Boolean.h"
#include "General/Math/FxTypes.h"
#include "General/Math/FxVec.h"
#include "RacingEngine/Car/Driver/CarDriverInfo.h"
#include "RacingEngine/Car/Driver/SCarPart.h"
#include "RacingEngine/Display/CarPart/CarBodyRenderInfo.h"
#include "RacingEngine/Display/CarPart/CarPartRenderInfo.h"

class SResource;
class TextureManager;

// The body slots: the race body and the start-line body.
enum EBodyIndexTag : int32_t { EBIT_Race = 0, EBIT_StartLine = 1, EBIT_Max = 2 };
// The part slots; a kart has as many parts as its "rimlist" entries.
enum ECarPartType : int32_t { ECPT_0 = 0, ECPT_1 = 1, ECPT_2 = 2, ECPT_3 = 3, ECPT_Max = 4 };

class CarRenderInfo {
public:
    // cars is the tree's "cars" member; the kart entry is that of part's car
    // id in "aicars" (computer-driven) or "playercars".
    void load(const SResource* cars, const SCarPart* part, TextureManager* manager, Boolean isAI);

    void switchBodyUsedIndex(EBodyIndexTag tag);
    // The body in use, null when its slot is empty.
    const CarBodyRenderInfo* getBody() const { return mBodies[size_t(mBodyUsed)].get(); }
    const CarBodyRenderInfo* getBody(EBodyIndexTag tag) const { return mBodies[size_t(tag)].get(); }

    // Whether a body file the kart entry names could not be read or was
    // refused by its checks (traced with the file's id): the kart would
    // race unseen. A kart entry without bodies is no refusal.
    bool bodyRefused() const { return mBodyRefused; }

    int getNumCarBodyDisplayList() const;
    DisplayList* getCarBodyDisplayList(int idx) const;
    VecFx32 getPositionInCarBody(int idx) const;
    int getNumSmokePosition() const;
    VecFx32 getSmokePosition(int idx) const;
    int getNumSplashPosition() const;
    VecFx32 getSplashPosition(int idx) const;
    VecFx32 getCarDriverPosition() const;
    VecFx32 getRimPosition(int idx) const;

    // The part in that slot, null when the kart has fewer parts.
    CarPartRenderInfo* getCarPartRenderInfo(ECarPartType type) const;
    // The display lists of the part in that slot and the entries of its
    // model's position table: 0, null and the origin without that part.
    int getNumCarPartDisplayList(ECarPartType type) const;
    DisplayList* getCarPartDisplayList(ECarPartType type, int idx) const;
    VecFx32 getPositionInCarPart(ECarPartType type, int idx) const;
    // Swaps the caller's part with the one in that slot (either may be
    // null); the info owns what it gets, the caller what it gets back.
    // Asserts the slot.
    void changeCarPart(CarPartRenderInfo** part, ECarPartType type);
    fx32 getCarScaleFactor() const { return mCarScaleFactor; }
    void setCarScaleFactor(long scale) { mCarScaleFactor = static_cast<fx32>(scale); }
    int getCarId() const { return mCarId; }
    void setCarId(const ECarID& id) { mCarId = static_cast<int>(id); }
    // The kart menu's viewer values.
    fx32 getGargeCameraDistance() const { return mGarageCameraDistance; }
    fx32 getGargeCameraHeight() const { return mGarageCameraHeight; }
    VecFx32 getGargePlatformPosition() const { return mGaragePlatformPosition; }
    fx32 getRotationSpeedInMenu() const { return mRotationSpeedInMenu; }

    // Hooks without a visible effect: the renderer draws the dark look and
    // translucency from the driver's flag and the blink value.
    void set_dark(bool on) { mDark = on; }
    bool isDark() const { return mDark; }
    void set_color(unsigned int) {}
    void set_alpha(unsigned char) {}

    SCarPart mPart;
    Boolean mIsAI = False;
    Boolean mMenu = False;
    bool mDark = false;
    // Set by the manager before loading: gather the parts' texture ids.
    Boolean mCollectTextureIds = False;
    // The kart menu's viewer values (player karts).
    fx32 mGarageCameraDistance = 4096;
    fx32 mGarageCameraHeight = 2048;
    VecFx32 mGaragePlatformPosition{0, 0, 0};
    fx32 mRotationSpeedInMenu = 0;

private:
    void loadPlayerCar(const SResource* cars, const SCarPart* part, TextureManager* manager);
    void loadAiCar(const SResource* cars, const SCarPart* part, TextureManager* manager);
    // The part resource of entry car id of the array, null (traced) when
    // there is none.
    const SResource* carPart(const SResource* cars, const char* array, const char* other, int carId);
    void loadCarBody(const SResource* carPart, EBodyIndexTag tag, TextureManager* manager);
    void loadParts(const SResource* carPart, TextureManager* manager);

    std::array<std::unique_ptr<CarBodyRenderInfo>, EBIT_Max> mBodies;
    std::array<std::unique_ptr<CarPartRenderInfo>, ECPT_Max> mParts;
    bool mBodyRefused = false;
    EBodyIndexTag mBodyUsed = EBIT_Race;
    int mCarId = -1;
    fx32 mCarScaleFactor = 4096;
};
