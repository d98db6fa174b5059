// The picture readers: UDI, TGA and BMP from memory, files and archive
// entries, the reader chosen by extension, and the refusal of damaged or
// hostile files without reading past their end.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "General/RenderSystem/Image/BMPImage.h"
#include "General/RenderSystem/Image/ImageData.h"
#include "General/RenderSystem/Image/TGAImage.h"
#include "General/RenderSystem/Image/UDImage.h"
#include "tests/General/RenderSystem/PictureFixtures.h"
#include "tests/Support/TestSupport.h"

using picfix::bytes;

namespace {

// Copies length bytes from the pixel buffer, so pixels must be non-null whenever length is above
// zero; refused reads are checked through the pointer itself instead.
std::string pixelsOf(const BMPData& d) { return std::string(reinterpret_cast<const char*>(d.pixels.get()), d.length); }

// A heap copy of exactly the file's bytes, so that AddressSanitizer sees any
// read past its end.
int udiFromMemory(const std::string& file, BMPData* out) {
    std::vector<unsigned char> copy(file.begin(), file.end());
    return LoadUDIFromMemory(copy.data(), copy.size(), out);
}
// The same exact-size heap copy for the TGA reader, so a read past the end is caught.
int tgaFromMemory(const std::string& file, BMPData* out) {
    std::vector<unsigned char> copy(file.begin(), file.end());
    return LoadTGAFromMemory(copy.data(), copy.size(), out);
}
// The same exact-size heap copy for the BMP reader.
int bmpFromMemory(const std::string& file, BMPFile* out) {
    std::vector<unsigned char> copy(file.begin(), file.end());
    return LoadBMPFromMemory(copy.data(), copy.size(), out);
}

// Byte i is i × 7 + 1 modulo 256. Since 7 is odd, the first 256 bytes are all different (1, 8, 15,
// …), so a shifted, dropped or reordered byte changes the string.
std::string counting(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(i * 7 + 1));
    return s;
}

}  // namespace

// A temporary folder whose "pics" folder is packed into an archive.
class PictureFolderTest : public qzk_test::TempFolderTest {
protected:
    // The archive is closed before the base class removes the folder; it stays null when pack was
    // never called or failed.
    void TearDown() override {
        if (archive != nullptr) waf_archive_close(archive);
        qzk_test::TempFolderTest::TearDown();
    }
    // Packs dir/pics into p.waf and opens it.
    void pack() {
        // Runs the external archive tool with quoted paths. A non-zero exit fails the test
        // fatally, and callers wrap pack in ASSERT_NO_FATAL_FAILURE so that they stop too.
        ASSERT_EQ(qzk_test::runTool("qzk_waf", "pack " + qzk_test::shellQuote(path("p.waf")) + " " +
                                                   qzk_test::shellQuote(path("pics"))),
                  0);
        archive = waf_archive_open(path("p.waf").c_str(), 0);
        ASSERT_NE(archive, nullptr);
    }
    waf_archive* archive = nullptr;
};

// ---- UDI ---------------------------------------------------------------

struct UdiCase {
    const char* what;
    picfix::Udi udi;
    // The number of bytes the file and archive readers should hand over, computed from the header
    // numbers and not from the data's length.
    size_t pixelBytes;
};

class UdiReadTest : public PictureFolderTest, public ::testing::WithParamInterface<UdiCase> {};

// Each case is written once, packed, and then read from memory, from its path and from the archive
// entry. result starts at -99, a value none of the assertions accept, so a source that is never
// read fails.
TEST_P(UdiReadTest, DeliversTheHeaderNumbersAndPixelsFromMemoryFileAndArchive) {
    const UdiCase& c = GetParam();
    std::string file = picfix::udiFile(c.udi);
    put("pics/p.udi", file);
    ASSERT_NO_FATAL_FAILURE(pack());
    for (int source = 0; source < 3; ++source) {
        SCOPED_TRACE(source);
        BMPData d;
        int result = -99;
        if (source == 0) result = udiFromMemory(file, &d);
        if (source == 1) result = LoadUDIFile(path("pics/p.udi").c_str(), &d);
        if (source == 2) {
            waf_file* entry = waf_open(archive, "p.udi");
            result = LoadUDIFile(entry, &d);
            waf_close(entry);
        }
        ASSERT_EQ(result, 0);
        EXPECT_EQ(d.width, c.udi.width);
        EXPECT_EQ(d.height, c.udi.height);
        EXPECT_EQ(d.bitsPerPixel, c.udi.bits);
        EXPECT_EQ(d.pixelFormat, c.udi.pixelFormat);
        EXPECT_EQ(d.paletteType, c.udi.paletteType);
        // The memory reader hands over the whole unpacked data, the others
        // as many bytes as the numbers call for.
        std::string expected = source == 0 ? c.udi.data : c.udi.data.substr(0, c.pixelBytes);
        EXPECT_EQ(pixelsOf(d), expected);
    }
}

