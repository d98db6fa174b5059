// Kart render data over tool-built archives: which slots a player and a
// computer-driven kart fill, the list position table, the slot limits,
// hostile body files refused with the check they failed, and the sample
// title's karts.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "General/RenderSystem/GL/GLPort.h"
#include "General/RenderSystem/GL/GLTextureManager.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Display/CarPart/CarRenderInfoMgr.h"
#include "RacingEngine/Display/TextureAnimator.h"
#include "RacingEngine/Display/TextureManager.h"
#include "RacingEngine/System/ArcFileManager.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"
#include "tests/Support/GLTestSupport.h"
#include "tests/Support/TestSupport.h"

using racefix::RaceArchive;

namespace carlook {

using qzk_test::kBlack, qzk_test::kRed, qzk_test::kGreen;

// Builds the tree text of a file id member; the id is written in decimal, so `fileId("model", 3)`
// gives a "model" element holding 3.
std::string fileId(const char* name, int id) {
    return "<fileid name=\"" + std::string(name) + "\">" + std::to_string(id) + "</fileid>";
}
// The value stays as text and is read as fx32 when the archive is opened: the tests expect "0.75"
// as 3072, "1.5" as 6144 and "2" as 8192, that is, value x 4096.
std::string fx(const char* name, const char* value) {
    return "<fx32 name=\"" + std::string(name) + "\">" + value + "</fx32>";
}
// A "model"/"textures" entry of a body or part list.
std::string modelEntry(int model, bool textures = true) {
    // With textures on, the entry also names texture file ids 0 and 1, the red and green textures
    // that SetUp adds before any other file; with textures off, it holds only the model id.
    return "<resource>" + fileId("model", model) +
           (textures ? "<resource name=\"textures\"><array name=\"texture\" type=\"resource\"><resource><array "
                       "name=\"name\" type=\"fileid\"><item>0</item></array></resource><resource><array "
                       "name=\"name\" type=\"fileid\"><item>1</item></array></resource></array></resource>"
                     : "") +
           "</resource>";
}
// Wraps the entries in a resource array of the given name; an empty vector gives an empty array.
std::string list(const char* name, const std::vector<std::string>& entries) {
    std::string s = "<array name=\"" + std::string(name) + "\" type=\"resource\">";
    for (const std::string& e : entries) s += e;
    return s + "</array>";
}
// A kart entry: "carres" with the given members.
std::string kart(const std::string& members) {
    // `kart("")` gives a kart whose "carres" record has no members; the first test uses one as
    // player car 0, so that car 1 is the full entry.
    return "<resource><resource name=\"carres\">" + members + "</resource></resource>";
}

// Copies the characters byte for byte into the vector form that `CarBodyRenderInfo::prepare`
// takes.
std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Overwrites four bytes at `at` with `v` in host byte order; the caller keeps `at + 4` within the
// string, because `memcpy` does no bounds check.
void put32(std::string& s, size_t at, uint32_t v) { std::memcpy(s.data() + at, &v, 4); }

// Texture 0 red, 1 green; then the files each test adds.
class CarRenderInfoTest : public qzk_test::GLContextTest {
protected:
    // The GL context comes first and the GL state block is reset. The two solid textures are added
    // before any file a test adds, so they take ids 0 and 1.
    void SetUp() override {
        qzk_test::GLContextTest::SetUp();
        GLPort::GGLState = GLPort::GLStateBlock(0);
        archive = std::make_unique<RaceArchive>(folder.path());
        archive->addSolidTexture("red", {255, 0, 0, 255});
        archive->addSolidTexture("green", {0, 255, 0, 255});
    }
    // `infos` got the manager's pointer in `open`, so it is torn down first; once both are gone
    // the texture manager must hold no texture, which checks that every kart look released what it
    // loaded.
    void TearDown() override {
        infos.exit();
        manager.reset();
        EXPECT_EQ(gxGetTextureManager()->count(), 0u);
        archive.reset();
        GLPort::GGLState = GLPort::GLStateBlock(0);
    }
    // Each test adds its bodies and models before calling this. The archive must open, and only
    // then are a fresh TextureManager and the info manager set up on it.
    void open(const std::string& cars) {
        archive->setTree("<resource name=\"cars\">" + cars + "</resource>");
        ASSERT_TRUE(archive->open());
        manager = std::make_unique<TextureManager>(&animator);
        infos.init(manager.get());
    }
    // Only the car id is set on the part; the third argument to `createCarRenderInfo` is always
    // False here. Everything the loader prints is captured and, when `trace` is given, handed back
    // for the tests to search. Null means the info was refused.
    CarRenderInfo* create(int carId, bool isAI, std::string* trace = nullptr) {
        SCarPart part;
        part.mCarId = carId;
        CarRenderInfo* info = nullptr;
        const std::string out =
            qzk_test::captureStdout([&] { info = infos.createCarRenderInfo(&part, Boolean(isAI), False); });
        if (trace != nullptr) *trace = out;
        return info;
    }
    static std::string quad(int x0, int y0, int x1, int y1, int material) {
        return racefix::meshText({{x0, y0, x1, y1, material}}, {0, 1});
    }

