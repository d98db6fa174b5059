// Tracing and error reporting: trace() prints "file(line): message" and can
// stop the program; one replaceable handler decides whether a stop may recover.
#pragma once

typedef bool (*ErrorFunc)(const char* line);

// Prints "%s(%d): %s\n"; with assertFlag set stops the program unless
// recoverFlag is set and the registered handler answers true.
void trace(const char* file, unsigned line, bool assertFlag, bool recoverFlag, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void registerErrorFunc(ErrorFunc func);
bool isDebuggerPresent();
[[noreturn]] void breakPoint();

// The usual plain report from the calling position.
#define TRACE(...) trace(__FILE__, __LINE__, false, false, __VA_ARGS__)
// A report that stops the program.
#define TRACE_FATAL(...) trace(__FILE__, __LINE__, true, false, __VA_ARGS__)
