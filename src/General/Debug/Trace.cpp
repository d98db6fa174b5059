// Tracing and error reporting: the report line, the stop and the handler slot.
#include "General/Debug/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// While no handler is registered, every trace with assertFlag set stops the program.
ErrorFunc sErrorFunc = nullptr;
char TextureBuffer1[256];  // position
char TextureBuffer2[256];  // message
// Holds 255 position characters, a blank, 255 message characters and the line break, plus the
// terminator: 514 bytes.
char TextureBuffer3[256 + 256 + 2];  // whole line: position, blank, message, line break

[[noreturn]] void stopProgram() {
    std::fflush(stdout);
    std::abort();
}
}  // namespace

void trace(const char* file, unsigned line, bool assertFlag, bool recoverFlag, const char* format, ...) {
    // The buffers are shared by every call, so each trace overwrites the previous line.
    std::memset(TextureBuffer1, 0, sizeof TextureBuffer1);
    std::memset(TextureBuffer2, 0, sizeof TextureBuffer2);
    std::memset(TextureBuffer3, 0, sizeof TextureBuffer3);
    // snprintf cuts a position longer than 255 characters instead of overflowing.
    std::snprintf(TextureBuffer1, sizeof TextureBuffer1, "%s(%d):", file, static_cast<int>(line));
    va_list args;
    va_start(args, format);
    std::vsnprintf(TextureBuffer2, sizeof TextureBuffer2, format, args);
    va_end(args);
    std::snprintf(TextureBuffer3, sizeof TextureBuffer3, "%s %s\n", TextureBuffer1, TextureBuffer2);
    std::fputs(TextureBuffer3, stdout);
    std::fflush(stdout);
    if (!assertFlag) return;
    // The handler gets the whole printed line, line break included. TRACE_FATAL passes recoverFlag
    // false, so it never asks the handler.
    if (recoverFlag && sErrorFunc != nullptr && sErrorFunc(TextureBuffer3)) return;
    stopProgram();
}

void registerErrorFunc(ErrorFunc func) { sErrorFunc = func; }

bool isDebuggerPresent() { return false; }

// Flushes stdout and aborts.
void breakPoint() { stopProgram(); }
