// The badges' voice cue names, made from the badge titles and conditions.
#include "ZogKart/GameProcess/MainMenuState/Badges/BadgeVoiceData.h"

#include <cctype>

#include "ZogKart/GameObjects/Badges/BadgeInfoTable.h"

namespace BadgeVoiceData {

namespace {

// The letters and digits of text, each word starting with a capital, at most
// limit characters.
std::string cueWords(const std::string& text, size_t limit) {
    std::string out;
    bool wordStart = true;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            wordStart = true;
            continue;
        }
        if (out.size() >= limit) break;
        out += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return out;
}

}  // namespace

std::string titleVoice(int badge) {
    return "h_BN_" + cueWords(badgeInfoRow(static_cast<BadgeID>(badge)).title, 40) + "_1";
}

std::string conditionVoice(int badge) {
    if (badge == BADGE_CA_IN_A_ROW10) return "h_BN_Get10CsInARwTErnThsBdg_3";
    if (badge == BADGE_COINS1000) return "h_BN_Earn1000CnsTRcvThsBdg_3";
    return "h_BN_" + cueWords(badgeInfoRow(static_cast<BadgeID>(badge)).condition, 26) + "_3";
}

}  // namespace BadgeVoiceData
