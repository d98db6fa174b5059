// The heads-up display's pictures: objects made from the layout's position
// and picture nodes, the minimap picture with one icon per kart, and the
// icons' places each frame.
#include <algorithm>
#include <cstdio>

#include "General/Base/TimeText.h"
#include "General/Debug/Trace.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Race/Race.h"
#include "ZogKart/UI/HudManager.h"

#include "ZogKart/UI/HudLayout.h"
#include "ZogKart/UI/HudObject.h"
#include "ZogKart/UI/HudTexCoord.h"
#include "ZogKart/UI/PowerUpItemShow.h"

namespace {

// Reads a named layout value as whole pixels through HudLayoutPixel, so a missing node or an
// out-of-range value gives 0.
int intOf(const SResource* node, const char* name) { return HudLayoutPixel(node, name); }

// A texture counts as loaded only with a non-null pointer, both sizes positive and a nonzero
// OpenGL name; objects made on any other texture are hidden.
bool textureLoaded(const NTTexture* texture) {
    return texture != nullptr && texture->mWidth > 0 && texture->mHeight > 0 && texture->glName() != 0;
}

// The texture rectangle from pixel (px, py), size w x h, normalised to the
// texture's size (0 for a texture that did not load).
void setRectangle(HudObject& object, const NTTexture* texture, int px, int py, int w, int h) {
    const int tw = texture != nullptr ? texture->mWidth : 0;
    const int th = texture != nullptr ? texture->mHeight : 0;
    object.mLeftU = hudTexCoord(px, tw);
    object.mTopV = hudTexCoord(py, th);
    object.mRightU = hudTexCoord(px + w, tw);
    object.mBottomV = hudTexCoord(py + h, th);
}

// Track 0 when no game logic data exists yet. The id picks the track's minimap picture and bounds,
// and whether placeMinimapIcon turns the map.
int currentTrackId() {
    return GameLogicData::sm_instance != nullptr ? GameLogicData::sm_instance->getRaceSettings().mTrackId : 0;
}

}  // namespace

// Walks the resource root, then its "hud" member, then the named member; a missing step at any
// level gives nullptr.
const SResource* HudLayoutNode(const char* name) {
    const SResource* root = SResources::sResource != nullptr ? SResources::sResource->getRoot() : nullptr;
    const SResource* hud = root != nullptr ? root->getResource(MemberName("hud")) : nullptr;
    return hud != nullptr ? hud->getResource(MemberName(name)) : nullptr;
}

// A null node reads as 0 with no trace. A value within plus or minus kHudMaxPixel, ends included,
// passes; anything else is traced and becomes 0. Callers in this file multiply the result by 4096
// to get fx32 screen values.
int HudLayoutPixel(const SResource* node, const char* name) {
    const int32_t value = node != nullptr ? node->getInt32(MemberName(name)) : 0;
    if (value >= -kHudMaxPixel && value <= kHudMaxPixel) return value;
    TRACE("main.rdf: the hud layout's \"%s\" %d is no pixel value; read as 0.\n", name, int(value));
    return 0;
}

// Picks entry index of the node's "textures" file list. A negative or too large index, or a
// missing node, gives file -1 and no texture. A sheet that loads with zero size is traced but
// still returned, so callers must check it.
NTTexture* HudLayoutSheet(TextureManager* tm, const SResource* pictures, int index, const char* display) {
    const SArray<FileId> files =
        pictures != nullptr ? pictures->getFileIdArray(MemberName("textures")) : SArray<FileId>();
    const int fileId = index >= 0 && index < files.getLength() ? static_cast<int32_t>(files[index]) : -1;
    NTTexture* sheet = tm != nullptr && fileId >= 0 ? tm->createTexture(fileId, nullptr, 0) : nullptr;
    if (sheet == nullptr || sheet->mWidth < 1 || sheet->mHeight < 1)
        TRACE("%s display: the sheet %d (file %d) did not load.\n", display, index, fileId);
    return sheet;
}

