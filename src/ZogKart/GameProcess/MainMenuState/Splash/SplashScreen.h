// The opening sequence, menu scene 21, shown on the first entry of the menu
// state in a program run: a sound, the publisher's logo, a sound, the
// studio's logo, a cheer and the title with its spoken name, over an
// underwater ambience. Input neither skips nor shortens it. When the list
// is done the stack is cleared and the main menu page pushed.
#pragma once
#include <vector>

#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/IScene.h"

class SplashItem;

namespace XGUI {

class SplashScreen : public IScene {
public:
    static constexpr const char* kAmbience = "amb_underwater_01";

    explicit SplashScreen(GameState* owner) : mOwner(owner) {}
    // The items are deleted by ExitScene.
    ~SplashScreen() override = default;
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    // Builds the six items (pictures from the splash archive) and starts the ambience.
    void EnterScene(RDataStreamShell& params) override;
    // Deletes the items and stops the ambience at once.
    void ExitScene() override;
    bool Update(Fixed dt) override;
    void Render() override;

    // For tests: the items and the current position (the item count once done).
    const std::vector<SplashItem*>& GetItems() const { return mItems; }
    size_t GetCurrent() const { return mCurrent; }

private:
    GameState* mOwner;
    std::vector<SplashItem*> mItems;
    size_t mCurrent = 0;
    unsigned mAmbience = 0;
};

}  // namespace XGUI
