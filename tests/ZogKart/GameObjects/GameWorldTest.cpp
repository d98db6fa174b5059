// The game's world: registry creation, message acceptance, debug messages
// with and without their word, refusal of posts during delivery, unloading;
// and the world description's paths and configuration names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "General/ConfigSystem/GameConfig.h"
#include "General/MessageService/MessageService.h"
#include "General/TypeInfo/TypeFactory.h"
#include "ZogKart/GameObjects/GameMessage.h"
#include "ZogKart/GameObjects/GameWorldDesc.h"
#include "ZogKart/GameObjects/ZogKartGameWorld.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

// Each test builds its own world; the MessageService the first world creates is cleared when the
// services stop in TearDown, so no publisher carries over between tests.
class GameWorldTest : public testing::Test {
protected:
    void SetUp() override { life.clearAtEnd<MessageService>(); }  // made by the first world
    void TearDown() override { life.stopAll(); }
    qzk_test::Services life;

    // A debug message: the debug word (or another), then text from byte 8
    // (up to 56 bytes, so a 56-character text has no ending zero).
    static XGameMsg debugMessage(bool withWord, const std::string& text) {
        // Value-initialized, so every payload byte not written below stays zero; a text shorter
        // than 56 bytes therefore ends with a zero inside the payload.
        XGameMsg msg{};
        // Kind 1 is the kind the handling test below sees printed as a debug message.
        msg.kind = 1;
        // The word for withWord false is the same four bytes in reverse order, so the world sees a
        // different word in bytes 0 to 3.
        const uint32_t word = withWord ? 0x53545230u : 0x30525453u;
        // Bytes 4 to 7 are never written and stay zero.
        std::memcpy(msg.payload, &word, 4);
        // std::min caps the copy, so a 60-character text copies only its first 56 bytes and
        // nothing lands past byte 63.
        std::memcpy(msg.payload + 8, text.data(), std::min<size_t>(text.size(), 56));
        return msg;
    }
    // What handling msg printed; its answer in result.
    static std::string handle(ZogKartGameWorld& world, const XGameMsg& msg, BOOL& result) {
        // messageHandle's answer is written through result inside the capture, so the caller gets
        // both the printed text and the answer.
        return qzk_test::captureStdout([&] { result = world.messageHandle(msg); });
    }
    static std::unique_ptr<ZogKartGameWorld> makeWorld() { return std::make_unique<ZogKartGameWorld>(); }
    // Destroying the world prints (its end unloads it), so the reset runs inside a capture; out is
    // filled only when a caller asks for it.
    static void destroy(std::unique_ptr<ZogKartGameWorld>& world, std::string* out = nullptr) {
        const std::string printed = qzk_test::captureStdout([&] { world.reset(); });
        if (out) *out = printed;
    }
};

// Live counts are compared with the value before, so worlds made elsewhere in the process do not
// matter; the delete is captured because destruction prints.
TEST_F(GameWorldTest, TheRegistryMakesAndCountsWorlds) {
    const int before = ZogKartGameWorld::mTypeInfo.getLiveCount();
    BaseObject* made = ObjectFactory::Create("ZogKartGameWorld");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeInfo(), &ZogKartGameWorld::mTypeInfo);
    EXPECT_EQ(ZogKartGameWorld::mTypeInfo.getLiveCount(), before + 1);
    EXPECT_EQ(ZogKartGameWorld::mTypeInfo.getBaseTypeInfo(), &XBaseGameWorld::mTypeInfo);
    qzk_test::captureStdout([&] { delete made; });
    EXPECT_EQ(ZogKartGameWorld::mTypeInfo.getLiveCount(), before);
}

