// The front end's tables of the race choice: the seven drivers with their
// karts (carousel order, names, pictures, statistics, name voices), the
// sixteen race tracks (display order, names, pictures, name voices) and the
// five tournament cups (names, pictures, voices, unlock show positions).
// The kart, track and cup pages use them, and every other page that names a
// kart, a track or a cup cites them from here. The three races of each cup are
// RaceSettings::getTournamentTrackID's table.
#pragma once
#include <cstdint>

#include "General/Math/Fixed.h"
#include "RacingEngine/Track/TrackID.h"

namespace race_choice {

// ---- Karts -----------------------------------------------------------------

constexpr int kDriverCount = 7;
constexpr int kCarouselCount = 7;

// Short names and name voices, by driver type.
inline constexpr const char* kartNames[kDriverCount] = {"Hemlund",  "Dorvs",     "Tellowarp", "Duvo",
                                                        "Grivelot", "QuorinZog", "Morva"};
inline constexpr const char* KartVoice[kDriverCount] = {"h_BN_Hemlund_5", "h_BN_Dorvs_5",    "h_BN_Tellowarp_5",
                                                        "h_BN_Duvo_5",    "h_BN_Grivelot_5", "h_BN_Quorinzog_5",
                                                        "h_BN_Morva_5"};

// The carousel: position to driver type. Every table below is by position.
inline constexpr int32_t KartCarouselOrder[kCarouselCount] = {5, 6, 0, 1, 4, 2, 3};
inline constexpr const char* KARTNAMEIMAGE[kCarouselCount] = {
    "QuorinZog Blinterhoff", "Morva Pellish", "Hemlund Quarro", "Dorvs", "Grivelot", "Tellowarp Venbrook", "Duvo"};
// Top of the name label in screen pixels: the two long names sit higher.
inline constexpr int32_t KARTNAMEPOSY[kCarouselCount] = {38, 52, 52, 52, 52, 38, 52};
inline constexpr const char* KARTIMAGE[kCarouselCount] = {
    "Deep_Dive_Darling.tga",
    "UITextureOutOfPage/kart_select/Turbo_Treehopper_01.tga",
    "UITextureOutOfPage/kart_select/The_Comet Loafer_01.tga",
    "UITextureOutOfPage/kart_select/The_Oyster_II_01.tga",
    "UITextureOutOfPage/kart_select/Grivelatron_5000_01.tga",
    "UITextureOutOfPage/kart_select/The_Soloist_01.tga",
    "UITextureOutOfPage/kart_select/The_Ooze Cruiser_01.tga",
};
// Top speed, acceleration, handling, strength; each 1 to 5.
inline constexpr int32_t KARTINFORMATION[kCarouselCount][4] = {{3, 3, 3, 3}, {5, 4, 2, 1}, {3, 2, 2, 5}, {3, 4, 1, 4},
                                                               {4, 2, 3, 3}, {3, 3, 5, 1}, {5, 2, 4, 1}};
// Statistic bar pictures: value v shows entry v - 1.
inline constexpr const char* VALUEIMAGE[5] = {"UITextureOutOfPage/kart_select/Value1.tga", "Value2.tga", "Value3.tga",
                                              "Value4.tga", "Value5.tga"};
// Lock picture of a locked kart, with its coin price.
inline constexpr const char KARTLOCKIMAGE[] = "UITextureOutOfPage/kart_select/character_lock_%i";

// ---- Tracks ----------------------------------------------------------------

constexpr int kRaceTrackCount = 16;

// The track carousel: tracks 3 and 4 (and 11 and 12) shown swapped; the
// tutorial track is not offered.
inline constexpr int32_t TrackDisplayOrder[kRaceTrackCount] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15};

// Display names by track id. A backslash is the font's line break, so the
// tail of 8, 11, 13 and 15 goes to a second line.
inline constexpr const char* TRACK_NAMES[ETRACK_COUNT] = {
    "QuorinZog's Neighborhood",
    "Medusa Meadows",
    "Seagrass Grove",
    "Frim Bucket 500",
    "Bloom Ballroom",
    "Voskal Shoals Caves",
    "Tarnu World",
    "The Molten Corkscrew",
    "QuorinZog's Neighborhood\\\t\t\t - Backwards!",
    "Medusa Meadows - Backwards!",
    "Seagrass Grove - Backwards!",
    "Frim Bucket 500\\\t\t\t - Backwards!",
    "Bloom Ballroom - Backwards!",
    "Voskal Shoals Caves\\\t\t\t - Backwards!",
    "Tarnu World - Backwards!",
    "The Molten Corkscrew\\\t\t\t - Backwards!",
    "Tutorial Track",
};
// Pictures by forward track id (a backwards track shows its forward one's).
inline constexpr const char* TRACKIMAGE[ETRACK_FIRST_BACKWARDS] = {
    "Around the Block _1.tga",
    "UITextureOutOfPage/track_selection_zjdt/MedusaMeadows_3.tga",
    "UITextureOutOfPage/track_selection_zjdt/Seagrass Grove_04.tga",
    "UITextureOutOfPage/track_selection_zjdt/Frim Bucket_2.tga",
    "UITextureOutOfPage/track_selection_zjdt/Bloom_ballroom_05.tga",
    "UITextureOutOfPage/track_selection_zjdt/Voskal_Bottom_Caves_06.tga",
    "UITextureOutOfPage/track_selection_zjdt/Tarnu_Word_Park_07.tga",
    "UITextureOutOfPage/track_selection_zjdt/Tarnu_Word_Park_08.tga",
};
// Name voices by forward track id; a backwards track adds the reverse
// sound and VoiceReverse.
inline constexpr const char* VoiceTrackName[ETRACK_FIRST_BACKWARDS] = {
    "h_BN_QuorinzogsNeighborhood_5", "h_BN_MedusaMeadows_5",     "h_BN_SeagrassGrove_5", "h_BN_TheFrimBucket500_5",
    "h_BN_BloomBallroom_5",          "h_BN_VoskalShoalsCaves_5", "h_BN_TarnuWorld_5",    "h_BN_TheMoltenCorkscrew_5",
};
inline constexpr const char VoiceReverse[] = "h_BN_Backwards_5";
inline constexpr const char ReverseSound[] = "ui_reverse";
inline constexpr const char VoiceChooseTrack[] = "h_BN_ChooseATrack_5";