// Udi fields are width, height, compression, pixel format, bits, palette type and data. 2×2 at 32
// bits is 16 bytes; the 16-entry palette at 32 bits is 64 bytes plus 16 texels at two per byte,
// making 72; 256 entries at 16 bits is 512 bytes plus 4 index bytes. Tests are named by index
// because the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Forms, UdiReadTest,
    ::testing::Values(
        UdiCase{"stored RGBA8 2x2", {2, 2, 0, 1, 32, 0, counting(16)}, 16},
        UdiCase{"zlib R5G6B5 4x2", {4, 2, 1, 3, 16, 0, counting(16)}, 16},
        // 16 entries of 4 bytes then 4 x 4 / 2 index bytes.
        UdiCase{"palette16 4x4", {4, 4, 0, 1, 32, 1, counting(72)}, 72},
        // An odd texel count keeps its last 4-bit index: 3 texels need 2 bytes.
        UdiCase{"palette16 odd", {3, 1, 1, 2, 16, 1, counting(32 + 2)}, 34},
        UdiCase{"palette256 2x2", {2, 2, 1, 3, 16, 2, counting(512 + 4)}, 516},
        UdiCase{"extra bytes kept by memory", {1, 1, 0, 0, 24, 0, counting(5)}, 3}),
    [](const ::testing::TestParamInfo<UdiCase>& info) { return "case" + std::to_string(info.index); });

struct UdiRefusal {
    const char* what;
    std::string file;
    bool memoryToo;  // refused from memory as well (not only from files)
};

// The good file is 4×4 at 32 bits stored uncompressed: 36 header bytes plus 64 data bytes, 100 in
// all. The header offsets used below are the unpacked size at 8, the file size at 12, width at 16,
// height at 18, compression at 20 and palette type at 27.
std::vector<UdiRefusal> udiRefusals() {
    std::vector<UdiRefusal> r;
    picfix::Udi ok{4, 4, 0, 1, 32, 0, counting(64)};
    std::string good = picfix::udiFile(ok);
    auto patched = [&](size_t at, uint32_t v) {
        std::string s = good;
        picfix::set32(s, at, v);
        return s;
    };
    r.push_back({"file size field one more than the file", patched(12, 101), true});
    // A file size field one below the true size is refused only when reading from files, so
    // memoryToo is false and the memory reader is not checked for this case.
    r.push_back({"file size field one less than the file", patched(12, 99), false});
    r.push_back({"tag", "UDJ" + good.substr(3), true});
    r.push_back({"tag without its zero", "UDIX" + good.substr(4), true});
    // Uncompressed data requires the unpacked size to equal the file size, 100; 96 and 104 are
    // each refused.
    r.push_back({"stored, unpacked size under the file size", patched(8, 96), true});
    r.push_back({"stored, unpacked size over the file size", patched(8, 104), true});
    // Both size fields claim 20 bytes, less than the 36-byte header, and the file is cut back to
    // just its header.
    r.push_back({"sizes under the header", [&] {
                     std::string s = patched(8, 20);
                     picfix::set32(s, 12, 20);
                     return s.substr(0, 36);
                 }(),
                 true});
    {
        // A sound zlib stream under another compression value.
        picfix::Udi z = ok;
        z.compression = 1;
        std::string s = picfix::udiFile(z);
        // Byte 20 is the compression value; the stream stays valid zlib, so only the value 2 can
        // cause the refusal.
        s[20] = 2;
        r.push_back({"compression 2", s, true});
    }
    {
        std::string s = good;
        s[27] = 3;
        r.push_back({"palette type 3", s, true});
    }
    {
        std::string s = good;
        s[16] = 5;  // width 5: 80 bytes needed, 64 present
        r.push_back({"unpacked data shorter than the pixels", s, true});
    }
    {
        picfix::Udi z = ok;
        z.compression = 1;
        std::string s = picfix::udiFile(z);
        // With compression the unpacked field is 36 plus the inflated length of 64; 65 and 63 each
        // disagree with what the stream actually gives.
        picfix::set32(s, 8, 36 + 65);  // claims one byte more than the stream gives
        r.push_back({"zlib stream one byte short", s, true});
        std::string t = picfix::udiFile(z);
        picfix::set32(t, 8, 36 + 63);  // claims one byte less
        r.push_back({"zlib stream one byte long", t, true});
        std::string u = picfix::udiFile(z);
        // Offset 40 lies four bytes into the stored zlib stream, which starts right after the
        // 36-byte header.
        u[40] ^= 0x55;
        r.push_back({"damaged zlib stream", u, true});
        std::string v = picfix::udiFile(z);
        picfix::set32(v, 8, 0xFFFFFFF0u);  // 4 GiB from a few bytes
        // Width and height both become 65535, matching the huge claimed unpacked size, so only the
        // stream's real output can expose the claim.
        v[16] = v[17] = v[18] = v[19] = static_cast<char>(0xFF);
        r.push_back({"inflated size beyond what deflate can give", v, true});
    }
    r.push_back({"header cut short", good.substr(0, 35), true});
    r.push_back({"three bytes", good.substr(0, 3), true});
    {
        // 65535 × 65535 texels at 255 bits need well over 2^32 bytes, while the file carries
        // eight.
        picfix::Udi big{0xFFFF, 0xFFFF, 0, 1, 255, 0, counting(8)};
        r.push_back({"pixel length beyond 32 bits", picfix::udiFile(big), true});
    }
    return r;
}

