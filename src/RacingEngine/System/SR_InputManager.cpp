// SR_InputManager: action masks over the racing engine's game pad.
#include "RacingEngine/System/SR_InputManager.h"

#include "General/Debug/Assert.h"
#include "RacingEngine/Common/SR_Resources.h"

SR_InputManager::SR_InputManager() = default;

SR_InputManager& SR_InputManager::instance() {
    // A function-local static, built on the first call and shared by every caller.
    static SR_InputManager manager;
    return manager;
}

// Each test ANDs the action's mask with the pad word of the same kind.
bool SR_InputManager::isPressed(int action) const { return valid(action) && (pad.pressed & mActions[action]) != 0; }
bool SR_InputManager::isTriggered(int action) const { return valid(action) && (pad.triggered & mActions[action]) != 0; }
bool SR_InputManager::isReleased(int action) const { return valid(action) && (pad.released & mActions[action]) != 0; }

void SR_InputManager::setPressed(int action) {
    // Setters OR the action's mask into the pad word, so earlier bits stay until the pad's update
    // or reset.
    if (valid(action)) pad.pressed = static_cast<uint16_t>(pad.pressed | mActions[action]);
}
void SR_InputManager::setTriggered(int action) {
    if (valid(action)) pad.triggered = static_cast<uint16_t>(pad.triggered | mActions[action]);
}
void SR_InputManager::setReleased(int action) {
    if (valid(action)) pad.released = static_cast<uint16_t>(pad.released | mActions[action]);
}

// True whenever the pressed word differs from the previous frame's, so letting a button go also
// counts.
bool SR_InputManager::isAnyKeyPressed() const { return pad.pressed != pad.previousPressed; }
// Reads the previous frame's triggered word, not the current one.
bool SR_InputManager::isAnyKeyTriggered() const { return pad.previousTriggered != 0; }

void SR_InputManager::update() {
    // The pad turns over before the touch part, which does nothing.
    pad.update();
    touch.update();
}

void SR_InputManager::reset() {
    pad.reset();
    touch.reset();
}

uint32_t SR_InputManager::selectRandomButton(int action) {
    uint32_t mask = pad.selectRandomButton();
    // The drawn value (7, 8 or 0) becomes the action's mask directly. A 0 makes the action never
    // pressed.
    if (valid(action)) mActions[action] = mask;
    return mask;
}

uint32_t SR_InputManager::getActionMask(int action) const { return valid(action) ? mActions[action] : 0; }

void SR_InputManager::setKeyMappingType(int) {
    // Twenty-two masks, one per action index, set whatever type is passed.
    static const uint32_t kMasks[kActionCount] = {4, 10, 11, 12, 13, 1, 2, 6, 5, 5, 9,
                                                  3, 1, 2,  10, 11, 12, 13, 5, 6, 7, 8};
    for (int i = 0; i < kActionCount; ++i) mActions[i] = kMasks[i];
}

void SR_InputManager::initialize() {
    // QZK_ASSERT(0) fires on every call before the key mapping is read.
    QZK_ASSERT(0);
    loadKeyMapping();
}

void SR_InputManager::loadKeyMapping() {
    mKeyMapping.clear();
    // Each step of the path is checked for null, and an absent table leaves mKeyMapping empty.
    SResource* root = SResources::sResource ? SResources::sResource->getRoot() : nullptr;
    SResource* gameplay = root ? root->getResource(MemberName("gameplay")) : nullptr;
    SResource* options = gameplay ? gameplay->getResource(MemberName("options")) : nullptr;
    if (options == nullptr) return;
    SArray<SResource*> entries = options->getResourceArray(MemberName("keymapping"));
    // One entry of four words per array element. A null element keeps all four words 0.
    mKeyMapping.resize(static_cast<size_t>(entries.mLength));
    for (int i = 0; i < entries.mLength; ++i) {
        SResource* entry = entries[i];
        // Word k of entry i is element k of that entry's "mapping".
        for (int k = 0; k < 4; ++k) mKeyMapping[static_cast<size_t>(i)][static_cast<size_t>(k)] =
            entry ? entry->getInt32(MemberName("mapping"), k) : 0;
    }
}
