// The spoken names of the badges: per badge a title voice, spoken for an
// earned badge, and a condition voice, spoken for one still to earn; and
// the badge list's two page-wide voices.
#pragma once
#include <string>

namespace BadgeVoiceData {

inline constexpr const char* FirstEnterVoice = "h_BN_EarnBdgsByPlyngGmsThnAskA_5";
inline constexpr const char* HintVoice = "h_BN_EarnBdgsByPlyngGmsThnAskA_5";

// "h_BN_" and the badge title's words, then "_1" (badge ids 0 to 36).
std::string titleVoice(int badge);
// "h_BN_", a short form of the badge's condition and "_3".
std::string conditionVoice(int badge);

}  // namespace BadgeVoiceData