    // The temporary folder that holds the archive's files for this test.
    qzk_test::TempFolder folder;
    std::unique_ptr<RaceArchive> archive;
    TextureAnimator animator;
    std::unique_ptr<TextureManager> manager;
    // Declared last, so it is destroyed before the texture manager it was given.
    CarRenderInfoMgr infos;
};

// The body file puts rim 0 at (1, 2, 3) and part 0 at (0.5, 0, 0), read back below as (4096, 8192,
// 12288) and 2048.
TEST_F(CarRenderInfoTest, APlayerKartHasNoStartLineBodyAndTwoRimsFillSlotsTwoAndThree) {
    const int body = archive->addBody("body.bin", {quad(10, 10, 50, 50, 0)}, "--rim 1 2 3 --part 0.5 0 0");
    const int wheel = archive->addModel("wheel.bin", {quad(60, 10, 70, 20, 1)});
    const int prop = archive->addModel("prop.bin", {quad(80, 10, 90, 20, 0), quad(80, 30, 90, 40, 1)});
    const std::string entry = list("carbodylist", {modelEntry(body), modelEntry(body)}) + fx("carscalefactor", "0.75") +
                              fx("cameradistance", "3") + fx("cameraheight", "1.5") +
                              "<array name=\"platformposition\" type=\"fx32\"><item>1</item><item>-2</item>"
                              "<item>0.25</item></array>" +
                              fx("rotationspeedinmenu", "2") + list("rimlist", {modelEntry(wheel), modelEntry(prop)});
    // `aicars` has a single entry, index 0, so `create(0, true)` below reads it; the player kart
    // is car 1, the second `playercars` entry.
    open(list("playercars", {kart(""), kart(entry)}) + list("aicars", {kart(entry)}));

    CarRenderInfo* player = create(1, false);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getCarId(), 1);
    ASSERT_NE(player->getBody(EBIT_Race), nullptr);
    // The player kart has two "carbodylist" entries but still loads no start-line body.
    EXPECT_EQ(player->getBody(EBIT_StartLine), nullptr);
    EXPECT_EQ(player->getCarScaleFactor(), 3072);
    EXPECT_EQ(player->mGarageCameraDistance, 3 * 4096);
    EXPECT_EQ(player->mGarageCameraHeight, 6144);
    EXPECT_EQ(player->mGaragePlatformPosition.x, 4096);
    EXPECT_EQ(player->mGaragePlatformPosition.y, -8192);
    EXPECT_EQ(player->mGaragePlatformPosition.z, 1024);
    EXPECT_EQ(player->mRotationSpeedInMenu, 8192);
    ASSERT_NE(player->getCarPartRenderInfo(ECPT_0), nullptr);
    ASSERT_NE(player->getCarPartRenderInfo(ECPT_1), nullptr);
    // The prop model was built from two quads, so its part has two display lists.
    EXPECT_EQ(player->getCarPartRenderInfo(ECPT_1)->mModel.getNumDisplayLists(), 2);
    // Only two "rimlist" entries, so slots 2 and 3 stay empty.
    EXPECT_EQ(player->getCarPartRenderInfo(ECPT_2), nullptr);
    EXPECT_EQ(player->getCarPartRenderInfo(ECPT_3), nullptr);
    // Not the menu: no texture ids gathered.
    EXPECT_TRUE(player->getCarPartRenderInfo(ECPT_1)->mTextureIds.empty());
    const VecFx32 rim = player->getRimPosition(0);
    EXPECT_EQ(rim.x, 4096);
    EXPECT_EQ(rim.y, 8192);
    EXPECT_EQ(rim.z, 12288);
    EXPECT_EQ(player->getBody()->getPartPosition(0).x, 2048);

