// The file text the XML readers hand to the parser: line ends as the
// parser's own reader makes them, zero bytes past the end for a UTF-8
// sequence cut by the end of the file, read only from a regular file within
// the reader's bound.
#include <gtest/gtest.h>

#include <tinyxml.h>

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
        // The parser ends the text at a zero byte; a lead byte just before
        // it must not carry the parser on into what follows.
        {std::string("<a/>\xf0\0<b/>\r", 10), "<a/>\xf0"},
    };
    for (const auto& c : cases) {
        qzk_test::writeFile(path, c.bytes);
        std::string text = "left over";
        Platform::FileSystem::ReadResult read;
        ASSERT_TRUE(readXmlFileText(path.c_str(), 100, text, read)) << read.why;
        ASSERT_EQ(text.size(), c.text.size() + 4);
        EXPECT_EQ(text.substr(0, c.text.size()), c.text);
        EXPECT_EQ(text.substr(c.text.size()), std::string(4, '\0'));
    }
    std::string text;
    Platform::FileSystem::ReadResult read;
    EXPECT_FALSE(readXmlFileText(dir.file("missing.xml").c_str(), 100, text, read));
    EXPECT_EQ(read.why, "No such file or directory");
    EXPECT_EQ(read.outcome, Platform::FileSystem::Outcome::Missing);
    EXPECT_FALSE(readXmlFileText(nullptr, 100, text, read));
}

// The text is read only from a regular file within the reader's bound: a
// file of the bound is read, one byte more is refused unread, and a folder
// is named (its read error once escaped the reader as an exception).
TEST(XmlFileText, OnlyARegularFileWithinTheBoundIsRead) {
    qzk_test::TempFolder dir;
    const std::string path = dir.file("t.xml");
    qzk_test::writeFile(path, "<a/>");
    std::string text;
    Platform::FileSystem::ReadResult read;
    EXPECT_TRUE(readXmlFileText(path.c_str(), 4, text, read)) << read.why;
    EXPECT_EQ(text, std::string("<a/>") + std::string(4, '\0'));
    EXPECT_FALSE(readXmlFileText(path.c_str(), 3, text, read));
    EXPECT_EQ(read.why, "it is 4 bytes, more than the 3 it can hold");
    EXPECT_EQ(read.outcome, Platform::FileSystem::Outcome::Refused);
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(readXmlFileText(dir.path().c_str(), 100, text, read));
    EXPECT_EQ(read.why, "it is a folder, not a regular file");
    TiXmlDocument doc;
    EXPECT_FALSE(loadXmlFile(doc, dir.path().c_str(), 100, read));
    EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    EXPECT_EQ(read.why, "it is a folder, not a regular file");
    EXPECT_EQ(read.outcome, Platform::FileSystem::Outcome::Refused);
}

// The readers load their XML files through this text: a good file gives
// the parser's document, a missing one the parser's own "cannot open"
// error, a broken one its parse error, and a file that ends inside a UTF-8
// sequence is refused as broken rather than read past.
TEST(XmlFileText, LoadXmlFileGivesTheParsersDocumentOrItsError) {
    qzk_test::TempFolder dir;
    const std::string path = dir.file("t.xml");
    qzk_test::writeFile(path, "<root a=\"1\">\r\n<child/></root>");
    TiXmlDocument doc;
    Platform::FileSystem::ReadResult read;
    ASSERT_TRUE(loadXmlFile(doc, path.c_str(), 100, read)) << read.why;
    ASSERT_NE(doc.RootElement(), nullptr);
    EXPECT_STREQ(doc.RootElement()->Value(), "root");
    EXPECT_STREQ(doc.RootElement()->Attribute("a"), "1");
    EXPECT_NE(doc.RootElement()->FirstChildElement("child"), nullptr);
    EXPECT_EQ(doc.Value(), path);

    EXPECT_FALSE(loadXmlFile(doc, dir.file("missing.xml").c_str(), 100, read));
    EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    EXPECT_EQ(read.why, "No such file or directory");
    EXPECT_EQ(read.outcome, Platform::FileSystem::Outcome::Missing);
    EXPECT_EQ(doc.RootElement(), nullptr);

    for (const char* broken : {"<root><child></root>", "<root a=\"\xf0", ""}) {
        qzk_test::writeFile(path, broken);
        EXPECT_FALSE(loadXmlFile(doc, path.c_str(), 100, read)) << broken;
        EXPECT_TRUE(doc.Error()) << broken;
        EXPECT_EQ(read.why, doc.ErrorDesc()) << broken;
        EXPECT_EQ(read.outcome, Platform::FileSystem::Outcome::Refused) << broken;
    }
}
