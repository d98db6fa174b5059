// A drawable ring for the track drawing tests: the generator's ring with
// display lists (flat coloured road quads in world coordinates, built by the
// display-list and model tools) spliced into its graphics image, packed
// with one texture per list and the track record by the race archive
// builder; a visibility archive of "TrackID_0.pvsi" when cells are given.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "General/External/waf/wafexp.h"
#include "tests/RacingEngine/Display/RaceArchive.h"
#include "tests/Support/TestSupport.h"

class SResource;

namespace trackdraw {

// One display list: a square road quad of half size `half` centred on
// (x, y, z), its render flags and its texture colour.
struct ListSpec {
    double x, y, z;
    double half;
    uint32_t flags;
    racefix::Rgba8 colour;
    double radius = 8.0;
    bool colours = true;    // vertex colours (white, opaque)
    bool nullSlot = false;  // the table entry is 0: an empty slot
};

struct Build {
    std::vector<ListSpec> lists;
    // Cells of "TrackID_0.pvsi" per section id; no file when empty and
    // `pvs` is false.
    bool pvs = false;
    std::vector<std::vector<uint32_t>> cells;
    // Raw ".pvsi" bytes instead of cells (for the fuzzer).
    std::string pvsBytes;
    // When not empty: the ring comes from qzk_trackgen run with these
    // options plus "--display-lists --pvs", whole (lists and visibility
    // file); `lists` then only gives the texture colour of entry 0.
    std::string generatorArgs;
    // Generated rings: texture entries 1, 2, ... after the road's, each of
    // 2 × 2 texels (rows top first).
    std::vector<std::vector<racefix::Rgba8>> moreTextures;
    // The "textures" member: one texture per list, or absent.
    enum class Textures { PerList, None } textures = Textures::PerList;
    // Extra members of the track record (decorations).
    std::string extraTrackMembers;
    // Extra members of the tree's root (karts and their looks), naming
    // files added through archive() before open.
    std::string extraRootMembers;
    // Changes the collision and graphics images (of the spliced ring) before
    // they are packed: a damaged track.
    std::function<void(std::vector<uint8_t>& collision, std::vector<uint8_t>& graphics)> damage;
};

class DrawableRing {
public:
    explicit DrawableRing(const std::string& folder);
    ~DrawableRing();
    // Builds and opens everything; false when a tool failed.
    bool open(const Build& build);
    const SResource* trackRecord() const;
    // The archive being built, for files of the extra root members.
    racefix::RaceArchive& archive() { return *mArchive; }

private:
    bool openGenerated(const Build& build);
    std::unique_ptr<racefix::RaceArchive> mArchive;
    std::string mFolder;
    waf_archive* mPvs = nullptr;
};

// The mesh text of one list's quad.
std::string quadMesh(const ListSpec& s);

}  // namespace trackdraw