// Each case becomes its own file, c0.udi, c1.udi and so on, and all are packed together. Path and
// entry reads must both return -2, and the output pixels stay null after every refusal; a null
// entry and a missing path give -2 as well.
TEST_F(PictureFolderTest, UdiRefusalsFromMemoryFileAndArchive) {
    std::vector<UdiRefusal> cases = udiRefusals();
    for (size_t i = 0; i < cases.size(); ++i) put("pics/c" + std::to_string(i) + ".udi", cases[i].file);
    ASSERT_NO_FATAL_FAILURE(pack());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        std::string name = "c" + std::to_string(i) + ".udi";
        BMPData d;
        EXPECT_EQ(LoadUDIFile(path("pics/" + name).c_str(), &d), -2);
        waf_file* entry = waf_open(archive, name.c_str());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(LoadUDIFile(entry, &d), -2);
        waf_close(entry);
        if (cases[i].memoryToo) {
            EXPECT_EQ(udiFromMemory(cases[i].file, &d), -2);
        }
        EXPECT_EQ(d.pixels, nullptr);
    }
    BMPData d;
    EXPECT_EQ(LoadUDIFile(static_cast<waf_file*>(nullptr), &d), -2);
    EXPECT_EQ(LoadUDIFile(path("missing.udi").c_str(), &d), -2);
}

// The path of exactly 511 characters loads and the one of 512 is refused. Folders of 99 characters
// are added so that no single name nears the usual 255-byte component limit. With a 30-character
// base, four folders bring it to 430 and the file name takes 77 'n's plus ".udi".
TEST_F(PictureFolderTest, UdiPathsLongerThanTheirBufferAreRefusedNotCut) {
    std::string file = picfix::udiFile({1, 1, 0, 1, 32, 0, bytes({1, 2, 3, 4})});
    // Folders that bring the path to exactly 511 characters, then to 512.
    std::string base = dir.string() + "/";
    std::string folders;
    while (base.size() + folders.size() + 100 + 6 < 511) folders += std::string(99, 'f') + "/";
    std::string fits = folders + std::string(511 - base.size() - folders.size() - 4, 'n') + ".udi";
    std::string longer = folders + std::string(512 - base.size() - folders.size() - 4, 'n') + ".udi";
    put(fits, file);
    put(longer, file);
    ASSERT_EQ((base + fits).size(), 511u);
    BMPData d;
    EXPECT_EQ(LoadUDIFile((base + fits).c_str(), &d), 0);
    EXPECT_EQ(LoadUDIFile((base + longer).c_str(), &d), -2);
}

