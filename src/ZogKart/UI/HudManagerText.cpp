// The heads-up display's texts: the coin count drawn twice (a dark copy
// under a bright bordered one), the race time and the player's lap.
#include <GLES/gl.h>

#include <cstdio>
#include <string>

#include "General/RenderSystem/Font/XFontManager.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/UI/HudManager.h"

namespace {

// The coin count is drawn twice at one point: first in the shadow font and colour, then in
// kCoinFont and yellow on top. Colours are R, G, B, A bytes.
constexpr int kCoinShadowFont = 12;
constexpr int kCoinFont = 21;
constexpr int kTimeFont = 0;
constexpr int kLapFont = 0;
constexpr uint8_t kCoinShadow[4] = {199, 129, 7, 255};
constexpr uint8_t kYellow[4] = {255, 255, 16, 255};
constexpr uint8_t kWhite[4] = {255, 255, 255, 255};

// The colour is set as OpenGL's current colour before the draw, and it stays set afterwards.
void drawWithFontManager(int font, int x, int y, const char* text, const uint8_t colour[4]) {
    glColor4ub(colour[0], colour[1], colour[2], colour[3]);
    XFontManager::instance()->drawString(font, x, y, text, false);
}

}  // namespace

// Every text in this file goes through this function pointer, which can be replaced.
HudManager::TextDrawer HudManager::sTextDrawer = drawWithFontManager;

void HudManager::drawGeneralString(bool withTime) {
    if (mCoinMan != nullptr) {
        char coins[16];
        std::snprintf(coins, sizeof coins, "%d", mCoinMan->current(true));
        sTextDrawer(kCoinShadowFont, mCoinPos.x, mCoinPos.y, coins, kCoinShadow);
        sTextDrawer(kCoinFont, mCoinPos.x, mCoinPos.y, coins, kYellow);
    }
    // Without time only the coin count is drawn. With no race the time shown is 0.
    if (!withTime) return;
    const Race* race = currentRace();
    std::string time;
    makeTimeToString(time, race != nullptr ? race->mRaceTime : 0);
    sTextDrawer(kTimeFont, mTimePos.x, mTimePos.y, time.c_str(), kYellow);
}

void HudManager::drawLap(const Pos& at) {
    const Race* race = currentRace();
    const Car* kart = race != nullptr ? race->mPlayerCar : nullptr;
    const CarOnTrack* position = kart != nullptr ? kart->getTrackPosition() : nullptr;
    char lap[8];
    // The lap shown is the count plus one: a count of 0 shows 1, and a count of 2 shows 3. No race
    // or no kart shows 1.
    std::snprintf(lap, sizeof lap, "%d", (position != nullptr ? position->mLane.mLapCount : 0) + 1);
    sTextDrawer(kLapFont, at.x, at.y, lap, kWhite);
}