    // The body and both parts draw with their textures.
    qzk_test::useScreenProjection();
    qzk_test::clearScreen(kBlack);
    ASSERT_EQ(player->getNumCarBodyDisplayList(), 1);
    ASSERT_TRUE(player->getCarBodyDisplayList(0)->isLoaded());
    player->getCarBodyDisplayList(0)->execute();
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < player->getCarPartRenderInfo(ECarPartType(p))->mModel.getNumDisplayLists(); ++k)
            player->getCarPartRenderInfo(ECarPartType(p))->mModel.getDisplayList(k)->execute();
    EXPECT_EQ(qzk_test::readPixel(30, 30), kRed);
    EXPECT_EQ(qzk_test::readPixel(65, 15), kGreen);
    EXPECT_EQ(qzk_test::readPixel(85, 15), kRed);
    EXPECT_EQ(qzk_test::readPixel(85, 35), kGreen);

    // A computer-driven kart loads both bodies and switches between them.
    CarRenderInfo* cpu = create(0, true);
    ASSERT_NE(cpu, nullptr);
    ASSERT_NE(cpu->getBody(EBIT_StartLine), nullptr);
    EXPECT_NE(cpu->getBody(EBIT_StartLine), cpu->getBody(EBIT_Race));
    EXPECT_EQ(cpu->getBody(), cpu->getBody(EBIT_Race));
    cpu->switchBodyUsedIndex(EBIT_StartLine);
    EXPECT_EQ(cpu->getBody(), cpu->getBody(EBIT_StartLine));
    EXPECT_EQ(cpu->getCarBodyDisplayList(0), cpu->getBody(EBIT_StartLine)->getDisplayList(0));
    // Infos are counted in creation order across player and computer karts, so the computer kart
    // is entry 1.
    EXPECT_EQ(infos.getCount(), 2);
    EXPECT_EQ(infos.get(1), cpu);
}

// The list's own position index picks the entry of the list position table:
// a list with index 2 is drawn at element 2, read back on screen.
TEST_F(CarRenderInfoTest, AListIsPlacedAtTheEntryOfItsPositionIndex) {
    // Position table: entry 0 is (100, 0, 0), entry 1 is (0, 100, 0), entry 2 is (40, 60, 0). The
    // two quads give two lists.
    const int body = archive->addBody("body.bin", {quad(10, 10, 30, 30, 0), quad(10, 10, 30, 30, 1)},
                                      "--listpos 100 0 0 --listpos 0 100 0 --listpos 40 60 0");
    // The first list names entry 2, the second keeps its slot (entry 1).
    const std::string file = qzk_test::readFile(folder.path() / "src" / "body.bin");
    std::string edited = file;
    // The word at byte 52 of the body file is the offset of the first list record; the hostile
    // cases below read it the same way. The byte at offset + 4 is the list's position index.
    const uint32_t firstList = [&] {
        uint32_t v;
        std::memcpy(&v, file.data() + 52, 4);
        return v;
    }();
    edited[firstList + 4] = 2;
    // The edited file replaces the source before `open` reads the archive.
    qzk_test::writeFile(folder.path() / "src" / "body.bin", edited);
    open(list("playercars", {kart(list("carbodylist", {modelEntry(body)}))}));
    CarRenderInfo* info = create(0, false);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getNumCarBodyDisplayList(), 2);
    // Index 2 selects table entry 2, so the position is 40 x 4096 by 60 x 4096. The second list
    // keeps index 1, whose y is 100.
    EXPECT_EQ(info->getCarBodyDisplayList(0)->getIndex(), 2);
    const VecFx32 at = info->getPositionInCarBody(0);
    EXPECT_EQ(at.x, 40 * 4096);
    EXPECT_EQ(at.y, 60 * 4096);
    EXPECT_EQ(info->getPositionInCarBody(1).y, 100 * 4096);

    // Drawn the way the kart renderer places a list: translated by its
    // position; the model-view matrix in force during the draw is read back
    // as well as the pixels.
    qzk_test::useScreenProjection();
    qzk_test::clearScreen(kBlack);
    glPushMatrix();
    // glTranslatex takes 16.16 fixed point while fx32 has 12 fraction bits, so shifting left by 4
    // converts: 40 x 4096 << 4 = 40 << 16.
    glTranslatex(at.x << 4, at.y << 4, at.z << 4);
    GLfixed modelView[16];
    glGetFixedv(GL_MODELVIEW_MATRIX, modelView);
    info->getCarBodyDisplayList(0)->execute();
    glPopMatrix();
    // Elements 12 and 13 of the column-major matrix hold the translation.
    EXPECT_EQ(modelView[12], 40 << 16);
    EXPECT_EQ(modelView[13], 60 << 16);
    // The 10..30 quad shifted by (40, 60) covers 50..70 by 70..90, so (60, 80) is red and the
    // unshifted place (20, 20) stays black.
    EXPECT_EQ(qzk_test::readPixel(60, 80), kRed);
    EXPECT_EQ(qzk_test::readPixel(20, 20), kBlack);
}