// The memory reader refuses a buffer one byte shorter than the stored data, accepts trailing bytes
// without passing them on, and refuses a null buffer.
TEST(UdiMemoryTest, StoredDataMustLieInsideTheBuffer) {
    picfix::Udi ok{2, 2, 0, 1, 32, 0, counting(16)};
    std::string file = picfix::udiFile(ok);
    BMPData d;
    EXPECT_EQ(udiFromMemory(file.substr(0, file.size() - 1), &d), -2);
    EXPECT_EQ(udiFromMemory(file + "trailing", &d), 0);
    EXPECT_EQ(pixelsOf(d), ok.data);
    EXPECT_EQ(LoadUDIFromMemory(nullptr, 100, &d), -2);
}

// ---- TGA ---------------------------------------------------------------

struct TgaCase {
    const char* what;
    std::string file;
    int result;
    uint32_t width, height, bits;
    std::string pixels;
};

// A refusal is expected as -2 with empty numbers, which the test skips in favour of checking that
// pixels stay null.
TgaCase refused(const char* what, const std::string& file) { return {what, file, -2, 0, 0, 0, ""}; }

// tgaFile takes image type, width, height, bits, descriptor and data. Descriptor 0x20 marks the
// top row first and 0 the bottom row first, as the case names state; type 2 is uncompressed and
// type 10 run-length.
std::vector<TgaCase> tgaCases() {
    using picfix::tgaFile;
    std::vector<TgaCase> c;
    c.push_back({"24-bit B,G,R becomes R,G,B", tgaFile(2, 1, 1, 24, 0x20, bytes({10, 20, 30})), 0, 1, 1, 24,
                 bytes({30, 20, 10})});
    c.push_back({"32-bit B,G,R,A becomes A,R,G,B", tgaFile(2, 1, 1, 32, 0x20, bytes({1, 2, 3, 4})), 0, 1, 1, 32,
                 bytes({4, 3, 2, 1})});
    // Rows stored bottom first as (1,2,3) then (4,5,6) are reversed, and each pixel is swapped to
    // R,G,B, giving 6,5,4 then 3,2,1.
    c.push_back({"bottom row first is turned over", tgaFile(2, 1, 2, 24, 0, bytes({1, 2, 3, 4, 5, 6})), 0, 1, 2,
                 24, bytes({6, 5, 4, 3, 2, 1})});
    c.push_back({"top row first stays", tgaFile(2, 1, 2, 24, 0x20, bytes({1, 2, 3, 4, 5, 6})), 0, 1, 2, 24,
                 bytes({3, 2, 1, 6, 5, 4})});
    c.push_back({"16 bits stay as stored", tgaFile(2, 2, 1, 16, 0x20, bytes({1, 2, 3, 4})), 0, 2, 1, 16,
                 bytes({1, 2, 3, 4})});
    // A packet byte with its top bit set repeats the next pixel (low 7 bits + 1) times: 0x83 gives
    // four copies of (1,2,3). Without the top bit it copies that many pixels: 0x03 gives four. 4 +
    // 4 matches the width of 8.
    c.push_back({"run-length 0x83 repeats, 0x03 copies",
                 tgaFile(10, 8, 1, 24, 0x20,
                         bytes({0x83, 1, 2, 3, 0x03, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})),
                 0, 8, 1, 24,
                 bytes({3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 12, 11, 10, 15, 14, 13, 18, 17, 16, 21, 20, 19})});
    // 0x00 copies one pixel and 0x80 repeats one, one per row; the rows are turned over and each
    // B,G,R,A becomes A,R,G,B, so (5,6,7,8) comes out first as 8,7,6,5.
    c.push_back({"run-length 32 bits, bottom row first",
                 tgaFile(10, 1, 2, 32, 0, bytes({0x00, 1, 2, 3, 4, 0x80, 5, 6, 7, 8})), 0, 1, 2, 32,
                 bytes({8, 7, 6, 5, 4, 3, 2, 1})});
    // An empty picture with a large width still succeeds, with no pixels.
    c.push_back({"no rows, bottom row first", tgaFile(2, 0x1200, 0, 24, 0, ""), 0, 0x1200, 0, 24, ""});
    c.push_back({"no columns, bottom row first", tgaFile(2, 0, 3, 24, 0, ""), 0, 0, 3, 24, ""});
    // Refusals.
    c.push_back(refused("last packet runs past the picture", tgaFile(10, 2, 1, 24, 0x20, bytes({0x82, 1, 2, 3}))));
    c.push_back(refused("literal packet runs past the picture",
                        tgaFile(10, 1, 1, 24, 0x20, bytes({0x01, 1, 2, 3, 4, 5, 6}))));
    // A literal packet of two 24-bit pixels needs 6 data bytes but only 4 follow.
    c.push_back(refused("packet data cut short", tgaFile(10, 2, 1, 24, 0x20, bytes({0x01, 1, 2, 3, 4}))));
    c.push_back(refused("packets end early", tgaFile(10, 3, 1, 24, 0x20, bytes({0x80, 1, 2, 3}))));
    c.push_back(refused("run-length at 16 bits", tgaFile(10, 1, 1, 16, 0x20, bytes({0x80, 1, 2}))));
    c.push_back(refused("run-length at 8 bits", tgaFile(10, 1, 1, 8, 0x20, bytes({0x80, 1}))));
    c.push_back(refused("grey image type 3", tgaFile(3, 1, 1, 8, 0x20, bytes({1}))));
    {
        std::string f = tgaFile(2, 1, 1, 24, 0x20, bytes({1, 2, 3}));
        // Byte 0 is the length of the identification field, and the reader refuses any non-zero
        // length.
        f[0] = 1;
        c.push_back(refused("identification field", f));
    }
    // 2×2 at 32 bits needs 16 bytes and only 15 are given.
    c.push_back(refused("pixels cut short", tgaFile(2, 2, 2, 32, 0x20, std::string(15, 'x'))));
    c.push_back(refused("header cut short", tgaFile(2, 1, 1, 24, 0x20, "").substr(0, 17)));
    // 0xFF is a single run of 128 pixels, against 65535 × 65535 pixels claimed, from five data
    // bytes.
    c.push_back(refused("huge run-length picture from a few bytes",
                        tgaFile(10, 0xFFFF, 0xFFFF, 32, 0x20, bytes({0xFF, 1, 2, 3, 4}))));
    return c;
}

