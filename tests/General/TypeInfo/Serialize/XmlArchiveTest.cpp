// Tests of the XML archive: the document's records and fields, round trips
// of object graphs and refusals of bad documents.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "General/TypeInfo/Serialize/XmlArchive.h"
#include "SerialClasses.h"
#include "tests/Support/TestSupport.h"

namespace {

// A record with a two-byte field.
class SerialPair : public TypeInfoSupport<SerialPair, BaseObject, Tag_Concrete_Class> {
public:
    // The two bytes are stored as one field named "pair".
    void Serialize(Archive& ar) override { serialField(ar, pair, "pair"); }
    uint8_t pair[2] = {0, 0};
};

class XmlArchiveTest : public qzk_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Keeps the node and shape records in use before tests read their ids, and touches
        // SerialPair's the same way.
        touchSerialClasses();
        (void)&SerialPair::mTypeInfo;
    }
    void TearDown() override {
        // Frees the SerialNodes; SerialPair objects are not tracked, so tests free the loaded ones
        // themselves.
        SerialNode::deleteAll();
        TempFolderTest::TearDown();
    }
    static std::string attr(const TiXmlElement* e, const char* name) {
        const char* v = e->Attribute(name);
        return v != nullptr ? v : "<none>";
    }
};

TEST_F(XmlArchiveTest, RecordsAndFieldsAsElements) {
    SerialPair p;
    p.pair[0] = 0x0A;
    p.pair[1] = 0xFF;
    // The document is checked in memory through GetDocument; the last test shows the file is
    // written at destruction.
    XmlArchive ar(path("pair.xml").c_str(), true);
    ar.StoreObject(&p, "first");
    ar.StoreObject(&p, "second");
    ar.StoreObject(nullptr, "none");
    ar.StoreObject(&p, nullptr);  // no element without a name
    // A nameless field store adds no element either, as the check on none's sibling below shows.
    ar.Store(p.pair, 2, nullptr);
    const TiXmlElement* root = ar.GetDocument().RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "Archive");
    const TiXmlElement* first = root->FirstChildElement();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Value(), "first");
    // A new object's element holds the version, the new-object handle -1 and its type id.
    EXPECT_EQ(attr(first, "Version"), "1.0");
    EXPECT_EQ(attr(first, "ArchiveHandle"), "-1");
    EXPECT_EQ(attr(first, "TypeID"), std::to_string(SerialPair::mTypeInfo.getTypeID()));
    const TiXmlElement* field = first->FirstChildElement("pair");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(attr(field, "Type"), "struct");
    ASSERT_NE(field->GetText(), nullptr);
    // Each byte is written as a space and two uppercase hex digits.
    EXPECT_STREQ(field->GetText(), " 0A FF");
    const TiXmlElement* second = first->NextSiblingElement();
    ASSERT_NE(second, nullptr);
    // The repeat is a reference to handle 0 and carries neither type id nor fields.
    EXPECT_EQ(attr(second, "ArchiveHandle"), "0");
    EXPECT_EQ(attr(second, "TypeID"), "<none>");
    EXPECT_EQ(second->FirstChildElement(), nullptr);
    const TiXmlElement* none = second->NextSiblingElement();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(attr(none, "ArchiveHandle"), "-1");
    // A null is written as a new-record mark with type id 0.
    EXPECT_EQ(attr(none, "TypeID"), "0");
    EXPECT_EQ(none->NextSiblingElement(), nullptr);
    // Only p counts; the null and the repeats add nothing.
    EXPECT_EQ(ar.GetStoredCount(), 1);
}