TEST_F(CarRenderInfoTest, PartPositionAtTheCountStopsOnItsAssertion) {
    // The threadsafe style runs the dying statement in a freshly started test binary, so the
    // fixture's set-up runs again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int body = archive->addBody("body.bin", {quad(10, 10, 50, 50, 0)}, "--part 1 0 0 --part 2 0 0");
    open(list("playercars", {kart(list("carbodylist", {modelEntry(body)}))}));
    CarRenderInfo* info = create(0, false);
    ASSERT_NE(info, nullptr);
    // Two `--part` options give a count of 2, and part 1 at 2.0 reads as 8192. Index 2 equals the
    // count and trips the assertion. With no `--rim`, rim index 0 is already past the count.
    EXPECT_EQ(info->getBody()->getNumPartsPosition(), 2);
    EXPECT_EQ(info->getBody()->getPartPosition(1).x, 8192);
    EXPECT_DEATH(info->getBody()->getPartPosition(2), "idx >= 0 && idx < mNumPartsPosition");
    EXPECT_DEATH(info->getRimPosition(0), "idx >= 0 && idx < mNumRimPosition");
    EXPECT_DEATH(info->switchBodyUsedIndex(EBodyIndexTag(2)), "InValue >= 0 && InValue < EBIT_Max");
}