// Each case must return its exact code; refusals leave pixels null, and successes report palette
// type and pixel format 0.
TEST(TgaReadTest, DecodesAndRefusesFromMemory) {
    for (const TgaCase& c : tgaCases()) {
        SCOPED_TRACE(c.what);
        BMPData d;
        ASSERT_EQ(tgaFromMemory(c.file, &d), c.result);
        if (c.result != 0) {
            EXPECT_EQ(d.pixels, nullptr);
            continue;
        }
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        EXPECT_EQ(d.bitsPerPixel, c.bits);
        EXPECT_EQ(d.paletteType, 0u);
        EXPECT_EQ(d.pixelFormat, 0u);
        EXPECT_EQ(pixelsOf(d), c.pixels);
    }
}

// Reading from files reports a missing path and a null entry as -3 but an empty file as -2, unlike
// the UDI reader, which gives -2 for both.
TEST_F(PictureFolderTest, TgaFromFilesAndEntries) {
    std::string file = picfix::tgaFile(2, 1, 1, 24, 0x20, bytes({10, 20, 30}));
    put("pics/a.tga", file);
    put("pics/empty.tga", "");
    ASSERT_NO_FATAL_FAILURE(pack());
    BMPData d;
    EXPECT_EQ(LoadTGAFile(path("pics/a.tga").c_str(), &d), 0);
    EXPECT_EQ(pixelsOf(d), bytes({30, 20, 10}));
    EXPECT_EQ(LoadTGAFile(path("pics/missing.tga").c_str(), &d), -3);
    EXPECT_EQ(LoadTGAFile(path("pics/empty.tga").c_str(), &d), -2);
    EXPECT_EQ(LoadTGAFile(static_cast<waf_file*>(nullptr), &d), -3);
    waf_file* entry = waf_open(archive, "a.tga");
    BMPData e;
    EXPECT_EQ(LoadTGAFile(entry, &e), 0);
    EXPECT_EQ(pixelsOf(e), bytes({30, 20, 10}));
    waf_close(entry);
}

// ---- BMP ---------------------------------------------------------------