// A picture of a sheet that did not load is made hidden: nothing of it is
// drawn (the batch would otherwise draw it untextured).
HudObject* HudManager::createHudObject(const SResource* position, const SResource* picture, NTTexture* texture) {
    // The caller owns the new object. Pixels become fx32 by multiplying by 4096: a position x of
    // 12 gives an mX of 49152. The screen place comes from the position node; the size and sheet
    // rectangle come from the picture node.
    HudObject* object = new HudObject();
    object->mTextureId = texture != nullptr ? texture->glName() : 0;
    object->mX = intOf(position, "x") * 4096;
    object->mY = intOf(position, "y") * 4096;
    object->mZ = 0;
    const int width = intOf(picture, "width");
    const int height = intOf(picture, "height");
    object->mWidth = width * 4096;
    object->mHeight = height * 4096;
    setRectangle(*object, texture, intOf(picture, "x"), intOf(picture, "y"), width, height);
    if (!textureLoaded(texture)) object->mVisible = 0;
    return object;
}

HudObject* HudManager::createHudObjectAndAddToRender(const SResource* position, const SResource* picture,
                                                     NTTexture* texture) {
    // mObjects keeps the object in addition to the renderer's registration, so the manager holds
    // every object it made.
    HudObject* object = createHudObject(position, picture, texture);
    mObjects.push_back(object);
    mRender.registerHudObject(object);
    return object;
}

// Lays count copies of one picture out in a grid, perColumn to a column, filling each column top
// to bottom. With perColumn 2, picture 3 falls in column 1, row 1: one width right and one height
// down, both on screen and in the sheet. out, when given, must hold count pointers.
void HudManager::createGroupHudObjectAndAddToRender(const SResource* position, const SResource* picture,
                                                    NTTexture* texture, int count, int perColumn, HudObject** out) {
    // A column size below 1 would divide by zero in the grid step below.
    if (perColumn < 1) {
        TRACE("Hud: a group of %d pictures with %d to a column, taken as 1.\n", count, perColumn);
        perColumn = 1;
    }
    const int px = intOf(picture, "x"), py = intOf(picture, "y");
    const int width = intOf(picture, "width"), height = intOf(picture, "height");
    for (int i = 0; i < count; ++i) {
        HudObject* object = createHudObjectAndAddToRender(position, picture, texture);
        const int column = i / perColumn, row = i % perColumn;
        // The offsets are added to the place that createHudObject set. The rectangle is set again
        // because the sheet lays the pictures out in the same grid.
        object->mX += column * width * 4096;
        object->mY += row * height * 4096;
        setRectangle(*object, texture, px + column * width, py + row * height, width, height);
        if (out != nullptr) out[i] = object;
    }
}

void HudManager::makeHudPosition(Pos& out, const SResource* node) {
    out.x = intOf(node, "x");
    out.y = intOf(node, "y");
}

// Formats the fx32 time as minutes and seconds into a stack buffer, then copies it into out.
void HudManager::makeTimeToString(std::string& out, fx32 time) {
    char text[kTimeTextSize];
    FormatTime(time, TimeLayout::MINUTES_SECONDS, text, sizeof text);
    out = text;
}

// A null node gives all-zero bounds, which placeMinimapIcon meets as equal bounds.
void HudManager::initMinimap(const SResource* node) {
    mBounds.minx = node != nullptr ? node->getFx32(MemberName("minx")) : 0;
    mBounds.miny = node != nullptr ? node->getFx32(MemberName("miny")) : 0;
    mBounds.maxx = node != nullptr ? node->getFx32(MemberName("maxx")) : 0;
    mBounds.maxy = node != nullptr ? node->getFx32(MemberName("maxy")) : 0;
}

// The track's entry of "hud"/"minimap"/"minimap"; an id beyond the array
// stops at the array's assertion.
void HudManager::readMinimapBounds() {
    const SResource* minimap = HudLayoutNode("minimap");
    // Without the node the bounds are still zeroed, so earlier bounds are not kept.
    if (minimap == nullptr) {
        TRACE("Hud: the layout has no minimap bounds.\n");
        initMinimap(nullptr);
        return;
    }
    initMinimap(minimap->getResource(MemberName("minimap"), currentTrackId()));
}

