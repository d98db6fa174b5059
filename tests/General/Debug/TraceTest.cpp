// trace: the exact report line, truncation, verbatim output and the stop rules.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "General/Debug/Trace.h"
#include "tests/Support/TestSupport.h"

namespace {
// Tests trace, which prints "file(line): message" plus a newline to standard output. The message
// is formatted once and cut to 255 characters. The third argument marks an assertion and the
// fourth marks it recoverable. Only a recoverable assertion asks the handler set with
// registerErrorFunc; the last registration wins, and nullptr removes it. The program stops when
// there is no handler, when the handler refuses, or when the assertion is not recoverable. The
// counters here record each handler call, and each test that registers a handler resets it to
// nullptr at the end.
int sHandlerCalls = 0;
std::string sHandlerLine;
// Counts the call, keeps the report line it was given and returns true, which lets a recoverable
// assertion return to its caller.
bool acceptAll(const char* line) {
    ++sHandlerCalls;
    sHandlerLine = line;
    return true;
}
// Counts the call and returns false, so any assertion that asks this handler stops.
bool refuseAll(const char*) { ++sHandlerCalls; return false; }
using qzk_test::captureStdout;
}  // namespace

TEST(Trace, PrintsPositionAndMessage) {
    std::string out = captureStdout([] { trace("a.cpp", 7, false, false, "x=%d", 3); });
    EXPECT_EQ(out, "a.cpp(7): x=3\n");
}

TEST(Trace, MessageIsCutTo255Characters) {
    // 400 characters go in; the expected line keeps the first 255 of them.
    std::string out = captureStdout([] { trace("f", 1, false, false, "%s", std::string(400, 'q').c_str()); });
    EXPECT_EQ(out, "f(1): " + std::string(255, 'q') + "\n");
}

TEST(Trace, PercentAfterFormattingIsPrintedVerbatim) {
    // The already formatted text "100%d %s" is written as it is; a second formatting pass would
    // have consumed the specifiers.
    std::string out = captureStdout([] { trace("f", 2, false, false, "%s", "100%d %s"); });
    EXPECT_EQ(out, "f(2): 100%d %s\n");
}

TEST(Trace, MacroReportsRelativeSourcePath) {
    std::string out = captureStdout([] { TRACE("hello"); });
    // rfind with position 0 only matches at the start, so the line must begin with the path
    // relative to the project root.
    EXPECT_EQ(out.rfind("tests/General/Debug/TraceTest.cpp(", 0), 0u) << out;
}

TEST(Trace, RecoverableAssertionAcceptedByHandlerReturns) {
    registerErrorFunc(acceptAll);
    sHandlerCalls = 0;
    // "%%" in the format becomes a single "%" in the report.
    std::string out = captureStdout([] { trace("f.cpp", 3, true, true, "recover %d%%", 5); });
    EXPECT_EQ(sHandlerCalls, 1);
    // The handler gets the whole report line, after it was printed.
    EXPECT_EQ(sHandlerLine, "f.cpp(3): recover 5%\n");
    EXPECT_EQ(out, sHandlerLine);
    // Removing the handler stops it from reaching later tests, which expect no handler unless they
    // register one.
    registerErrorFunc(nullptr);
}

TEST(Trace, LastRegisteredHandlerIsTheOneAsked) {
    // The second registration replaces the first, so refuseAll is never called and the accepting
    // handler sees the line.
    registerErrorFunc(refuseAll);
    registerErrorFunc(acceptAll);
    sHandlerCalls = 0;
    captureStdout([] { trace("f", 8, true, true, "again"); });
    EXPECT_EQ(sHandlerCalls, 1);
    EXPECT_EQ(sHandlerLine, "f(8): again\n");
    registerErrorFunc(nullptr);
}

TEST(Trace, PlainReportNeverConsultsHandler) {
    registerErrorFunc(refuseAll);
    sHandlerCalls = 0;
    // An assertion flag of false makes this a plain report, so even a refusing handler is not
    // asked.
    captureStdout([] { trace("f", 4, false, true, "plain"); });
    EXPECT_EQ(sHandlerCalls, 0);
    registerErrorFunc(nullptr);
}

using TraceDeathTest = testing::Test;

// The report goes to standard output; a death test sees the error stream, so
// the dying statement sends standard output there first.
void outputToErrorStream() {
    // The flush sends any buffered output to the old standard output first. After dup2, descriptor
    // 1 refers to the error stream, which the death test matches.
    std::fflush(stdout);
    dup2(2, 1);
}

TEST_F(TraceDeathTest, AssertionWithoutHandlerStops) {
    // The expected text is a regular expression, so the parentheses around the line number are
    // escaped.
    EXPECT_DEATH({
        registerErrorFunc(nullptr);
        outputToErrorStream();
        trace("f", 5, true, true, "stop");
    }, "f\\(5\\): stop");
}

TEST_F(TraceDeathTest, StopComesAfterTheReportLine) {
    EXPECT_DEATH({
        registerErrorFunc(nullptr);
        outputToErrorStream();
        trace("g.cpp", 9, true, false, "fatal %s", "x");
    }, "g.cpp\\(9\\): fatal x");
}

TEST_F(TraceDeathTest, AssertionWithoutRecoveryStopsEvenWithHandler) {
    // The handler would accept, but the fourth argument is false, so it is not enough to prevent
    // the stop.
    EXPECT_DEATH({
        registerErrorFunc(acceptAll);
        outputToErrorStream();
        trace("f", 6, true, false, "stop");
    }, "f\\(6\\): stop");
}

TEST_F(TraceDeathTest, HandlerThatRefusesStops) {
    EXPECT_DEATH({
        registerErrorFunc(refuseAll);
        outputToErrorStream();
        trace("f", 7, true, true, "stop");
    }, "f\\(7\\): stop");
}

TEST_F(TraceDeathTest, BreakPointAborts) {
    // breakPoint must end the process with SIGABRT. The line written to the error stream
    // beforehand is what the exit check matches.
    EXPECT_EXIT({
        std::fputs("at the break point\n", stderr);
        breakPoint();
    }, testing::KilledBySignal(SIGABRT), "at the break point");
}