TEST_F(XmlArchiveTest, GraphsRoundTripWithLongFields) {
    SerialNode* a = new SerialNode;
    SerialNode* b = new SerialNode;
    a->value = -123456;
    // The largest int32 and a negative value test both ends and the sign in the text form.
    b->value = 0x7FFFFFFF;
    for (int i = 0; i < 50; ++i) {
        a->bytes[i] = static_cast<uint8_t>(255 - i);
        b->bytes[i] = static_cast<uint8_t>(i * 5);
    }
    a->left = b;
    a->right = b;
    // b and a refer to each other and a holds b twice, so every link after a->left must load as a
    // handle.
    b->left = a;
    SerialPair p;
    p.pair[0] = 0x0A;
    p.pair[1] = 0xFF;
    {
        XmlArchive ar(path("graph.xml").c_str(), true);
        ar.StoreObject(a, "a");
        ar.StoreObject(nullptr, "gap");
        ar.StoreObject(&p, "p");
        // b was already stored inside a, so this record is only a handle to it.
        ar.StoreObject(b, "b");
    }
    // Copies keep the values to compare once deleteAll frees the originals; their links are not
    // used.
    SerialNode expectA = *a, expectB = *b;
    SerialNode::deleteAll();

    XmlArchive ar(path("graph.xml").c_str(), false);
    ar.Read();
    ASSERT_EQ(ar.GetLastError(), ARCHIVE_OK);
    auto* a2 = dynamic_cast<SerialNode*>(ar.LoadObject("a"));
    EXPECT_EQ(ar.LoadObject("gap"), nullptr);
    auto* p2 = dynamic_cast<SerialPair*>(ar.LoadObject("p"));
    auto* b2 = dynamic_cast<SerialNode*>(ar.LoadObject("b"));
    ASSERT_EQ(ar.GetLastError(), ARCHIVE_OK);
    ASSERT_NE(a2, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(a2->left, b2);
    EXPECT_EQ(a2->right, b2);
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->left, a2);
    // b's right link was never set.
    EXPECT_EQ(b2->right, nullptr);
    EXPECT_EQ(a2->value, expectA.value);
    EXPECT_EQ(b2->value, expectB.value);
    EXPECT_EQ(std::memcmp(a2->bytes, expectA.bytes, 50), 0);
    EXPECT_EQ(std::memcmp(b2->bytes, expectB.bytes, 50), 0);
    EXPECT_EQ(p2->pair[0], 0x0A);
    EXPECT_EQ(p2->pair[1], 0xFF);
    // SerialPair is not in the live set, so the test frees it.
    delete p2;
}

TEST_F(XmlArchiveTest, FieldsThatDoNotDecodeAreLeftAsTheyWere) {
    struct Case {
        const char* field;
        // An expected {1, 2} marks a field left alone; as the class starts pair at zero, those
        // cases check for zeros.
        uint8_t expected[2];
    } cases[] = {
        {R"(<pair Type="struct"> 0a ff</pair>)", {0x0A, 0xFF}},
        {R"(<pair Type="struct">0AFF</pair>)", {0x0A, 0xFF}},
        {R"(<pair Type="struct"> 0A</pair>)", {1, 2}},
        {R"(<pair Type="struct"> 0A ZZ</pair>)", {1, 2}},
        {R"(<pair Type="struct"></pair>)", {1, 2}},
        {R"(<pair Type="bytes"> 0A FF</pair>)", {1, 2}},
        {R"(<other Type="struct"> 0A FF</other>)", {1, 2}},
    };
    const int32_t id = SerialPair::mTypeInfo.getTypeID();
    for (const Case& c : cases) {
        // Each case is one SerialPair record, handle -1, holding only the given field element.
        std::string doc = "<Archive><p Version=\"1.0\" ArchiveHandle=\"-1\" TypeID=\"" + std::to_string(id) + "\">" +
                          c.field + "</p></Archive>";
        ASSERT_TRUE(qzk_test::writeFile(path("field.xml"), doc));
        XmlArchive ar(path("field.xml").c_str(), false);
        ar.Read();
        BaseObject* obj = ar.LoadObject("p");
        auto* p = dynamic_cast<SerialPair*>(obj);
        ASSERT_NE(p, nullptr) << c.field;
        // Lowercase and spaceless hex both decode; too few bytes, a bad digit, empty text, another
        // Type or another element name leave the field untouched.
        if (c.expected[0] == 1) {
            // Left as the class made it.
            EXPECT_EQ(p->pair[0], 0) << c.field;
            EXPECT_EQ(p->pair[1], 0) << c.field;
        } else {
            EXPECT_EQ(p->pair[0], c.expected[0]) << c.field;
            EXPECT_EQ(p->pair[1], c.expected[1]) << c.field;
        }
        // A field that fails to decode still leaves no error.
        EXPECT_EQ(ar.GetLastError(), ARCHIVE_OK) << c.field;
        // The loaded object is not a SerialNode, so the test frees it.
        delete obj;
    }
}