// The parts' lists and model positions by slot, a part swapped in and out
// by its owner, and the kart menu's values and set-up setters.
TEST_F(CarRenderInfoTest, PartListsPositionsSwapsAndMenuValues) {
    const int body = archive->addBody("body.bin", {quad(10, 10, 50, 50, 0)});
    const int wheel = archive->addModel("wheel.bin", {quad(60, 10, 70, 20, 1)});
    const int prop = archive->addModel("prop.bin", {quad(80, 10, 90, 20, 0), quad(80, 30, 90, 40, 1)});
    const std::string entry = list("carbodylist", {modelEntry(body)}) + fx("cameradistance", "3") +
                              fx("cameraheight", "1.5") +
                              "<array name=\"platformposition\" type=\"fx32\"><item>1</item><item>-2</item>"
                              "<item>0.25</item></array>" +
                              fx("rotationspeedinmenu", "2") + list("rimlist", {modelEntry(wheel), modelEntry(prop)});
    open(list("playercars", {kart(entry)}));
    CarRenderInfo* info = create(0, false);
    ASSERT_NE(info, nullptr);

    // Slot 0 holds the wheel (one list) and slot 1 the prop (two lists); slot 2 is empty and
    // reports 0.
    EXPECT_EQ(info->getNumCarPartDisplayList(ECPT_0), 1);
    EXPECT_EQ(info->getNumCarPartDisplayList(ECPT_1), 2);
    EXPECT_EQ(info->getNumCarPartDisplayList(ECPT_2), 0);
    CarPartRenderInfo* propeller = info->getCarPartRenderInfo(ECPT_1);
    EXPECT_EQ(info->getCarPartDisplayList(ECPT_1, 1), propeller->mModel.getDisplayList(1));
    // Index 2 is past the prop's two lists and slot 3 is empty; both return null rather than
    // failing.
    EXPECT_EQ(info->getCarPartDisplayList(ECPT_1, 2), nullptr);
    EXPECT_EQ(info->getCarPartDisplayList(ECPT_3, 0), nullptr);
    // The model tool puts list k at (k, 0.5, -1).
    const VecFx32 second = info->getPositionInCarPart(ECPT_1, 1);
    EXPECT_EQ(second.x, 4096);
    EXPECT_EQ(second.y, 2048);
    EXPECT_EQ(second.z, -4096);
    EXPECT_EQ(info->getPositionInCarPart(ECPT_2, 0).y, 0);

    // The propeller moves to slot 3; slot 1 gets the caller's nothing.
    CarPartRenderInfo* held = nullptr;
    // `changeCarPart` swaps: the slot takes what `held` points to (null here), and `held` gets the
    // slot's previous part. Swapping into the empty slot 3 hands back null.
    info->changeCarPart(&held, ECPT_1);
    EXPECT_EQ(held, propeller);
    EXPECT_EQ(info->getCarPartRenderInfo(ECPT_1), nullptr);
    info->changeCarPart(&held, ECPT_3);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(info->getCarPartRenderInfo(ECPT_3), propeller);
    EXPECT_EQ(info->getNumCarPartDisplayList(ECPT_3), 2);

    // The getter names are spelled as declared; they return the values read from the entry: 3.0,
    // 1.5, (1, -2, 0.25) and 2.0 in fx32.
    EXPECT_EQ(info->getGargeCameraDistance(), 3 * 4096);
    EXPECT_EQ(info->getGargeCameraHeight(), 6144);
    EXPECT_EQ(info->getGargePlatformPosition().y, -8192);
    EXPECT_EQ(info->getGargePlatformPosition().z, 1024);
    EXPECT_EQ(info->getRotationSpeedInMenu(), 8192);
    // The setters only overwrite the stored values; nothing is reloaded.
    info->setCarId(ECarID(5));
    EXPECT_EQ(info->getCarId(), 5);
    info->setCarScaleFactor(6144);
    EXPECT_EQ(info->getCarScaleFactor(), 6144);
}

// A manager never given a texture manager (a race without textures) hands
// out empty infos and reads nothing.
TEST_F(CarRenderInfoTest, AManagerWithoutTexturesLoadsNoLook) {
    // `bare` is never given a texture manager. It still hands out and counts an info, with car id
    // -1 and no body, while the initialised manager loads the same entry.
    const int body = archive->addBody("body.bin", {quad(10, 10, 50, 50, 0)});
    open(list("playercars", {kart(list("carbodylist", {modelEntry(body)}))}));
    CarRenderInfoMgr bare;
    SCarPart part;
    CarRenderInfo* info = bare.createCarRenderInfo(&part, False, False);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getBody(), nullptr);
    EXPECT_EQ(info->getCarId(), -1);
    EXPECT_EQ(bare.getCount(), 1);
    // The same entry loads through the initialised manager.
    EXPECT_NE(create(0, false)->getBody(), nullptr);
}

// The six slots overran and a fifth part overwrote the next field: both are
// refused with a trace, and what was loaded stays usable.
TEST_F(CarRenderInfoTest, ASeventhInfoAndAFifthPartAreRefusedWithATrace) {
    // Five rim entries against four part slots: slots 0 to 3 load, entry 4 is refused with a trace
    // and slot 4 reads null.
    const int body = archive->addBody("body.bin", {quad(10, 10, 50, 50, 0)});
    const int wheel = archive->addModel("wheel.bin", {quad(60, 10, 70, 20, 1)});
    std::vector<std::string> rims(5, modelEntry(wheel));
    open(list("playercars", {kart(list("carbodylist", {modelEntry(body)}) + list("rimlist", rims))}));
    std::string trace;
    CarRenderInfo* info = create(0, false, &trace);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(trace.find("\"rimlist\" entry 4 refused"), std::string::npos) << trace;
    // The first info takes slot 0 and five more fill all six; the seventh create returns null with
    // the slot trace.
    for (int p = 0; p < 4; ++p) EXPECT_NE(info->getCarPartRenderInfo(ECarPartType(p)), nullptr) << p;
    EXPECT_EQ(info->getCarPartRenderInfo(ECarPartType(4)), nullptr);
    for (int k = 1; k < 6; ++k) EXPECT_NE(create(0, false), nullptr) << k;
    EXPECT_EQ(create(0, false, &trace), nullptr);
    EXPECT_NE(trace.find("Car render info refused: all 6 slots are taken"), std::string::npos) << trace;
    EXPECT_EQ(infos.getCount(), 6);
    // `get(5)` is the last accepted info. After `exit`, the count is 0 and `get` returns null.
    EXPECT_EQ(infos.get(5)->getCarId(), 0);
    infos.exit();
    EXPECT_EQ(infos.getCount(), 0);
    EXPECT_EQ(infos.get(0), nullptr);
}