TEST(BmpReadTest, KeepsHeadersPaletteAndRowsAsStored) {
    // BMP rows come back byte for byte as stored, with no channel swap or row flip.
    BMPFile f;
    ASSERT_EQ(bmpFromMemory(picfix::bmpFile(2, 2, 24, counting(12)), &f), 0);
    EXPECT_EQ(f.width(), 2);
    EXPECT_EQ(f.height(), 2);
    EXPECT_EQ(f.bitCount(), 24);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.pixels.get()), f.length), counting(12));

    // Each palette entry is stored as (i, 100, 200, 0); the reader reverses the first three bytes,
    // so entry 7 reads 200, 100, 7, and the fourth slot holds 4 instead of the stored 0.
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += bytes({i, 100, 200, 0});
    BMPFile p;
    ASSERT_EQ(bmpFromMemory(picfix::bmpFile(2, 1, 8, bytes({7, 9}), palette), &p), 0);
    EXPECT_EQ(p.palette[7][0], 200);
    EXPECT_EQ(p.palette[7][1], 100);
    EXPECT_EQ(p.palette[7][2], 7);
    EXPECT_EQ(p.palette[7][3], 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.pixels.get()), p.length), bytes({7, 9}));
}

// Offsets: width at 18 and height at 22 in the information header; the good file is 2×2 at 32 bits
// with 16 bytes of rows.
TEST(BmpReadTest, RefusesHostileHeaders) {
    std::string good = picfix::bmpFile(2, 2, 32, counting(16));
    auto patched = [&](size_t at, uint32_t v) {
        std::string s = good;
        picfix::set32(s, at, v);
        return s;
    };
    struct Refusal {
        const char* what;
        std::string file;
        int result;
    } cases[] = {
        {"not a BMP", "XM" + good.substr(2), -4},
        {"one byte", "B", -4},
        {"headers cut short", good.substr(0, 53), -2},
        {"negative height (top row first)", patched(22, static_cast<uint32_t>(-2)), -2},
        {"height INT_MIN", patched(22, static_cast<uint32_t>(INT_MIN)), -2},
        {"negative width", patched(18, static_cast<uint32_t>(-2)), -2},
        {"width and height -1, whose product wraps to one",
         [&] {
             std::string s = patched(18, 0xFFFFFFFFu);
             picfix::set32(s, 22, 0xFFFFFFFFu);
             return s;
         }(),
         -2},
        {"no columns and a negative height", [&] {
             // Zero columns make the pixel size zero whatever the height, yet the negative height
             // is still refused.
             std::string s = patched(18, 0);
             picfix::set32(s, 22, static_cast<uint32_t>(-3));
             return s;
         }(), -2},
        {"pixels cut short", good.substr(0, good.size() - 1), -2},
        {"huge size claimed", patched(18, 0x7FFFFFFF), -2},
        {"palette cut short", picfix::bmpFile(1, 1, 8, "", std::string(1023, 'p')), -2},
    };
    // Every refusal must leave pixels null, including those that fail before any allocation.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        BMPFile f;
        EXPECT_EQ(bmpFromMemory(c.file, &f), c.result);
        EXPECT_EQ(f.pixels, nullptr);
    }
}

// ---- Choosing the reader -------------------------------------------------

class ImageFileTest : public PictureFolderTest {
protected:
    // Pictures of each kind are written under varied names, including upper case, a longer and a
    // shorter extension, and no extension, then packed, so each name can be read both by path and
    // as an archive entry.
    void SetUp() override {
        PictureFolderTest::SetUp();
        put("pics/b32.bmp", picfix::bmpFile(1, 1, 32, bytes({1, 2, 3, 4})));
        put("pics/b24.bmp", picfix::bmpFile(4, 1, 24, counting(12)));
        std::string palette(1024, '\0');
        put("pics/b8.bmp", picfix::bmpFile(4, 1, 8, counting(4), palette));
        put("pics/up.BMP", picfix::bmpFile(1, 1, 32, bytes({1, 2, 3, 4})));
        put("pics/long.bmpx", picfix::bmpFile(1, 1, 32, bytes({1, 2, 3, 4})));
        put("pics/t.tga", picfix::tgaFile(2, 1, 1, 24, 0x20, bytes({10, 20, 30})));
        put("pics/u.udi", picfix::udiFile({1, 1, 1, 0, 24, 0, bytes({5, 6, 7})}));
        put("pics/short.bm", picfix::bmpFile(1, 1, 32, bytes({1, 2, 3, 4})));
        put("pics/x.png", "png");
        put("pics/noext", "x");
        ASSERT_NO_FATAL_FAILURE(pack());
    }
};

