// The game's font table as the game manager hands it to the font manager:
// twenty fonts (name, font file, page picture), then nine placeholder rows
// (20 to 28) that the font manager builds from other rows. Tests that load
// fonts the way the game does take it from here.
#pragma once
#include "General/RenderSystem/Font/XFontManager.h"

inline constexpr int kGameFontRows = 29;
static_assert(kGameFontRows == XFontManager::kFontCount, "one row for each of the font manager's fonts");
// The rows with a font file of their own.
inline constexpr int kGameFontFiles = 20;

inline constexpr FontInitParam kGameFontTable[kGameFontRows] = {
    {"QuorinboyTT1_30", "QuorinboyTT1_30.bin", "QuorinboyTT1_30"},
    {"XJCurry_20", "XJCurry_20.bin", "XJCurry_20_00"},
    {"QuorinboyTT1_18", "QuorinboyTT1_18.bin", "QuorinboyTT1_18_00"},
    {"QuorinboyTT1_40_Number", "QuorinboyTT1_40_Number.bin", "QuorinboyTT1_40_Number_00"},
    {"XJCurry_25_nomal", "XJCurry_25.bin", "XJCurry_25_0"},
    {"XJCurry_25_hollow", "XJCurry_25.bin", "XJCurry_25_hollow"},
    {"XJCurry_25", "XJCurry_25.bin", "XJCurry_25_006"},
    {"XJCurry_25_1", "XJCurry_25_1.bin", "XJCurry_25_007"},
    {"QuorinboyTT1_22", "QuorinboyTT1_22.bin", "QuorinboyTT1_22_00"},
    {"XJCurry_15", "XJCurry_15.bin", "XJCurry_15_00"},
    {"XJCurry_18", "XJCurry_18.bin", "XJCurry_18_00"},
    {"QuorinboyTT1_18_B_bg_3", "QuorinboyTT1_18_B_3.bin", "QuorinboyTT1_18_B_3_00"},
    {"QuorinboyTT1_22_B_bg_3", "QuorinboyTT1_22_B_3.bin", "QuorinboyTT1_22_B_3_00"},
    {"XJCurry_20_B_bg_3", "XJCurry_20_B_3.bin", "XJCurry_20_B_3_00"},
    {"XJCurry_20_B_2_bg_1", "XJCurry_20_B_2_1.bin", "XJCurry_20_B_2_1_00"},
    {"XJCurry_15_B_bg_1", "XJCurry_15_B_1.bin", "XJCurry_15_B_1_00"},
    {"XJCurry_18_B_bg_1", "XJCurry_18_B_1.bin", "XJCurry_18_B_1_00"},
    {"XJCurry_18_B_2_bg_1", "XJCurry_18_B_2_2.bin", "XJCurry_18_B_2_2_00"},
    {"XJCurry_20_B_2_bg_1", "XJCurry_20_B_2_2.bin", "XJCurry_20_B_2_2_00"},
    {"XJCurry_15_B_2_bg_1", "XJCurry_15_B_2.bin", "XJCurry_15_B_2_00"},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", nullptr, nullptr},
};