// Missing entries are traced and leave the kart without a look instead of
// stopping the race.
TEST_F(CarRenderInfoTest, MissingEntriesLeaveTheSlotsEmptyWithATrace) {
    // There is only one `playercars` entry, so car 3 has none. The computer kart's single
    // "carbodylist" entry leaves its start-line body, entry 1, missing.
    const int body = archive->addBody("body.bin", {quad(10, 10, 50, 50, 0)});
    open(list("playercars", {kart(list("carbodylist", {modelEntry(body)}))}) +
         list("aicars", {kart(list("carbodylist", {modelEntry(body)}))}));
    std::string trace;
    CarRenderInfo* unknown = create(3, false, &trace);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getCarId(), -1);
    EXPECT_EQ(unknown->getBody(), nullptr);
    EXPECT_EQ(unknown->getNumCarBodyDisplayList(), 0);
    EXPECT_NE(trace.find("no \"playercars\" entry for car 3"), std::string::npos) << trace;
    CarRenderInfo* cpu = create(0, true, &trace);
    ASSERT_NE(cpu, nullptr);
    EXPECT_NE(cpu->getBody(EBIT_Race), nullptr);
    EXPECT_EQ(cpu->getBody(EBIT_StartLine), nullptr);
    EXPECT_NE(trace.find("no \"carbodylist\" entry 1"), std::string::npos) << trace;
}

// A damaged tree whose list entry is no record (its member count broken in
// the loaded image, so that the entry resolves to nothing): the kart, its
// body or its part is skipped with a line naming the file and the list, and
// the rest of the look loads.
TEST_F(CarRenderInfoTest, ListEntriesThatAreNoRecordAreSkippedWithALine) {
    const int body = archive->addBody("body.bin", {quad(10, 10, 50, 50, 0)});
    const int wheel = archive->addModel("wheel.bin", {quad(60, 10, 70, 20, 1)});
    open(list("playercars",
              {kart(list("carbodylist", {modelEntry(body)}) + list("rimlist", {modelEntry(wheel), modelEntry(wheel)})),
               kart(list("carbodylist", {modelEntry(body)}))}));
    // Reaches into the loaded resource image so the test can damage entries after `open`.
    const SResource* cars = SResources::sResource->getRoot()->getResource(MemberName("cars"));
    // Writes -1 over the first four bytes of the entry record, which the lookup then no longer
    // resolves; the check after the write proves that before the loader is run.
    auto breakEntry = [](const SResource* owner, const char* name, int index) {
        SResource* entry = owner->getResourceArray(MemberName(name))[index];
        ASSERT_NE(entry, nullptr);
        const int32_t broken = -1;
        std::memcpy(reinterpret_cast<unsigned char*>(entry), &broken, 4);  // the member count
        EXPECT_EQ(owner->getResourceArray(MemberName(name))[index], nullptr);
    };
    // The "carres" record of player car 0, whose lists are damaged in turn below.
    const SResource* first = cars->getResourceArray(MemberName("playercars"))[0]->getResource(MemberName("carres"));
    // With rim entry 0 gone, slot 0 stays empty while the second wheel still loads into slot 1: a
    // part keeps the slot of its list index.
    breakEntry(first, "rimlist", 0);
    std::string trace;
    CarRenderInfo* info = create(0, false, &trace);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(trace.find("main.rdf: car 0 \"rimlist\" entry 0 is no record, the part is skipped."), std::string::npos)
        << trace;
    EXPECT_NE(info->getBody(), nullptr);
    EXPECT_EQ(info->getCarPartRenderInfo(ECarPartType(0)), nullptr);
    EXPECT_NE(info->getCarPartRenderInfo(ECarPartType(1)), nullptr);

    // A broken body entry leaves the body slot empty but still returns an info.
    breakEntry(first, "carbodylist", 0);
    info = create(0, false, &trace);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(trace.find("main.rdf: car 0 \"carbodylist\" entry 0 is no record, the body slot stays empty."),
              std::string::npos)
        << trace;
    EXPECT_EQ(info->getBody(), nullptr);

    // Breaking the kart entry itself leaves car 1 with no look at all.
    breakEntry(cars, "playercars", 1);
    info = create(1, false, &trace);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(trace.find("main.rdf: \"cars\"/\"playercars\" entry 1 is no record, the kart has no look."),
              std::string::npos)
        << trace;
    EXPECT_EQ(info->getBody(), nullptr);
}

