// ErrorInfo: the stored last error.
#include "RacingEngine/GamePlay/ErrorInfo.h"

ErrorInfo::ErrorType ErrorInfo::sLastErrorType = ErrorInfo::ET_None;
uint32_t ErrorInfo::sLastErrorParam = 0;

// Puts both statics back to their initial state of no error and parameter 0.
void ErrorInfo::sReset() {
    sLastErrorType = ET_None;
    sLastErrorParam = 0;
}

void ErrorInfo::sSetLastError(ErrorType type, uint32_t param) {
    sLastErrorType = type;
    sLastErrorParam = param;
}
