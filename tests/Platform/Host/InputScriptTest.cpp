// The host's input script: accepted lines, ordering, the line number of
// the first bad line, and files that are no script (a folder, binary bytes).
#include <gtest/gtest.h>

#include "Platform/Host/InputScript.h"
#include "tests/Support/TestSupport.h"

namespace {

// True when every byte of text is printable ASCII.
bool printable(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7f) return false;
    return true;
}

}  // namespace

TEST(InputScriptTest, ParsesEventsAndOrdersThemByFrame) {
    std::vector<ScriptEvent> ev;
    std::string error;
    ASSERT_TRUE(parseInputScript("# start\n"
                                 "10 button 0x110\n"
                                 "\n"
                                 "  3 touch 1 320 240   # corner\n"
                                 "10 touch 0 -5 7\n"
                                 "20 suspend\n"
                                 "25 resume\n"
                                 "3 button 0xffffffff\n",
                                 ev, error))
        << error;
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].frame, 3);
    EXPECT_EQ(ev[0].kind, ScriptEvent::Touch);
    EXPECT_EQ(ev[0].state, 1);
    EXPECT_EQ(ev[0].x, 320);
    EXPECT_EQ(ev[0].y, 240);
    EXPECT_EQ(ev[1].kind, ScriptEvent::Button);  // same frame: file order
    EXPECT_EQ(ev[1].mask, 0xffffffffu);
    EXPECT_EQ(ev[2].mask, 0x110u);
    EXPECT_EQ(ev[3].kind, ScriptEvent::Touch);
    EXPECT_EQ(ev[3].x, -5);
    EXPECT_EQ(ev[4].kind, ScriptEvent::Suspend);
    EXPECT_EQ(ev[5].kind, ScriptEvent::Resume);
}

TEST(InputScriptTest, BadLinesAreRefusedWithTheirLineNumber) {
    const struct { const char* text; const char* where; } cases[] = {
        {"1 button\n", "line 1:"},
        {"1 button 0x100000000\n", "line 1:"},
        {"1 button -1\n", "line 1:"},
        {"# ok\n2 touch 1 2\n", "line 2:"},
        {"1 touch 70000 1 2\n", "line 1:"},
        {"1 touch 1 40000 2\n", "line 1:"},
        {"x button 1\n", "line 1:"},
        {"-1 button 1\n", "line 1:"},
        {"1 jump\n", "line 1:"},
        {"1\n", "line 1:"},
        {"1 suspend now\n", "line 1:"},
        {"1 button 12abc\n", "line 1:"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptEvent> ev;
        std::string error;
        EXPECT_FALSE(parseInputScript(c.text, ev, error)) << c.text;
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
        EXPECT_TRUE(ev.empty());
    }
}

TEST(InputScriptTest, MissingFileIsReported) {
    std::vector<ScriptEvent> ev;
    std::string error;
    EXPECT_FALSE(loadInputScript("/nonexistent/script.txt", ev, error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

// A recorded play is written as script lines that read back as the same
// events, extremes of every field included.
TEST(InputScriptTest, WrittenEventsReadBackTheSame) {
    std::vector<ScriptEvent> events(6);
    events[0] = {0, ScriptEvent::Button, 0xffffffffu, 0, 0, 0};
    events[1] = {0, ScriptEvent::Touch, 0, 0xffff, -32768, 32767};
    events[2] = {7, ScriptEvent::Suspend, 0, 0, 0, 0};
    events[3] = {9, ScriptEvent::Resume, 0, 0, 0, 0};
    events[4] = {9, ScriptEvent::Button, 0, 0, 0, 0};
    events[5] = {100000000, ScriptEvent::Touch, 0, 1, 319, 0};
    const std::string text = formatInputScript(events);
    EXPECT_EQ(text,
              "0 button 0xffffffff\n0 touch 65535 -32768 32767\n7 suspend\n9 resume\n9 button 0x0\n"
              "100000000 touch 1 319 0\n");
    std::vector<ScriptEvent> back;
    std::string error;
    ASSERT_TRUE(parseInputScript(text, back, error)) << error;
    ASSERT_EQ(back.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(back[i].frame, events[i].frame) << i;
        EXPECT_EQ(back[i].kind, events[i].kind) << i;
        EXPECT_EQ(back[i].mask, events[i].mask) << i;
        EXPECT_EQ(back[i].state, events[i].state) << i;
        EXPECT_EQ(back[i].x, events[i].x) << i;
        EXPECT_EQ(back[i].y, events[i].y) << i;
    }
}

class InputScriptFileTest : public qzk_test::TempFolderTest {};

// A folder opens as an empty stream; it must not pass for a script without events.
TEST_F(InputScriptFileTest, AFolderIsRefused) {
    std::vector<ScriptEvent> ev;
    std::string error;
    EXPECT_FALSE(loadInputScript(dir.string(), ev, error));
    EXPECT_EQ(error, dir.string() + " is a folder, not an input script");
}

// A binary file is named with the first byte that no text holds, never with
// its raw bytes; the same for odd bytes in a word of an otherwise text file.
TEST_F(InputScriptFileTest, BinaryBytesAreRefusedReadably) {
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {std::string("\x7f"
                     "ELF\x02\x01\x01\0\0",
                     9),
         " is not a text file (byte 0x7f at offset 0)"},
        {std::string("10 button 1\n\x89PNG\r\n\x1a\n", 20), " is not a text file (byte 0x1a at offset 18)"},
        {std::string("1 button 1\n2 b\0tton 1\n", 22), " is not a text file (byte 0x00 at offset 14)"},
        {"\xff\xfe 1 button 1\n", ": line 1: bad frame number '\\xff\\xfe'"},
        {"5 b\xc3\xa4ton 1\n", ": line 1: unknown event 'b\\xc3\\xa4ton' (button, touch, suspend, resume)"},
    };
    for (const auto& c : cases) {
        put("script.bin", c.bytes);
        std::vector<ScriptEvent> ev{ScriptEvent{}};
        std::string error;
        EXPECT_FALSE(loadInputScript(path("script.bin"), ev, error)) << c.message;
        EXPECT_EQ(error, path("script.bin") + c.message);
        EXPECT_TRUE(printable(error)) << error;
        EXPECT_TRUE(ev.empty());
    }
}

// Tabs, carriage returns and UTF-8 in comments are text.
TEST_F(InputScriptFileTest, TextWithTabsCarriageReturnsAndUtf8CommentsIsRead) {
    put("script.txt", "# d\xc3\xa9part\r\n5\tbutton\t0x10\r\n");
    std::vector<ScriptEvent> ev;
    std::string error;
    ASSERT_TRUE(loadInputScript(path("script.txt"), ev, error)) << error;
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].frame, 5);
    EXPECT_EQ(ev[0].mask, 0x10u);
}
