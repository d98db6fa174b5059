// Every reader of a title's, a player's or a download's file, each with a
// FIFO, a folder or a socket in its file's place, and with a file one byte
// larger than its bound: each names the file and what is wrong with it, and
// returns, so that the game goes on without the file (or stops after the
// name where it cannot). Each read runs in a child process in the test's
// folder that an alarm ends: a FIFO opened for reading waits for a writer
// that never comes, and a reader that throws ends the child.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tinyxml.h>
#include <unistd.h>
#include <vector>

#include "General/Audio/CasporeAudioDevice.h"
#include "General/Audio/SoundProject.h"
#include "General/Base/File.h"
#include "General/Base/Sys.h"
#include "General/Base/XmlFileText.h"
#include "General/ConfigSystem/GameConfig.h"
#include "General/Debug/DebugStartFile.h"
#include "General/External/waf/ArchiveReport.h"
#include "General/External/waf/wafexp.h"
#include "General/Geometry/Motion2DData.h"
#include "General/Geometry/Motion2DDataManager.h"
#include "Platform/AudioMPI.h"
#include "Platform/Control/Reset.h"
#include "Platform/Host/HostDownloads.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumDefs.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumLoader.h"
#include "tests/General/Audio/AudioTestSupport.h"
#include "tests/Support/BoundedChild.h"
#include "tests/Support/OddNodes.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using qzk_test::OddNode;

// One reader: the file it reads (below the working folder, which is the
// test's folder as the title's folder is the game's), its bound in bytes
// (0: it reads only the start of a file of any size), how the game reads it,
// and what it says before the refusal, for the file's path relative to the
// working folder and the working folder (where a reader names the file by
// its whole path).
struct Reader {
    const char* what;
    const char* file;
    uint64_t bound;
    std::function<void(const std::string& path)> read;
    std::function<std::string(const std::string& path, const std::string& folder)> says;
};

// The working folder as the readers see it: relative names are taken from it.
std::string here(const std::string& file) { return fs::current_path().string() + "/" + file; }

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"the XML text", "t.xml", uint64_t{1} << 20,
         [](const std::string& path) {
             std::string text;
             Platform::FileSystem::ReadResult read;
             if (!readXmlFileText(path.c_str(), uint64_t{1} << 20, text, read))
                 std::printf("%s: %s.\n", path.c_str(), read.why.c_str());
         },
         [](const std::string& path, const std::string&) { return path + ": "; }},
        {"the game settings", "Data/GameConfig.xml", ConfigFile::kLargestFile,
         [](const std::string&) { GameConfig config; },
         [](const std::string& path, const std::string&) { return "[ConfigFile] Cannot read \"" + path + "\": "; }},
        {"the sound project", "Data/Sound/QuorinZogKart.soundproject", uint64_t{4} << 20,
         [](const std::string& path) { SoundProject().loadFromFile(path.c_str()); },
         [](const std::string& path, const std::string&) {
             return "[AudioDevice] Sound project " + path + " cannot be read: ";
         }},
        {"the curriculum", CurriculumXml::DATASET_PATH, uint64_t{8} << 20,
         [](const std::string& path) {
             std::vector<Curriculum*> curricula;
             std::string fault;
             if (!loadCurriculumFile(path.c_str(), curricula, fault)) std::printf("%s.\n", fault.c_str());
         },
         [](const std::string& path, const std::string&) { return "cannot read " + path + ": "; }},
        {"the word list", BadWordFilter::BAD_WORD_FILE, uint64_t{1} << 20,
         [](const std::string& path) { BadWordFilter().loadFile(path.c_str()); },
         [](const std::string& path, const std::string&) { return "[BadWordFilter] Cannot read " + path + ": "; }},
        {"a motion", "Data/MotionTrack/wave.xml", Motion2DData::kLargestFile,
         [](const std::string&) { Motion2DData("wave").load("wave"); },
         [](const std::string& path, const std::string&) { return "[Motion2D] " + path + " cannot be read: "; }},
        {"the motion index", Motion2DDataManager::kIndexPath, Motion2DDataManager::kLargestIndex,
         [](const std::string&) { Motion2DDataManager manager; },
         [](const std::string& path, const std::string&) { return "[Motion2D] " + path + " cannot be read: "; }},
        {"a word's sound", "Data/Sound/Material/word/cat.ogg", Platform::Audio::kLargestSoundFile,
         [](const std::string&) {
             qzk_test::enterAudioTitle(fs::current_path());
             qzk_test::Services services;
             qzk_test::writeFile("Data/Sound/QuorinZogKart.soundproject", "<SoundProject/>");
             CasporeAudioDevice* device = services.audioDevice("Data/Sound/QuorinZogKart.soundproject");
             // The title's file refused, the device's own recording is asked for.
             CSystemData::Instance()->SetAudioLibraryPath("/library/");
             if (device->GetPathForWordAudioFile("cat.ogg") != "/library/cat.ogg") std::puts("not the library's");
             services.stopAll();
         },
         [](const std::string& path, const std::string&) { return "[AudioDevice] " + path + " cannot be played: "; }},
        {"a sound file", "Data/Sound/jump.wav", Platform::Audio::kLargestSoundFile,
         [](const std::string& path) {
             Ossivant::Vesk::CAudioMPI audio;
             // Named once however often it is started.
             for (int start = 0; start < 3; ++start)
                 if (audio.StartAudio(Glib::ustring(here(path)), 100, 0, 0) != Ossivant::Vesk::kNoAudioID)
                     std::puts("it plays");
         },
         [](const std::string& path, const std::string& folder) {
             return "audio: the sound file " + folder + "/" + path + " cannot be played: ";
         }},
        {"the debug start file", "debugstart.txt", DebugStartFile::kLargestFile,
         [](const std::string& path) { DebugStartFile().Load(path.c_str()); },
         [](const std::string& path, const std::string&) { return "DebugStartFile: " + path + " cannot be read: "; }},
        {"a download's description", "MDLs/TRD3-0x0018000C-000001/meta.inf", 65536,
         [](const std::string&) {
             CSystemData::Instance()->SetMDLsPath(fs::current_path().string() + "/MDLs/");
             if (sys::microModIsOwner(0)) std::puts("owned");
         },
         [](const std::string& path, const std::string& folder) {
             return "sys: " + folder + "/" + path + " cannot be read: ";
         }},
        {"a file read through File", "Data/language.bin", File::kLargestFile,
         [](const std::string& path) {
             File file;
             if (file.open(path.c_str(), "rb")) std::puts("opened");
         },
         [](const std::string& path, const std::string&) { return "File::open: " + path + " cannot be read: "; }},
        {"an archive", "Data/ui.waf", waf_format::kLargestArchive,
         [](const std::string& path) {
             // As the start-up opens a title's archive: named at once when it does not open.
             if (waf_archive* archive = waf_archive_open(path.c_str(), 0)) waf_archive_close(archive);
             else ReportWhyArchiveDidNotOpen(path.c_str());
         },
         [](const std::string& path, const std::string& folder) {
             return "Archive " + folder + "/" + path + " is unreadable: ";
         }},
        {"a download's package name", "MDLs/PACK/package", 0,
         [](const std::string&) {
             std::string err;
             readDownloads("MDLs", 1, 20, err);
             std::fputs(err.c_str(), stdout);
         },
         [](const std::string& path, const std::string&) { return path + ": "; }},
    };
    return all;
}

