// ErrorInfo: the racing engine's last-error record (type 0 = no error).
#pragma once
#include <cstdint>

class ErrorInfo {
public:
    // ET_None is the only named type; the location-id lookups below return 0 for any type, and the
    // statics are public, so code may write them directly.
    enum ErrorType : int32_t { ET_None = 0 };

    static void sReset();
    static void sSetLastError(ErrorType type, uint32_t param);
    static ErrorType sGetLastErrorType() { return sLastErrorType; }
    static uint32_t sGetLastErrorParam() { return sLastErrorParam; }
    static int32_t sGetErrorLocId(ErrorType) { return 0; }
    static int32_t sGetLastErrorLocId() { return 0; }

    static ErrorType sLastErrorType;
    static uint32_t sLastErrorParam;
};