// The base enters the daemon; the world's own second entry is refused, so
// the service holds it once, and its end takes it out after unloading.
TEST_F(GameWorldTest, OnePublisherWhileItLivesUnloadedAtItsEnd) {
    // Counts are relative, so publishers already in the service do not affect the check.
    const size_t before = MessageService::instance()->publisherCount();
    auto world = makeWorld();
    EXPECT_EQ(MessageService::instance()->publisherCount(), before + 1);
    EXPECT_EQ(MessageService::instance()->getMessagePublisher(world->getMessageTypeID()),
              static_cast<MessagePublisherBase*>(world.get()));
    // Inserting the already entered world again returns false, which keeps the count at before +
    // 1.
    EXPECT_FALSE(MessageService::instance()->insertPublisher(world.get()));
    EXPECT_FALSE(world->isUnloaded());

    bool unloaded = false;
    // Both markers must appear and begin must come before end in the captured text.
    const std::string out = qzk_test::captureStdout([&] { unloaded = world->unloadWorld(); });
    EXPECT_TRUE(unloaded);
    EXPECT_TRUE(world->isUnloaded());
    const size_t begin = out.find("ZogKartGameWorld::unloadWorld begin");
    const size_t end = out.find("ZogKartGameWorld::unloadWorld end");
    ASSERT_NE(begin, std::string::npos) << out;
    ASSERT_NE(end, std::string::npos) << out;
    EXPECT_LT(begin, end);

    std::string atEnd;
    // Destroying a world that was already unloaded still prints begin and end again, and removes
    // its publisher, bringing the count back to before.
    destroy(world, &atEnd);
    EXPECT_NE(atEnd.find("ZogKartGameWorld::unloadWorld begin"), std::string::npos) << atEnd;
    EXPECT_NE(atEnd.find("ZogKartGameWorld::unloadWorld end"), std::string::npos) << atEnd;
    EXPECT_EQ(MessageService::instance()->publisherCount(), before);
}

TEST_F(GameWorldTest, GameIdsAreTakenDebugMessagesPrintedOthersLeftToTheBase) {
    auto world = makeWorld();
    // Kinds 4, 11 and 19 are taken by the world: answered true with nothing printed. result starts
    // false so a handler that never wrote it would fail.
    for (int kind : {4, 11, 19}) {
        XGameMsg msg{};
        msg.kind = kind;
        BOOL result = false;
        EXPECT_EQ(handle(*world, msg, result), "") << kind;
        EXPECT_TRUE(result) << kind;
    }
    // These kinds are left to the base: answered false, again silently; result starts true so only
    // a real false answer passes.
    for (int kind : {0, 2, 3, 20, -1}) {
        XGameMsg msg{};
        msg.kind = kind;
        BOOL result = true;
        EXPECT_EQ(handle(*world, msg, result), "") << kind;
        EXPECT_FALSE(result) << kind;
    }
    const struct {
        const char* what;
        bool withWord;
        std::string text, printed;
    } cases[] = {
        {"with its word", true, "lap ready", "debug message detected! : lap ready"},
        {"without its word", false, "lap ready", "debug message detected! : \n"},
        {"55 characters", true, std::string(55, 'a'), "debug message detected! : " + std::string(55, 'a') + "\n"},
        // No ending zero within the payload: cut at 55, never read past it.
        {"56 without its zero", true, std::string(56, 'b'), "debug message detected! : " + std::string(55, 'b') + "\n"},
    };
    // Every case must be answered true. Without the word the output has nothing after the colon;
    // with 56 characters and no zero in the payload, only 55 are printed before the newline.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BOOL result = false;
        const std::string out = handle(*world, debugMessage(c.withWord, c.text), result);
        EXPECT_TRUE(result);
        EXPECT_NE(out.find(c.printed), std::string::npos) << out;
    }
    destroy(world);
}

// A second world handler that tries to post while the world delivers.
struct PostingListener {
    ZogKartGameWorld* world = nullptr;
    int delivered = 0;
    bool postAccepted = true;
    // Counts each delivery and tries to post from inside it, keeping whether the world accepted
    // that post; it always answers true.
    BOOL onMessage(const XGameMsg&) {
        ++delivered;
        XGameMsg* msg = nullptr;
        postAccepted = world->postMessage(&msg, Fixed());
        return true;
    }
};

