// Tests of loading XML documents from waf entries: line-end normalisation,
// empty entries, embedded zero bytes and errors.
#include <gtest/gtest.h>

#include <string>
#include <tinyxml.h>

#include "General/External/waf/WafXml.h"
#include "WafTestSupport.h"

namespace {

// SetUp packs folder x into xml.waf and opens it as arc at offset 0; TearDown closes it before the
// base fixture removes the folder.
class WafXmlTest : public waftest::WafTest {
protected:
    void SetUp() override {
        WafTest::SetUp();
        // The note attribute spans a line break and a blank line follows, so the second item
        // starts on row 6 only if every kind of line end counts as one row.
        const std::string lines[] = {"<?xml version=\"1.0\" ?>", "<root>", "  <item name=\"a\" note=\"first", "second\"/>", "", "  <item name=\"b\">text</item>",
                                     "</root>"};
        std::string lf, crlf, cr, mixed;
        const char* const endings[] = {"\r\n", "\r", "\n"};
        int k = 0;
        for (const std::string& l : lines) {
            lf += l + "\n";
            crlf += l + "\r\n";
            cr += l + "\r";
            // k % 3 cycles through CRLF, CR and LF, so one document mixes all three.
            mixed += l + endings[k++ % 3];
        }
        put("x/lf.xml", lf);
        put("x/crlf.xml", crlf);
        put("x/cr.xml", cr);
        put("x/mixed.xml", mixed);
        put("x/empty.xml", "");
        // The length 8 is given explicitly so the zero byte at index 4 and the text after it are
        // stored.
        put("x/zero.xml", std::string("<a/>\0<b>", 8));
        put("x/broken.xml", "<a><b></a>");
        put("x/other.xml", "<other/>");
        ASSERT_EQ(waf({"pack", path("xml.waf"), path("x")}), 0);
        arc = waf_archive_open(path("xml.waf").c_str(), 0);
        ASSERT_NE(arc, nullptr);
    }
    void TearDown() override {
        waf_archive_close(arc);
        WafTest::TearDown();
    }
    // The entry handle goes straight to waf_load_xml, so a name that does not open is handled
    // there. It is closed after parsing.
    bool load(TiXmlDocument& doc, const char* name) {
        waf_file* f = waf_open(arc, name);
        bool ok = waf_load_xml(doc, f);
        waf_close(f);
        return ok;
    }
    // The document printed, with each element's row, for comparison.
    static std::string describe(const TiXmlDocument& doc) {
        // Printed text alone would hide row shifts, so the row and column of each child of the
        // root are appended.
        TiXmlPrinter printer;
        doc.Accept(&printer);
        std::string rows;
        const TiXmlElement* root = doc.RootElement();
        for (const TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
            rows += std::to_string(e->Row()) + ":" + std::to_string(e->Column()) + " ";
        return printer.Str() + rows;
    }

    waf_archive* arc = nullptr;
};

TEST_F(WafXmlTest, LineEndsOfEveryKindGiveTheSameDocument) {
    TiXmlDocument lf, crlf, cr, mixed;
    ASSERT_TRUE(load(lf, "lf.xml")) << lf.ErrorDesc();
    ASSERT_TRUE(load(crlf, "crlf.xml")) << crlf.ErrorDesc();
    ASSERT_TRUE(load(cr, "cr.xml")) << cr.ErrorDesc();
    ASSERT_TRUE(load(mixed, "mixed.xml")) << mixed.ErrorDesc();
    EXPECT_EQ(describe(lf), describe(crlf));
    EXPECT_EQ(describe(lf), describe(cr));
    EXPECT_EQ(describe(lf), describe(mixed));
    // A line break inside an attribute value keeps its byte, so only a
    // normalised text gives the same value.
    for (const TiXmlDocument* d : {&lf, &crlf, &cr, &mixed})
        EXPECT_STREQ(d->RootElement()->FirstChildElement()->Attribute("note"), "first\nsecond");
    // Row 6 counts the CRLF and CR lines as single rows.
    const TiXmlElement* second = lf.RootElement()->FirstChildElement()->NextSiblingElement();
    EXPECT_EQ(second->Row(), 6);
    EXPECT_STREQ(second->GetText(), "text");
}

TEST_F(WafXmlTest, EmptyEntryFailsWithDocumentEmpty) {
    TiXmlDocument doc;
    EXPECT_FALSE(load(doc, "empty.xml"));
    EXPECT_TRUE(doc.Error());
    EXPECT_STREQ(doc.ErrorDesc(), "Error document empty.");
    EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY);
}

TEST_F(WafXmlTest, TextAfterAZeroByteIsNotParsed) {
    TiXmlDocument doc;
    ASSERT_TRUE(load(doc, "zero.xml")) << doc.ErrorDesc();
    EXPECT_STREQ(doc.RootElement()->Value(), "a");
    EXPECT_EQ(doc.RootElement()->NextSiblingElement(), nullptr);
}

// A null entry sets the opening error but keeps the document loaded before.
TEST_F(WafXmlTest, NullEntryKeepsTheDocumentAndReportsOpenFailure) {
    TiXmlDocument doc;
    ASSERT_TRUE(load(doc, "other.xml"));
    EXPECT_FALSE(waf_load_xml(doc, nullptr));
    EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    EXPECT_STREQ(doc.ErrorDesc(), "Failed to open file");
    ASSERT_NE(doc.RootElement(), nullptr);
    EXPECT_STREQ(doc.RootElement()->Value(), "other");
}

TEST_F(WafXmlTest, LoadReplacesThePreviousDocumentAndReportsParseErrors) {
    TiXmlDocument doc;
    ASSERT_TRUE(load(doc, "other.xml"));
    ASSERT_TRUE(load(doc, "lf.xml"));
    EXPECT_STREQ(doc.RootElement()->Value(), "root");
    EXPECT_EQ(doc.RootElement()->NextSiblingElement(), nullptr);
    // A parse error sets Error(), and the next successful load clears it.
    EXPECT_FALSE(load(doc, "broken.xml"));
    EXPECT_TRUE(doc.Error());
    ASSERT_TRUE(load(doc, "other.xml"));
    EXPECT_FALSE(doc.Error());
}

TEST_F(WafXmlTest, DamagedEntryFailsTheLoad) {
    put("big.xml", "<a>" + std::string(100000, 'x') + "</a>");
    // The entry is large enough to have compressed data to damage. Its decompression failure is
    // reported as an opening error, not a parse error.
    ASSERT_EQ(waf({"pack", path("bad.waf"), "--entry", "big.xml=" + path("big.xml"), "--corrupt-zlib"}), 0);
    waf_archive* bad = waf_archive_open(path("bad.waf").c_str(), 0);
    ASSERT_NE(bad, nullptr);
    waf_file* f = waf_open(bad, "big.xml");
    TiXmlDocument doc;
    EXPECT_FALSE(waf_load_xml(doc, f));
    EXPECT_EQ(doc.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    waf_close(f);
    waf_archive_close(bad);

    // A directory size beyond the stored bytes: the read comes up short.
    put("small.xml", "<a/>");
    // --size 40 records a size larger than the four stored bytes.
    ASSERT_EQ(waf({"pack", path("short.waf"), "--entry", "small.xml=" + path("small.xml"), "--size", "40"}), 0);
    waf_archive* shortArc = waf_archive_open(path("short.waf").c_str(), 0);
    ASSERT_NE(shortArc, nullptr);
    waf_file* s = waf_open(shortArc, "small.xml");
    TiXmlDocument shortDoc;
    EXPECT_FALSE(waf_load_xml(shortDoc, s));
    EXPECT_EQ(shortDoc.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    // A short read leaves the document with no root element.
    EXPECT_EQ(shortDoc.RootElement(), nullptr);
    waf_close(s);
    waf_archive_close(shortArc);
}

}  // namespace