class OddReadFiles : public qzk_test::TempFolderTest {
protected:
    void TearDown() override {
        Platform::Control::resetAll();
        TempFolderTest::TearDown();
    }

    // Reads the file as the reader does, in a child working in the test's
    // folder; what it printed.
    qzk_test::ChildRun readInChild(const Reader& reader) {
        return qzk_test::runInBoundedChild(10, path("child.txt"), [&] {
            if (::chdir(dir.c_str()) != 0) return 3;
            reader.read(reader.file);
            return 0;
        });
    }
};

TEST_F(OddReadFiles, AFifoAFolderOrASocketInAFilesPlaceIsNamedAndNoReaderWaits) {
    for (const Reader& reader : readers()) {
        for (OddNode node : qzk_test::kOddNodes) {
            std::string why;
            ASSERT_TRUE(qzk_test::makeOddNode(path(reader.file), node, why)) << why;
            const qzk_test::ChildRun run = readInChild(reader);
            const std::string where = std::string(reader.what) + " as " + qzk_test::oddNodeName(node);
            if (!run.finished) {
                ADD_FAILURE() << where << ": the reader waited or stopped\n" << run.out;
                fs::remove_all(path(reader.file));
                continue;
            }
            EXPECT_EQ(run.status, 0) << where << "\n" << run.out;
            const std::string line = reader.says(reader.file, dir.string()) + qzk_test::oddNodeRefusal(node);
            const size_t at = run.out.find(line);
            EXPECT_NE(at, std::string::npos) << where << ": no \"" << line << "\"\n" << run.out;
            // Said once, and nothing else made of it.
            EXPECT_EQ(run.out.find(line, at + 1), std::string::npos) << where << "\n" << run.out;
            EXPECT_EQ(run.out.find("plays"), std::string::npos) << where << "\n" << run.out;
            EXPECT_EQ(run.out.find("opened"), std::string::npos) << where << "\n" << run.out;
            EXPECT_EQ(run.out.find("owned"), std::string::npos) << where << "\n" << run.out;
            EXPECT_EQ(run.out.find("not the library's"), std::string::npos) << where << "\n" << run.out;
            fs::remove_all(path(reader.file));
        }
    }
}

// A file one byte larger than the reader's bound is refused without being
// read (it is sparse: read, it would cost its size in memory), by its size.
TEST_F(OddReadFiles, AFileLargerThanItsReadersBoundIsRefusedBySize) {
    for (const Reader& reader : readers()) {
        if (reader.bound == 0) continue;
        put(reader.file, "");
        fs::resize_file(path(reader.file), reader.bound + 1);
        const qzk_test::ChildRun run = readInChild(reader);
        ASSERT_TRUE(run.finished) << reader.what << "\n" << run.out;
        const std::string line = reader.says(reader.file, dir.string()) + "it is " + std::to_string(reader.bound + 1) +
                                 " bytes, more than the " + std::to_string(reader.bound) + " it can hold";
        EXPECT_NE(run.out.find(line), std::string::npos) << reader.what << ": no \"" << line << "\"\n" << run.out;
        fs::remove(path(reader.file));
    }
}

}  // namespace
