// The race-end tables' rows: karts by place, summed and made-up times.
#include "ZogKart/GameProcess/MainGameState/MainGameScene/RaceResultRows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "General/Base/TimeText.h"
#include "General/XGUI/UIDialog.h"
#include "General/XGUI/UIImage.h"
#include "General/XGUI/UIStatic.h"
#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Race/Race.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/PlayerProfile/RecordedTime.h"

namespace RaceResultRows {

// Indexed by row, which is place minus one: row 0 reads "1st".
const char* const RANK[kRowNum] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};

const char* const DRIVER_ICON[kDriverNum] = {"UITextureOutOfPage/character_bubble_icons/bubble_icon_0.tga",
                                             "UITextureOutOfPage/character_bubble_icons/bubble_icon_1.tga",
                                             "UITextureOutOfPage/character_bubble_icons/bubble_icon_2.tga",
                                             "UITextureOutOfPage/character_bubble_icons/bubble_icon_3.tga",
                                             "UITextureOutOfPage/character_bubble_icons/bubble_icon_4.tga",
                                             ZOGICON,
                                             "UITextureOutOfPage/character_bubble_icons/bubble_icon_6.tga"};

namespace {

// Sums the lap times of laps 1 through the smaller of lapNum and kRecordedLapNum, so a lapNum of 0
// or less gives 0. With 3 recorded laps, a lapNum of 5 sums only laps 1, 2 and 3.
fx32 raceTime(const Car& car, int lapNum) {
    fx32 sum = 0;
    for (int lap = 1; lap <= std::min(lapNum, kRecordedLapNum); ++lap) sum += car.getLapTime(lap);
    return sum;
}

}  // namespace

// A place with no kart leaves a null kart and a time of 0, and the rows after it are still read.
// Karts above the player keep their real summed times. If no player kart is found, every row keeps
// its real time and playerRow stays 0.
Table Read(int lapNum) {
    Table table;
    Race* race = gScene != nullptr ? gScene->getRace() : nullptr;
    bool behindPlayer = false;
    fx32 offset = 0;
    for (int row = 0; row < kRowNum; ++row) {
        int index = -1;
        // Places are 1-based, so row 0 asks for place 1; the index the call writes back is not
        // used.
        Car* car = race != nullptr ? race->getCarByRank(row + 1, index) : nullptr;
        table.cars[row] = car;
        if (car == nullptr) continue;
        if (behindPlayer) {
            // The offset grows by 1 to 5 whole seconds (4096 raw per second) for each row behind
            // the player, so each time is later than the row above. A player time of 90 s with
            // draws of 3 and 2 gives 93 s and 95 s. A player time of 0 adds nothing, so those
            // karts all read 0.
            if (table.playerTime != 0) offset += (std::rand() % 5 + 1) * 4096;
            table.times[row] = table.playerTime + offset;
            continue;
        }
        table.times[row] = raceTime(*car, lapNum);
        if (car->mType == Car::TYPE_PLAYER) {
            table.playerRow = row;
            table.playerTime = table.times[row];
            behindPlayer = true;
        }
    }
    return table;
}

void ConvertToTimeStr(long time, char* buffer) { FormatTime(time, TimeLayout::MINUTES_SECONDS, buffer, kTimeTextSize); }

void SetPlayerIcon(XGUI::UIImage* image, int driverType) {
    // A driver type outside the table leaves the image's current picture unchanged.
    if (image == nullptr || driverType < 0 || driverType >= kDriverNum) return;
    image->SetImage(DRIVER_ICON[driverType], nullptr, 0xFFFFFFFF);
}

void ShowFishCount(XGUI::UIStatic* label, const Car* car) {
    if (label == nullptr || car == nullptr) return;
    char text[16];
    std::snprintf(text, sizeof text, "%i", car->mJellyFishCount);
    label->SetText(text);
}

XGUI::UIControl* RowControl(XGUI::UIDialog* page, const char* pattern, int row) {
    if (page == nullptr) return nullptr;
    char name[32];
    // The place, not the row, fills the pattern: "time%i" with row 0 becomes "time1". Longer names
    // are cut to 31 characters.
    std::snprintf(name, sizeof name, pattern, row + 1);
    return page->GetControl(name);
}

}  // namespace RaceResultRows