TEST_F(CarRenderInfoTest, HostileBodyFilesAreRefusedWithTheirCheck) {
    // The body is built as bytes only and is not added to the archive. It has smoke, splash, rim,
    // part and driver positions, so every table the checks read is present.
    const std::string file = archive->buildBody("body.bin", {quad(10, 10, 50, 50, 0), quad(60, 10, 70, 20, 1)},
                                                "--smoke 1 0 0 --splash 0 1 0 --rim 0 0 1 --part 1 1 1 --driver 0 2 0");
    CarBodyRenderInfo good;
    ASSERT_TRUE(good.prepare(bytesOf(file))) << good.getLoadError();
    ASSERT_EQ(good.getNumDisplayList(), 2);
    // Driver position (0, 2, 0) reads as 8192.
    EXPECT_EQ(good.getCarDriverPosition().y, 8192);
    const uint32_t size = uint32_t(file.size());
    uint32_t firstList;
    std::memcpy(&firstList, file.data() + 52, 4);
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // Each edit copies the good file and overwrites one 32-bit word, so every case breaks exactly
    // one check.
    auto edit = [&](size_t at, uint32_t v) {
        std::string s = file;
        put32(s, at, v);
        return s;
    };
    // The cases edit the header words at the offsets their names give: 0 for the list count, 4
    // smoke count, 8 splash count, 20 part count, 24 list table, 28 position table, 32 smoke
    // table, 40 driver, 44 rim table, and 52 and 56 for the list entries. A 51-byte file already
    // fails the header check.
    const std::vector<Case> cases = {
        {"empty", "", "header"},
        {"short header", file.substr(0, 51), "header"},
        {"negative list count", edit(0, 0x80000000u), "list table"},
        {"list count past the file", edit(0, 0x10000000u), "list table"},
        {"list table outside", edit(24, size - 4), "list table"},
        {"list table wraps", edit(24, 0xFFFFFFFCu), "list table"},
        {"negative smoke count", edit(4, 0xFFFFFFFFu), "smoke positions"},
        {"smoke outside", edit(32, size - 8), "smoke positions"},
        {"splash count too large", edit(8, 0x00100000u), "splash positions"},
        {"rim offset huge", edit(44, 0xFFFFFFF8u), "rim positions"},
        {"part count too large", edit(20, 0x7FFFFFFFu), "part positions"},
        {"driver outside", edit(40, size - 11), "driver position"},
        {"zero list entry", edit(56, 0), "zero list entry"},
        {"list offset outside", edit(52, size - 31), "list offset"},
        {"list offset huge", edit(56, 0xFFFFFFF0u), "list offset"},
        {"wrong tag", edit(firstList, 0x4C505358u), "list tag"},
        {"position index past the table", edit(firstList + 4, 0x000007FFu), "list position index"},
        {"negative position index", edit(firstList + 4, 0x0000FFFFu), "list position index"},
        {"position table outside", edit(28, size - 12), "list position index"},
    };
    // Each refusal must name its check both in `getLoadError()` and in a printed "Car body
    // refused" line. It must also leave nothing half loaded: no lists, no smoke positions and a
    // zero driver position.
    for (const Case& c : cases) {
        CarBodyRenderInfo body;
        const std::string out =
            qzk_test::captureStdout([&] { EXPECT_FALSE(body.prepare(bytesOf(c.bytes))) << c.what; });
        ASSERT_NE(body.getLoadError(), nullptr) << c.what;
        EXPECT_STREQ(body.getLoadError(), c.error) << c.what;
        EXPECT_NE(out.find(std::string("Car body refused: ") + c.error), std::string::npos) << out;
        EXPECT_FALSE(body.isPrepared()) << c.what;
        EXPECT_EQ(body.getNumDisplayList(), 0) << c.what;
        EXPECT_EQ(body.getNumSmokePosition(), 0) << c.what;
        EXPECT_EQ(body.getCarDriverPosition().y, 0) << c.what;
    }

    // Through the loader: a bad body file loads nothing, the trace names the
    // check, and the slot stays empty.
    const int bad = archive->addBytes("bad.bin", edit(56, 0));
    open(list("playercars", {kart(list("carbodylist", {modelEntry(bad)}))}));
    std::string trace;
    CarRenderInfo* info = create(0, false, &trace);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getBody(), nullptr);
    EXPECT_NE(trace.find("Car body refused: zero list entry"), std::string::npos) << trace;
}

}  // namespace carlook