TEST_F(XmlArchiveTest, BadDocumentsAndRecordsGiveNullAndAnError) {
    const std::string node = std::to_string(SerialNode::mTypeInfo.getTypeID());
    const std::string shape = std::to_string(SerialShape::mTypeInfo.getTypeID());
    struct Case {
        const char* name;
        std::string doc;
        int error;
    } unreadable[] = {
        {"not well formed", "<Archive><a ArchiveHandle=\"-1\"</Archive>", ARCHIVE_ERROR_BAD_DOCUMENT},
        {"empty", "", ARCHIVE_ERROR_BAD_DOCUMENT},
        {"no element", "<?xml version=\"1.0\"?>", ARCHIVE_ERROR_BAD_DOCUMENT},
    };
    for (const Case& c : unreadable) {
        ASSERT_TRUE(qzk_test::writeFile(path("bad.xml"), c.doc));
        XmlArchive ar(path("bad.xml").c_str(), false);
        ar.Read();
        // These fail already at Read; LoadObject afterwards gives null.
        EXPECT_EQ(ar.GetLastError(), c.error) << c.name;
        EXPECT_EQ(ar.LoadObject("a"), nullptr) << c.name;
    }
    // These are left to LoadObject: an empty root counts as running out of data, handle 4 names no
    // record, and a missing TypeID counts as an unknown type.
    Case cases[] = {
        {"no records", "<Archive/>", ARCHIVE_ERROR_TRUNCATED},
        {"handle out of range", "<Archive><a ArchiveHandle=\"4\"/></Archive>", ARCHIVE_ERROR_BAD_HANDLE},
        {"handle not a number", "<Archive><a ArchiveHandle=\"x\"/></Archive>", ARCHIVE_ERROR_BAD_HANDLE},
        {"no type id", "<Archive><a ArchiveHandle=\"-1\"/></Archive>", ARCHIVE_ERROR_UNKNOWN_TYPE},
        {"unknown type", "<Archive><a ArchiveHandle=\"-1\" TypeID=\"2147000000\"/></Archive>",
         ARCHIVE_ERROR_UNKNOWN_TYPE},
        {"abstract type", "<Archive><a ArchiveHandle=\"-1\" TypeID=\"" + shape + "\"/></Archive>",
         ARCHIVE_ERROR_ABSTRACT_TYPE},
        {"bad nested record",
         "<Archive><a ArchiveHandle=\"-1\" TypeID=\"" + node + "\"><b ArchiveHandle=\"9\"/></a></Archive>",
         ARCHIVE_ERROR_BAD_HANDLE},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(qzk_test::writeFile(path("bad.xml"), c.doc));
        XmlArchive ar(path("bad.xml").c_str(), false);
        ar.Read();
        EXPECT_EQ(ar.LoadObject("a"), nullptr) << c.name;
        EXPECT_EQ(ar.GetLastError(), c.error) << c.name;
        // In the nested case the outer node, already built when its child's handle 9 fails, must
        // be freed.
        EXPECT_TRUE(SerialNode::live().empty()) << c.name;
    }
    XmlArchive missing(path("missing.xml").c_str(), false);
    missing.Read();
    // A missing file fails at Read with an open error.
    EXPECT_EQ(missing.GetLastError(), ARCHIVE_ERROR_OPEN);
}

TEST_F(XmlArchiveTest, DestructionWritesTheDocumentThroughAWholeFileReplace) {
    ASSERT_TRUE(qzk_test::writeFile(path("out.xml"), "old"));
    {
        XmlArchive ar(path("out.xml").c_str(), true);
        SerialPair p;
        ar.StoreObject(&p, "p");
        EXPECT_EQ(qzk_test::readFile(path("out.xml")), "old");  // nothing written before the end
    }
    // After destruction the file holds the new document.
    std::string text = qzk_test::readFile(path("out.xml"));
    EXPECT_NE(text.find("<Archive>"), std::string::npos) << text;
    EXPECT_NE(text.find("ArchiveHandle=\"-1\""), std::string::npos) << text;
    // The folder does not exist, so Flush cannot write and sets the write error.
    XmlArchive unwritable((path("no/such/folder") + "/x.xml").c_str(), true);
    unwritable.Flush();
    EXPECT_EQ(unwritable.GetLastError(), ARCHIVE_ERROR_WRITE);
}

}  // namespace