// ---- Cups ------------------------------------------------------------------

constexpr int kCupCount = 5;

// The word that texts put before "Cup", by cup index.
inline constexpr const char* CUP_NAMES[kCupCount] = {"Tambrel", "Dorvby Rocket", "Orva Lune", "Velmara",
                                                     "Voskal Shoals"};
// The unlock condition names a cup by its number 1 to 5: cupNames[n - 1].
inline constexpr const char* const* cupNames = CUP_NAMES;
// The cup's picture number, carried by its border and button picture names.
inline constexpr int32_t CUP_ORDER[kCupCount] = {1, 2, 4, 5, 3};
inline constexpr const char BUTTONNAME[] = "tournament_cup_";
inline constexpr const char* TOURNAMENT_CUP_CONTROLNAME[kCupCount] = {
    "tournament_cup_0", "tournament_cup_1", "tournament_cup_2", "tournament_cup_3", "tournament_cup_4"};
inline constexpr const char* CUP_BORDER_NAME[kCupCount] = {"bx_01", "bx_02", "bx_04", "bx_05", "bx_03"};
inline constexpr const char* VoiceCupName[kCupCount] = {"h_BN_TheTambrelCup_3", "h_BN_TheDorvbyRocketCup_3",
                                                        "h_BN_TheOrvaLuneCup_3", "h_BN_TheVelmaraCup_3",
                                                        "h_BN_TheVoskalShoalsCup_3"};
inline constexpr const char* LOCKCUPBUTTONNAME[kCupCount] = {"", "tournament_cup_020001a", "tournament_cup_040001a",
                                                             "tournament_cup_050001a", "tournament_cup_030001a"};
inline constexpr const char* UNLOCKCUPBUTTONNAME[kCupCount] = {
    "1",
    "UITextureOutOfPage/tournament_cup/tournament_cup_020001b",
    "UITextureOutOfPage/tournament_cup/tournament_cup_040001b",
    "UITextureOutOfPage/tournament_cup/tournament_cup_050001b",
    "UITextureOutOfPage/tournament_cup/tournament_cup_030001b",
};
inline constexpr const char* UNLOCKCONDITIONIMAGE[kCupCount] = {
    "",
    "UITextureOutOfPage/tournament_cup/cup_term2",
    "UITextureOutOfPage/tournament_cup/cup_term3",
    "UITextureOutOfPage/tournament_cup/cup_term4",
    "UITextureOutOfPage/tournament_cup/cup_term5",
};
inline constexpr const char* CUPNAMEIMAGE[kCupCount] = {
    "tambrel_cup",
    "UITextureOutOfPage/tournament_cup/dorvby_rocket_cup",
    "orva_lune_cup",
    "UITextureOutOfPage/tournament_cup/velmara_cup",
    "UITextureOutOfPage/tournament_cup/voskal_cup",
};
// Border pictures of cups 1 to 4, filled with the cup's CUP_ORDER number:
// locked, then unlocked.
inline constexpr const char* CUP_BRODER_IMAGE_NAME[2] = {
    "UITextureOutOfPage/tournament_cup/tournament_cup_0%i0001x",
    "UITextureOutOfPage/tournament_cup/tournament_cup_0%i0001x2",
};

// The unlock show of cups 1 to 4 (entry cup - 1), in 20.12 screen pixels:
// where the unlock animation plays, and each star's offset from the top-left
// corner of the cup's button.
struct CupShowPoint {
    Fixed x, y;
};
constexpr CupShowPoint cupShowPoint(int x, int y) { return {Fixed(x), Fixed(y)}; }
inline constexpr CupShowPoint UNLOCKANIMATIONPOS[kCupCount - 1] = {cupShowPoint(216, 184), cupShowPoint(273, 86),
                                                                   cupShowPoint(172, 57), cupShowPoint(58, 90)};
inline constexpr CupShowPoint STARSPARKPOS[kCupCount - 1][3] = {
    {cupShowPoint(26, 9), cupShowPoint(66, 39), cupShowPoint(75, 14)},
    {cupShowPoint(57, 14), cupShowPoint(54, 65), cupShowPoint(74, 19)},
    {cupShowPoint(58, 14), cupShowPoint(26, 7), cupShowPoint(54, 56)},
    {cupShowPoint(61, 26), cupShowPoint(80, 12), cupShowPoint(34, 11)},
};

}  // namespace race_choice