namespace carlook_sample {

// The sample title's seven player and seven computer-driven karts load
// their bodies and parts: two wheels for car ids 0, 4 and 6, a propeller
// for 1 and 5, none for 2 and 3; only computer-driven karts have a
// start-line body. Every list loads with its texture.
class SampleKartsTest : public samplefix::SampleTitleArchiveTest {
protected:
    // `infos` was initialised with the base fixture's manager, so it exits before the base
    // tear-down runs.
    void TearDown() override {
        infos.exit();
        SampleTitleArchiveTest::TearDown();
    }
    // True only when there is at least one body list and every body and part list is loaded; empty
    // part slots are skipped.
    static bool allLoaded(const CarRenderInfo& info) {
        for (int k = 0; k < info.getNumCarBodyDisplayList(); ++k)
            if (!info.getCarBodyDisplayList(k)->isLoaded()) return false;
        for (int p = 0; p < ECPT_Max; ++p)
            if (const CarPartRenderInfo* part = info.getCarPartRenderInfo(ECarPartType(p)))
                for (int k = 0; k < part->mModel.getNumDisplayLists(); ++k)
                    if (!part->mModel.getDisplayList(k)->isLoaded()) return false;
        return info.getNumCarBodyDisplayList() > 0;
    }

    CarRenderInfoMgr infos;
};

TEST_F(SampleKartsTest, EveryKartLoadsItsBodiesAndParts) {
    // Part count expected for each car id 0 to 6.
    const int expectedParts[7] = {2, 1, 0, 0, 2, 1, 2};
    for (bool isAI : {false, true}) {
        for (int id = 0; id < 7; ++id) {
            // Fourteen karts are more than the slots allow, so the manager is initialised at the
            // start and again whenever it is full, and no create here is refused.
            if (infos.getCount() == CarRenderInfoMgr::kMaxInfos || infos.getCount() == 0) infos.init(manager.get());
            SCarPart part;
            part.mCarId = id;
            std::string trace;
            CarRenderInfo* info = nullptr;
            trace = qzk_test::captureStdout([&] { info = infos.createCarRenderInfo(&part, Boolean(isAI), False); });
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(trace.find("refused"), std::string::npos) << trace;
            EXPECT_EQ(info->getCarId(), id);
            EXPECT_NE(info->getBody(EBIT_Race), nullptr) << id;
            EXPECT_EQ(info->getBody(EBIT_StartLine) != nullptr, isAI) << id;
            int parts = 0;
            while (parts < ECPT_Max && info->getCarPartRenderInfo(ECarPartType(parts)) != nullptr) ++parts;
            EXPECT_EQ(parts, expectedParts[id]) << id << (isAI ? " ai" : " player");
            EXPECT_TRUE(allLoaded(*info)) << id;
            EXPECT_EQ(info->getBody()->getNumRimPosition(), 4);
            // -1.05 x 4096 = -4300.8, stored as -4301.
            EXPECT_EQ(info->getBody()->getPartPosition(0).z, -4301);  // -1.05
        }
    }
    // One shared texture for all karts.
    EXPECT_EQ(manager->getNumTextureInfo(), 1);
}

}  // namespace carlook_sample
