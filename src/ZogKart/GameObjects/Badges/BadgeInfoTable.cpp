// The badge titles and conditions, built once on first use.
#include "ZogKart/GameObjects/Badges/BadgeInfoTable.h"

#include <array>

#include "General/Debug/Assert.h"

namespace {

// Display names of cups 1 to 4.
const char* const kCup1 = "Tambrel";
// The cup names appear only in the condition texts. The titles spell them out separately, so
// renaming a cup means editing both.
const char* const kCup2 = "Dorvby Rocket";
const char* const kCup3 = "Orva Lune";
const char* const kCup4 = "Velmara";
// Texts name a cup by its name and this word ("Tambrel Cup").
const char* const kCupWord = " Cup";

// Rows are in BadgeID order and must stay so, because badgeInfoRow indexes by id. The 37 rows fill
// the array exactly; a row left out would be an empty title and an empty condition.
std::array<BadgeInfo, BADGE_NUM> buildTable() {
    using S = std::string;
    return {{
        {"Cup Finisher I", S("Finished Cup 1\\ - ") + kCup1 + kCupWord},
        {"Cup Finisher II", S("Finished Cup 2\\ - ") + kCup2 + kCupWord},
        {"Cup Finisher III", S("Finished Cup 3\\ - ") + kCup3 + kCupWord},
        {"Cup Finisher IV", S("Finished Cup 4\\ - ") + kCup4 + kCupWord},
        {"Gold of Tambrel", S("Get gold cup in Cup 1\\-") + kCup1 + kCupWord},
        {"Gold of Dorvby Rocket", S("Get gold cup in Cup 2\\-") + " " + kCup2 + kCupWord},
        {"Gold of Orva Lune", S("Get gold cup in Cup 3\\-") + kCup3 + kCupWord},
        {"Gold of Velmara", S("Get gold cup in Cup 4\\-") + kCup4 + kCupWord},
        {"School Graduate", "Complete a lesson in\\Racing School. "},
        {"Light Starter", "Gadget 1 cleared\\ ( Staging Light )"},
        {"Gate Speller", "Gadget 2 cleared\\ ( Zidudo Razud )"},
        {"Word Builder", "Gadget 3 cleared\\ ( Zadid u Vizi )"},
        {"Jelly Catcher", "Gadget 4 cleared\\ ( Verozuviradi )"},
        {"Garage Helper", "Gadget 5 cleared\\ (Rovadarar Garage)"},
        {"Light Master", "5 times Gadget 1 cleared"},
        {"Gate Master", "5 times Gadget 2 cleared"},
        {"Builder Master", "5 times Gadget 3 cleared"},
        {"Jelly Master", "5 times Gadget 4 cleared"},
        {"Garage Master", "5 times Gadget 5 cleared"},
        {"Spelling Streak", "Get 10 CA's in a row"},
        {"Rocket Rider", "Used Rocket\\ Boost Power-up"},
        {"Bubble Keeper", "Used Bubble\\ Shield Power-up"},
        {"Scepter Wielder", "Used Halvore's \\Scepter Power-up"},
        {"Slick Driver", "Used Oil\\ Slick Power-up"},
        {"Anchor Thrower", "Used Anchor\\ drag Power-up"},
        {"Power Collector", "20 times Power-up used"},
        {"Coin Hoarder", "Gained 1000 Coins\\ in total"},
        {"Track Explorer", "All tracks unlocked"},
        {"Garage Full of Karts", "All characters unlocked"},
        {"MicroMod Fan", "Used a MicroMod"},
        {"Friend of Quorin Zog", "Finished 5 races\\ using Quorin Zog"},
        {"Friend of Morva", "Finished 5 races\\ using Morva"},
        {"Friend of Hemlund", "Finished 5 races\\ using Hemlund"},
        {"Friend of Dorvs", "Finished 5 races\\ using Dorvs"},
        {"Friend of Grivelot", "Finished 5 races\\ using Grivelot"},
        {"Friend of Tellowarp", "Finished 5 races\\ using Tellowarp"},
        {"Golden Champion", "Get gold on all cups"},
    }};
}

}  // namespace

const BadgeInfo& badgeInfoRow(BadgeID id) {
    // Built on the first call, under the language's thread-safe initialisation of function
    // statics. It is kept for the program's life, so returned references stay valid.
    static const std::array<BadgeInfo, BADGE_NUM> table = buildTable();
    // An id outside 0 to BADGE_NUM-1 would index past the table.
    QZK_ASSERT(id >= 0 && id < BADGE_NUM);
    return table[static_cast<size_t>(id)];
}
