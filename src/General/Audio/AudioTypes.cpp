// Name tables of the audio enumerations and their conversions.
#include "General/Audio/AudioTypes.h"

#include "General/Debug/Assert.h"

// Each table is indexed by its enum's value, so its order must match the enum. Reordering either
// one breaks both conversions.
const std::string MapUsageToName[EAU_Max] = {"EAU_Voice", "EAU_Music", "EAU_SFX"};
const std::string MapPlayModeToName[EAPM_Max] = {"EAPM_Parallel", "EAPM_Sequential"};
const std::string MapPriorityToName[EAP_Max] = {"EAP_Lowest", "EAP_Low", "EAP_Medium", "EAP_High", "EAP_Highest"};

namespace {

// Exact, case-sensitive linear search that returns the first match. The −1 for no match casts to
// each enum's Undefine value.
int indexIn(const std::string* table, int count, const std::string& text) {
    for (int i = 0; i < count; ++i)
        if (table[i] == text) return i;
    return -1;
}

}  // namespace

EAudioUsage ConvertUsageStringToEnum(const std::string& text) {
    return static_cast<EAudioUsage>(indexIn(MapUsageToName, EAU_Max, text));
}

EAudioPlayMode ConvertPlayModeStringToEnum(const std::string& text) {
    return static_cast<EAudioPlayMode>(indexIn(MapPlayModeToName, EAPM_Max, text));
}

EAudioPriority ConvertPriorityStringToEnum(const std::string& text) {
    return static_cast<EAudioPriority>(indexIn(MapPriorityToName, EAP_Max, text));
}

const std::string& ConvertUsageEnumToString(EAudioUsage InUsage) {
    // Only values 0..Max−1 pass. EAU_Undefine (−1) fails the check.
    QZK_ASSERT(InUsage >= 0 && InUsage < EAU_Max);
    return MapUsageToName[InUsage];
}

const std::string& ConvertPlayModeEnumToString(EAudioPlayMode InMode) {
    QZK_ASSERT(InMode >= 0 && InMode < EAPM_Max);
    return MapPlayModeToName[InMode];
}

const std::string& ConvertPriorityEnumToString(EAudioPriority InPriority) {
    QZK_ASSERT(InPriority >= 0 && InPriority < EAP_Max);
    return MapPriorityToName[InPriority];
}