TEST_F(ImageFileTest, ExtensionPicksTheReaderForEntriesAndPaths) {
    struct Case {
        const char* name;
        int result;
        std::string pixels;
    } cases[] = {
        {"b32.bmp", 0, bytes({4, 3, 2, 1})},
        {"b24.bmp", 0, bytes({3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}).substr(0, 12)},
        {"up.BMP", 0, bytes({4, 3, 2, 1})},
        {"long.bmpx", 0, bytes({4, 3, 2, 1})},
        {"t.tga", 0, bytes({30, 20, 10})},
        {"u.udi", 0, bytes({5, 6, 7})},
        {"b8.bmp", -2, ""},
        {"short.bm", -4, ""},
        {"x.png", -5, ""},
        {"noext", -4, ""},
        {"dir.tga/noext", -4, ""},  // a dot in a folder name is no extension
        {"missing.bmp", -5, ""},
        {"missing.tga", -3, ""},
        {"missing.udi", -2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected = c.pixels;
        // The 24-bit BMP output is stored B,G,R turned into R,G,B per pixel, so the expected bytes
        // are rebuilt from the raw pattern instead of the literal in the table.
        if (std::string(c.name) == "b24.bmp") {
            std::string raw = counting(12);
            expected.clear();
            for (int i = 0; i < 12; i += 3) expected += {raw[i + 2], raw[i + 1], raw[i]};
        }
        BMPData fromPath;
        EXPECT_EQ(LoadImageFromFile(path(std::string("pics/") + c.name).c_str(), &fromPath), c.result);
        waf_file* entry = waf_open(archive, c.name);
        BMPData fromEntry;
        EXPECT_EQ(LoadImageFromFile(entry, c.name, &fromEntry), c.result);
        waf_close(entry);
        if (c.result == 0) {
            EXPECT_EQ(pixelsOf(fromPath), expected);
            EXPECT_EQ(pixelsOf(fromEntry), expected);
        }
    }
    BMPData d;
    // An entry read needs a non-null entry, a non-empty name and an output; any of them missing
    // gives -6.
    EXPECT_EQ(LoadImageFromFile(static_cast<waf_file*>(nullptr), "", &d), -6);
    EXPECT_EQ(LoadImageFromFile(static_cast<waf_file*>(nullptr), nullptr, &d), -6);
    EXPECT_EQ(LoadImageFromFile(static_cast<waf_file*>(nullptr), "a.tga", nullptr), -6);
}

// A successful load replaces the name and the numbers; for 4 pixels at 24 bits, bytesPerRow is 4 ×
// 3 = 12.
TEST_F(ImageFileTest, ImageDataTakesThePictureOrKeepsThePreviousOne) {
    ImageData image;
    ASSERT_TRUE(image.Load(archive, "b24.bmp"));
    EXPECT_EQ(image.name(), "b24.bmp");
    EXPECT_EQ(image.width(), 4u);
    EXPECT_EQ(image.height(), 1u);
    EXPECT_EQ(image.bitsPerPixel(), 24u);
    EXPECT_EQ(image.bytesPerRow(), 12u);
    EXPECT_EQ(image.bytesInAll(), 12u);
    EXPECT_EQ(image.loaded(), 1);
    const unsigned char* before = image.pixels();
    // Failed loads, from a missing entry, a null name or an unknown extension, leave the earlier
    // picture in place, pixel pointer included.
    EXPECT_FALSE(image.Load(archive, "missing.tga"));
    EXPECT_FALSE(image.Load(archive, nullptr));
    EXPECT_FALSE(image.Load(path("pics/x.png").c_str()));
    EXPECT_EQ(image.name(), "b24.bmp");
    EXPECT_EQ(image.pixels(), before);
    ASSERT_TRUE(image.Load(path("pics/u.udi").c_str()));
    // Loading from a path stores the full path as the name, while an archive load stores only the
    // entry name.
    EXPECT_EQ(image.name(), path("pics/u.udi"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.pixels()), image.length()), bytes({5, 6, 7}));
    // Unload frees the pixels and resets the name, the numbers and the loaded flag.
    image.Unload();
    EXPECT_EQ(image.pixels(), nullptr);
    EXPECT_EQ(image.name(), "");
    EXPECT_EQ(image.width(), 0u);
    EXPECT_EQ(image.loaded(), 0);
}
