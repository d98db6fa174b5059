// The file text the XML readers hand to the parser: line ends as the
// parser's own reader makes them, zero bytes past the end for a UTF-8
// sequence cut by the end of the file.
#include <gtest/gtest.h>

#include <string>

#include "General/Base/XmlFileText.h"
#include "tests/Support/TestSupport.h"

// A file ending in a UTF-8 lead byte made the parser step past its buffer's
// terminator by the sequence's length; the text it is handed now ends in
// zero bytes beyond any such step.
TEST(XmlFileText, LineEndsBecomeNewlinesAndZerosFollowTheEnd) {
    qzk_test::TempFolder dir;
    const std::string path = dir.file("t.xml");
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"<a>\r\n<b/>\r</a>\n", "<a>\n<b/>\n</a>\n"},
        {"<a \xf0", "<a \xf0"},
        {"\r\r\n", "\n\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        qzk_test::writeFile(path, c.bytes);
        std::string text = "left over";
        ASSERT_TRUE(readXmlFileText(path.c_str(), text));
        ASSERT_EQ(text.size(), c.text.size() + 4);
        EXPECT_EQ(text.substr(0, c.text.size()), c.text);
        EXPECT_EQ(text.substr(c.text.size()), std::string(4, '\0'));
    }
    std::string text;
    EXPECT_FALSE(readXmlFileText(dir.file("missing.xml").c_str(), text));
    EXPECT_FALSE(readXmlFileText(nullptr, text));
}
