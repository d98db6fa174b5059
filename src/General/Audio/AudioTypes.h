// The audio subsystem's enumerations, their name tables as written in the
// sound project file, and the conversions between names and values.
#pragma once
#include <cstdint>
#include <string>

typedef uint32_t SoundCueID;  // 0 = not started

enum EAudioUsage { EAU_Undefine = -1, EAU_Voice = 0, EAU_Music = 1, EAU_SFX = 2, EAU_Max = 3 };
enum EAudioPlayMode { EAPM_Undefine = -1, EAPM_Parallel = 0, EAPM_Sequential = 1, EAPM_Max = 2 };
enum EAudioPriority {
    EAP_Undefine = -1,
    EAP_Lowest = 0,
    EAP_Low = 1,
    EAP_Medium = 2,
    EAP_High = 3,
    EAP_Highest = 4,
    EAP_Max = 5
};
enum EAudioType { EAT_Undefine = 0, EAT_Ogg = 1, EAT_Wave = 2 };

extern const std::string MapUsageToName[EAU_Max];
extern const std::string MapPlayModeToName[EAPM_Max];
extern const std::string MapPriorityToName[EAP_Max];

// The index of the first equal table entry; -1 for a text of no entry (the
// loader then keeps the attribute's default).
EAudioUsage ConvertUsageStringToEnum(const std::string& text);
EAudioPlayMode ConvertPlayModeStringToEnum(const std::string& text);
EAudioPriority ConvertPriorityStringToEnum(const std::string& text);

// The table entry; a value outside the table fails its invariant check.
const std::string& ConvertUsageEnumToString(EAudioUsage value);
const std::string& ConvertPlayModeEnumToString(EAudioPlayMode value);
const std::string& ConvertPriorityEnumToString(EAudioPriority value);