// Delivery goes through the world's own handler; a post from inside a
// delivery is refused and one after it accepted.
TEST_F(GameWorldTest, TickedMessagesReachTheWorldAndPostsDuringDeliveryAreRefused) {
    auto world = makeWorld();
    PostingListener listener{world.get()};
    // The listener object and its member function are registered together as a second handler.
    ASSERT_TRUE(world->registerCallback(&listener, &PostingListener::onMessage));
    XGameMsg* msg = nullptr;
    // Posted with a delay of raw 4096; the two ticks of raw 2048 below add up to it, so the first
    // tick delivers nothing and the second delivers the message.
    ASSERT_TRUE(world->postMessage(&msg, Fixed::fromRaw(4096)));
    *msg = debugMessage(true, "from the queue");

    std::string out = qzk_test::captureStdout([&] { world->tickMsg(Fixed::fromRaw(2048)); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(listener.delivered, 0);
    out = qzk_test::captureStdout([&] { world->tickMsg(Fixed::fromRaw(2048)); });
    EXPECT_NE(out.find("debug message detected! : from the queue"), std::string::npos) << out;
    EXPECT_EQ(listener.delivered, 1);
    EXPECT_FALSE(listener.postAccepted);
    // After delivery nothing is pending, and a post made outside any delivery is accepted.
    EXPECT_EQ(world->getPendingCount(), 0u);
    EXPECT_TRUE(world->postMessage(&msg, Fixed()));
    destroy(world);
}

// Each of these returns a fixed answer: true for manager messages, loadWorld, specialInitialize
// and runScript; false for input, state transitions, load and save. None of them marks the world
// unloaded.
TEST_F(GameWorldTest, TheOtherOperationsAnswerWithoutActing) {
    auto world = makeWorld();
    XGameMsg msg{};
    EXPECT_TRUE(world->managerMsgHandle(msg));
    EXPECT_TRUE(world->loadWorld(kDeveloperLandLocation, 0));
    EXPECT_TRUE(world->specialInitialize());
    EXPECT_TRUE(world->runScript("anything"));
    EXPECT_FALSE(world->InputMsgHandler(InputMessage{}));
    EXPECT_FALSE(world->getStateTransitionInfo(0, 1));
    EXPECT_FALSE(world->load());
    EXPECT_FALSE(world->save());
    EXPECT_FALSE(world->isUnloaded());
    EXPECT_STREQ(ZogKartGameWorld::kSaveName, "Archive.bin");
    destroy(world);
}

// Any id, including one near the top of the unsigned range, maps to the undefined name, and any
// name, including that undefined name and the empty string, maps to 0.
TEST(GameMessageNames, EveryIdIsUndefinedAndEveryNameZero) {
    for (unsigned id : {0u, 1u, 19u, 4000000000u}) EXPECT_STREQ(GameMessage::getGameMessageName(id), "XGM_UnDefine");
    for (const char* name : {"XGM_UnDefine", "", "anything"}) EXPECT_EQ(GameMessage::getGameMessageFromName(name), 0u);
}

// A new record starts at world -1, location -4, value -1, flag 0 with empty texts, and is invalid
// only because its texts are empty. isValid rejects world -2, location -8 (the values clear sets)
// and any empty text; clear also resets flag and texts.
TEST(GameWorldDescRecord, MarksAndValidity) {
    GameWorldDesc desc;
    EXPECT_EQ(desc.mWorldId, -1);
    EXPECT_EQ(desc.mLocationId, -4);
    EXPECT_EQ(desc.mValue, -1);
    EXPECT_EQ(desc.mFlag, 0);
    for (const char* text : desc.mTexts) EXPECT_STREQ(text, "");
    EXPECT_FALSE(desc.isValid());
    // Writes "x" into each text array, which needs room for two characters in every array.
    for (auto& text : desc.mTexts) std::strcpy(text, "x");
    EXPECT_TRUE(desc.isValid());  // world -1 and location -4 are not the cleared marks
    desc.mWorldId = -2;
    EXPECT_FALSE(desc.isValid());
    desc.mWorldId = 0;
    desc.mLocationId = -8;
    EXPECT_FALSE(desc.isValid());
    desc.mLocationId = 3;
    desc.mTexts[2][0] = '\0';
    EXPECT_FALSE(desc.isValid());
    desc.mTexts[2][0] = 'y';
    EXPECT_TRUE(desc.isValid());
    desc.mFlag = 1;
    desc.clear();
    EXPECT_EQ(desc.mWorldId, -2);
    EXPECT_EQ(desc.mLocationId, -8);
    EXPECT_EQ(desc.mValue, -1);
    EXPECT_EQ(desc.mFlag, 0);
    for (const char* text : desc.mTexts) EXPECT_STREQ(text, "");
}

// The rows fit this rule: a 13-character name ending in "gamemap.wmp" gives Level<first
// digit>.SubLevel<second digit>, e.g. "43gamemap.wmp" gives Level4.SubLevel3; a character outside
// 1 to 4 reads as 1, and any other length or ending gives Level1.SubLevel1.
TEST(GameWorldDescPaths, LevelPathsFromFileNamesAndIds) {
    const struct {
        const char* file;
        const char* path;
    } files[] = {
        {"12gamemap.wmp", "Levels.Level1.SubLevel2"},  {"43gamemap.wmp", "Levels.Level4.SubLevel3"},
        {"50gamemap.wmp", "Levels.Level1.SubLevel1"},  // digits outside 1..4 read 1
        {"x4gamemap.wmp", "Levels.Level1.SubLevel4"},  {"2gamemap.wmp", "Levels.Level1.SubLevel1"},  // 12 characters
        {"123gamemap.wmp", "Levels.Level1.SubLevel1"},                                               // 14 characters
        {"12gamemap.xyz", "Levels.Level1.SubLevel1"},  // 13 characters without the name
    };
    for (const auto& f : files) EXPECT_STREQ(GameWorldDesc::getLevelFullPath(f.file), f.path) << f.file;

    // The rows fit Level<world + 1>.SubLevel<location % 4 + 1>: world 2, location 3 gives
    // Level3.SubLevel4, and location 8 gives SubLevel1. Every row with a negative world or
    // location gives DeveloperLand.GMLand.
    const struct {
        int world, location;
        const char* path;
    } ids[] = {
        {0, 5, "Levels.Level1.SubLevel2"},      {2, 3, "Levels.Level3.SubLevel4"},
        {1, 8, "Levels.Level2.SubLevel1"},      {0, -4, "Levels.DeveloperLand.GMLand"},
        {3, -8, "Levels.DeveloperLand.GMLand"}, {-1, 2, "Levels.DeveloperLand.GMLand"},
        {-2, 0, "Levels.DeveloperLand.GMLand"},
    };
    for (const auto& i : ids)
        EXPECT_STREQ(GameWorldDesc::getSubLevelParamPath(i.world, i.location), i.path) << i.world << "," << i.location;

    // One shared buffer: the next call overwrites the previous answer.
    const char* first = GameWorldDesc::getSubLevelParamPath(0, 5);
    // After this call the pointer kept from the earlier call reads this call's answer, since both
    // share one buffer.
    GameWorldDesc::getLevelFullPath("43gamemap.wmp");
    EXPECT_STREQ(first, "Levels.Level4.SubLevel3");
}

// World 1 reads node Level2, and location 6 (or 2) reads SubLevel3, matching the rule above. Each
// name lookup leaves the config's current path at the node it read. A missing key, or world 0
// whose Level1 node is absent, gives an empty string.
TEST(GameWorldDescNames, NamesReadFromTheConfiguration) {
    qzk_test::TempFolder folder;
    const std::string xml =
        "<GameConfig><Node name=\"Levels\" nodeType=\"childNode\">"
        "<Node name=\"Level2\" nodeType=\"childNode\">"
        "<Properties nodeType=\"nodeProperty\"><Property name=\"AdventureName\" type=\"string\" value=\"Reef\"/>"
        "</Properties>"
        "<Node name=\"SubLevel3\" nodeType=\"childNode\"><Properties nodeType=\"nodeProperty\">"
        "<Property name=\"Name\" type=\"string\" value=\"Grotto\"/>"
        "<Property name=\"MapFile\" type=\"string\" value=\"23gamemap.wmp\"/>"
        "</Properties></Node></Node></Node></GameConfig>";
    ASSERT_TRUE(qzk_test::writeFile(folder.file("GameConfig.xml"), xml));
    qzk_test::captureStdout([&] { GetGlobalConfig()->loadFromXMLFile(folder.file("GameConfig.xml").c_str()); });

    EXPECT_STREQ(GameWorldDesc::getWorldIDName(1), "Reef");
    EXPECT_EQ(GetGlobalConfig()->getCurrentPath(), "Levels.Level2");
    EXPECT_STREQ(GameWorldDesc::getWorldLIDName(1, 6), "Grotto");
    EXPECT_EQ(GetGlobalConfig()->getCurrentPath(), "Levels.Level2.SubLevel3");
    EXPECT_STREQ(GameWorldDesc::getLevelFileName(1, 2, "MapFile"), "23gamemap.wmp");
    EXPECT_STREQ(GameWorldDesc::getLevelFileName(1, 2, "NoSuchKey"), "");
    EXPECT_STREQ(GameWorldDesc::getWorldIDName(0), "");

    // Reloading an empty configuration means later tests in the process do not see these nodes.
    ASSERT_TRUE(qzk_test::writeFile(folder.file("GameConfig.xml"), "<GameConfig></GameConfig>"));
    qzk_test::captureStdout([&] { GetGlobalConfig()->loadFromXMLFile(folder.file("GameConfig.xml").c_str()); });
}

}  // namespace