void HudManager::initCommonPictures(const SResource* positions, const SResource* pictures, NTTexture* sheet) {
    auto child = [](const SResource* node, const char* name) {
        return node != nullptr ? node->getResource(MemberName(name)) : nullptr;
    };
    // The roulette is optional. Its icon is registered with the renderer but starts hidden.
    if (mRoulette != nullptr) {
        mRoulette->init(mTextureManager, child(positions, "powerup"));
        mRender.registerHudObject(mRoulette->getIcon());
        mRoulette->hide();
    }
    createHudObjectAndAddToRender(child(positions, "powerupbackgroud"), child(pictures, "powerupbackground"), sheet);
    createHudObjectAndAddToRender(child(positions, "coin"), child(pictures, "coin"), sheet);
    initMinimapPicture(positions, pictures, sheet);
}

// A reversed race shows the right half of the map picture.
void HudManager::initMinimapPicture(const SResource* positions, const SResource* pictures, NTTexture* texture) {
    // The position is a single node shared by all tracks; the picture is the track's entry of the
    // "minimap" array.
    const SResource* position = positions != nullptr ? positions->getResource(MemberName("minimap")) : nullptr;
    const SResource* picture =
        pictures != nullptr ? pictures->getResource(MemberName("minimap"), currentTrackId()) : nullptr;
    mMinimap = createHudObjectAndAddToRender(position, picture, texture);
    // 2048 is half the normalised texture width, so both edges move right by half the sheet: a
    // left edge at 410 moves to 2458.
    if (gIsRaceReversed()) {
        mMinimap->mLeftU += 2048;
        mMinimap->mRightU += 2048;
    }
    initMinimapIcon(pictures, texture);
}

// The player's icon is the sheet's first, every other kart's the one right
// of it; made from the last kart down, so the player's is drawn on top.
// The scene sets up the race, and with it this display, before it loads
// the karts: the icons are made for the karts the race is set to have.
void HudManager::initMinimapIcon(const SResource* resourceNode, NTTexture* texture) {
    // Every icon takes the size and starting place of "playerinminimap"; updateMiniMap moves each
    // icon every frame.
    const SResource* icon =
        resourceNode != nullptr ? resourceNode->getResource(MemberName("playerinminimap")) : nullptr;
    const int x = intOf(icon, "x"), y = intOf(icon, "y");
    const int width = intOf(icon, "width"), height = intOf(icon, "height");
    const Race* race = currentRace();
    // Clamped to kMaxKarts, the same bound that updateMiniMap uses when it indexes mCarIcons.
    int karts = race != nullptr ? race->getCarNum() : 0;
    if (karts > kMaxKarts) karts = kMaxKarts;
    for (int i = karts - 1; i >= 0; --i) {
        HudObject* object = new HudObject();
        object->mTextureId = texture != nullptr ? texture->glName() : 0;
        object->mX = x * 4096;
        object->mY = y * 4096;
        object->mWidth = width * 4096;
        object->mHeight = height * 4096;
        // Kart 0 takes the rectangle at x; every other kart takes the one a width to its right.
        setRectangle(*object, texture, i == 0 ? x : x + width, y, width, height);
        if (!textureLoaded(texture)) object->mVisible = 0;
        mCarIcons[i] = object;
        mObjects.push_back(object);
        mRender.registerHudObject(object);
    }
}

void HudManager::updateMiniMap() {
    const Race* race = currentRace();
    if (race == nullptr || mMinimap == nullptr) return;
    // The kart count is read again each frame and may differ from the count the icons were made
    // for; a missing car or icon is skipped.
    const int karts = race->getCarNum();
    const int track = currentTrackId();
    for (int i = 0; i < karts && i < kMaxKarts; ++i) {
        const Car* car = race->getCar(i);
        if (car == nullptr || mCarIcons[i] == nullptr) continue;
        // The map's place and size are read from the minimap object, so moving that object moves
        // the icons with it.
        placeMinimapIcon(mBounds, track, car->mPosition.x, car->mPosition.z, *mMinimap, *mCarIcons[i]);
    }
}
