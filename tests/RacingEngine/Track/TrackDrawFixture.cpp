// The drawable ring: the generator's images with spliced display lists.
#include "TrackDrawFixture.h"

#include <cstring>
#include <sstream>

#include "General/RenderSystem/DisplayList/RunTimePVS.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "tests/RacingEngine/Track/TrackFixture.h"
#include "tests/Support/PackArchive.h"

namespace trackdraw {

namespace {

// Rounds the size up to a multiple of 4 and pads with zero bytes (13 becomes 16, 16 stays 16), so
// each blob and the table after it start on a 4-byte boundary.
void align4(trk::Bytes& b) { b.resize((b.size() + 3) & ~size_t(3), 0); }

// The four bytes of `v` in the host's byte order, used to build the ".pvsi" words.
std::string word(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

}  // namespace

// Two triangles with six vertices, all at height y, cover the square: (x0,z0),(x0,z1),(x1,z0) and
// (x1,z0),(x0,z1),(x1,z1). For x = 0 and half = 4, x runs from -4 to 4. The one range spans all
// six vertices, and the white colour is appended only when `colours` is set.
std::string quadMesh(const ListSpec& s) {
    std::ostringstream m;
    const char* rgba = s.colours ? " rgba8 255 255 255 255" : "";
    const double x0 = s.x - s.half, x1 = s.x + s.half, z0 = s.z - s.half, z1 = s.z + s.half;
    m << "mesh\n";
    m << "vertex " << x0 << " " << s.y << " " << z0 << " uv 0 0" << rgba << "\n";
    m << "vertex " << x0 << " " << s.y << " " << z1 << " uv 0 1" << rgba << "\n";
    m << "vertex " << x1 << " " << s.y << " " << z0 << " uv 1 0" << rgba << "\n";
    m << "vertex " << x1 << " " << s.y << " " << z0 << " uv 1 0" << rgba << "\n";
    m << "vertex " << x0 << " " << s.y << " " << z1 << " uv 0 1" << rgba << "\n";
    m << "vertex " << x1 << " " << s.y << " " << z1 << " uv 1 1" << rgba << "\n";
    m << "range list 0 0 6\n";
    return m.str();
}

DrawableRing::DrawableRing(const std::string& folder)
    : mArchive(std::make_unique<racefix::RaceArchive>(folder)), mFolder(folder) {}

// The visibility pointer is cleared before `mPvs` is closed, so PVS is never left holding a closed
// archive.
DrawableRing::~DrawableRing() {
    PVS::SetVisibilityArchive(nullptr);
    if (mPvs != nullptr) waf_archive_close(mPvs);
    mArchive.reset();
}

// Generator options send the build down the other path. Otherwise the default ring's graphics
// image gets one spliced list per ListSpec.
bool DrawableRing::open(const Build& build) {
    if (!build.generatorArgs.empty()) return openGenerated(build);
    trk::Images images = trk::generate(trackgen::Options{});
    trk::Bytes& g = images.graphics;
    const size_t n = build.lists.size();
    std::vector<int> textureIds;
    // Texture k is added in list order, so it lines up with material k of list k.
    for (size_t k = 0; k < n; ++k)
        textureIds.push_back(mArchive->addSolidTexture("t" + std::to_string(k), build.lists[k].colour));
    std::vector<uint32_t> blobAt(n, 0);
    for (size_t k = 0; k < n; ++k) {
        const ListSpec& s = build.lists[k];
        // One model per list: material k of the track's texture table.
        const std::string model = mArchive->buildModel("list" + std::to_string(k) + ".bin",
                                                       {quadMesh(s) + "material " + std::to_string(k) + "\n"});
        // The model's word at offset 4 locates a table, and the table's first word is the list's
        // offset. The list bytes run from that offset to the model's end.
        if (model.size() < 12) return false;
        uint32_t table = 0, listOff = 0;
        std::memcpy(&table, model.data() + 4, 4);
        std::memcpy(&listOff, model.data() + table, 4);
        align4(g);
        // Each blob is stamped at fixed offsets: its list index (16-bit) at +4 and its fixed-point
        // radius at +16.
        blobAt[k] = uint32_t(g.size());
        g.insert(g.end(), model.begin() + listOff, model.end());
        trk::put16(g, blobAt[k] + 4, uint16_t(k));
        trk::put32(g, blobAt[k] + 16, uint32_t(trk::fx(s.radius)));
    }
    align4(g);
    // The table holds n blob offsets, then n positions of 12 bytes each, then n flag words, 20n
    // bytes in all. For n = 6, positions start at table+24 and flags at table+96.
    const size_t table = g.size();
    g.resize(table + 4 * n + 12 * n + 4 * n, 0);
    for (size_t k = 0; k < n; ++k) {
        const ListSpec& s = build.lists[k];
        // An empty slot writes offset 0 instead of the blob's offset.
        trk::put32(g, table + 4 * k, s.nullSlot ? 0 : blobAt[k]);
        trk::put32(g, table + 4 * n + 12 * k, uint32_t(trk::fx(s.x)));
        trk::put32(g, table + 4 * n + 12 * k + 4, uint32_t(trk::fx(s.y)));
        trk::put32(g, table + 4 * n + 12 * k + 8, uint32_t(trk::fx(s.z)));
        trk::put32(g, table + 16 * n + 4 * k, s.flags);
    }
    // These header fields record the list count (twice) and where the offsets, positions and flags
    // begin.
    trk::put16(g, 2, uint16_t(n));
    trk::put32(g, 12, uint32_t(table));
    trk::put32(g, 16, uint32_t(table + 4 * n));
    trk::put32(g, 60, uint32_t(n));
    trk::put32(g, 64, uint32_t(table + 16 * n));

    // Damage runs after splicing and before packing, so it edits exactly the bytes the loader will
    // read.
    if (build.damage) build.damage(images.collision, g);
    // The collision file is added first and the graphics file second; the "model" array keeps that
    // order.
    const int col = mArchive->addBytes("track.col", std::string(images.collision.begin(), images.collision.end()));
    const int gfx = mArchive->addBytes("track.gfx", std::string(g.begin(), g.end()));
    std::string tree = "<resource name=\"track\"><array name=\"model\" type=\"fileid\"><item>" + std::to_string(col) +
                       "</item><item>" + std::to_string(gfx) + "</item></array>";
    if (build.textures != Build::Textures::None) {
        tree += "<resource name=\"textures\"><array name=\"texture\" type=\"resource\">";
        for (int id : textureIds)
            tree += "<resource><array name=\"name\" type=\"fileid\"><item>" + std::to_string(id) +
                    "</item></array></resource>";
        tree += "</array></resource>";
    }
    // Extra track members go inside the track record; extra root members follow it at the root.
    tree += build.extraTrackMembers + "</resource>" + build.extraRootMembers;
    mArchive->setTree(tree);

    // Raw bytes win over cells. Otherwise the words are the tag, the cell count, then each cell's
    // count and entries; cells {{0,2},{}} give 6 words.
    if (build.pvs || !build.pvsBytes.empty()) {
        std::string bytes = build.pvsBytes;
        if (bytes.empty()) {
            bytes = word(PVS::PVS_TAG) + word(uint32_t(build.cells.size()));
            for (const auto& cell : build.cells) {
                bytes += word(uint32_t(cell.size()));
                for (uint32_t e : cell) bytes += word(e);
            }
        }
        const std::string dir = mFolder + "/pvs-src";
        qzk_test::writeFile(dir + "/TrackID_0.pvsi", bytes);
        mPvs = qzk_test::packArchive(dir, mFolder + "/pvs.waf");
        if (mPvs == nullptr) return false;
    }
    // Without a visibility file `mPvs` is null here, which clears any earlier archive.
    PVS::SetVisibilityArchive(mPvs);
    return mArchive->open();
}

bool DrawableRing::openGenerated(const Build& build) {
    const std::string col = mFolder + "/gen.col", gfx = mFolder + "/gen.gfx", pvs = mFolder + "/gen.pvsi";
    if (qzk_test::runTool("qzk_trackgen", build.generatorArgs + " --display-lists --pvs " + qzk_test::shellQuote(pvs) +
                                              " " + qzk_test::shellQuote(col) + " " + qzk_test::shellQuote(gfx)) != 0)
        return false;
    // Texture entry 0 takes the first list's colour, or opaque red when no lists are given. Each
    // extra texture is 2 × 2 texels.
    const racefix::Rgba8 colour = build.lists.empty() ? racefix::Rgba8{255, 0, 0, 255} : build.lists[0].colour;
    auto entry = [](int file) {
        return "<resource><array name=\"name\" type=\"fileid\"><item>" + std::to_string(file) +
               "</item></array></resource>";
    };
    std::string entries = entry(mArchive->addSolidTexture("road", colour));
    for (size_t k = 0; k < build.moreTextures.size(); ++k)
        entries += entry(mArchive->addTexture("more" + std::to_string(k), 2, 2, build.moreTextures[k]));
    const int colId = mArchive->addBytes("track.col", qzk_test::readFile(col));
    const int gfxId = mArchive->addBytes("track.gfx", qzk_test::readFile(gfx));
    mArchive->setTree("<resource name=\"track\"><array name=\"model\" type=\"fileid\"><item>" + std::to_string(colId) +
                      "</item><item>" + std::to_string(gfxId) +
                      "</item></array><resource name=\"textures\"><array name=\"texture\" type=\"resource\">" +
                      entries + "</array></resource>" + build.extraTrackMembers + "</resource>" +
                      build.extraRootMembers);
    const std::string dir = mFolder + "/pvs-src";
    // The generated visibility file is copied under the name "TrackID_0.pvsi" before packing.
    qzk_test::writeFile(dir + "/TrackID_0.pvsi", qzk_test::readFile(pvs));
    mPvs = qzk_test::packArchive(dir, mFolder + "/pvs.waf");
    if (mPvs == nullptr) return false;
    PVS::SetVisibilityArchive(mPvs);
    return mArchive->open();
}

// This reads the global resource root, so it only finds this ring's record after `open` has
// succeeded.
const SResource* DrawableRing::trackRecord() const {
    return SResources::sResource->getRoot()->getResource(MemberName("track"));
}

}  // namespace trackdraw
