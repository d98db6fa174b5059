// The full-screen lightning over the race view while the player's own kart
// is struck by the scepter: a flip-book of the resource tree's
// "sfx"/"lightning" textures, a frame every 0.08 s. The heads-up display
// owns one and drives it only while the player's kart is struck. The frame
// textures are shared by all strikes and dropped with the last one.
#pragma once
#include <vector>

#include "General/Math/FxTypes.h"

class TextureManager;
struct NTTexture;

class LightningStrike {
public:
    static constexpr fx32 kFrameTime = 328;  // 0.08 s

    // Loads the shared frames when none are loaded (a file that does not
    // load stops on "tex != __null"); no tree, node or manager: no frames.
    explicit LightningStrike(TextureManager* tm);
    virtual ~LightningStrike();
    LightningStrike(const LightningStrike&) = delete;
    LightningStrike& operator=(const LightningStrike&) = delete;

    virtual void Update(fx32 dt);
    // The current frame over the whole screen, in the display's pixel
    // projection; nothing without frames.
    virtual void Render();

    int frameIndex() const { return mFrame; }

    static std::vector<NTTexture*> sTexture;
    static int sTexRef;

private:
    fx32 mTimer = 0;
    int mFrame = 0;
};
