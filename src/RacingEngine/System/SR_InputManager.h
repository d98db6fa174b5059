// SR_InputManager: the racing engine's input by game action. Each of the 22
// actions has a button mask; an action is pressed, triggered or released
// when the pad's word of that kind shares a bit with its mask. Nothing in
// the game feeds the pad, so every answer stays false.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "RacingEngine/System/SR_GamePad.h"

// The racing engine's game actions, 0 to 21; each indexes its button mask.
enum EGameAction : int32_t {
    EGameActionCount = 22,
};

class SR_InputManager {
public:
    static constexpr int kActionCount = EGameActionCount;

    SR_InputManager();
    static SR_InputManager& instance();

    // Actions outside 0..21 are never pressed and set nothing.
    bool isPressed(int action) const;
    bool isTriggered(int action) const;
    bool isReleased(int action) const;
    void setPressed(int action);
    void setTriggered(int action);
    void setReleased(int action);
    bool isAnyKeyPressed() const;
    bool isAnyKeyTriggered() const;

    void update();
    void reset();
    uint32_t selectRandomButton(int action);
    // The one mapping of the game, whatever the type.
    void setKeyMappingType(int type);
    // Stops the program: the key-mapping table is not used by this game.
    void initialize();

    uint32_t getActionMask(int action) const;
    // Reads root > "gameplay" > "options" > "keymapping" from the resource
    // tree: per entry the four words of its "mapping" (all 0 without one). An
    // absent table leaves none. initialize stops before it in this game.
    void loadKeyMapping();
    int32_t getKeyMappingCount() const { return static_cast<int32_t>(mKeyMapping.size()); }
    // Word slot (0 to 3) of entry index; 0 outside the table.
    int32_t getKeyMapping(int index, int slot) const {
        if (index < 0 || index >= getKeyMappingCount() || slot < 0 || slot > 3) return 0;
        return mKeyMapping[static_cast<std::size_t>(index)][static_cast<std::size_t>(slot)];
    }

    SR_GamePad pad;
    SR_TouchScreen touch;

private:
    static bool valid(int action) { return action >= 0 && action < kActionCount; }

    uint32_t mActions[EGameActionCount] = {};  // by EGameAction
    std::vector<std::array<int32_t, 4>> mKeyMapping;
};
