// The triangle-strip library interface the display-list generator uses:
// strips or lists from triangle indices, stitched into one group on request,
// and the renumbering of vertices in order of use. A thin layer over
// meshoptimizer's stripifier and vertex-fetch remap.
#pragma once

enum PrimType { PT_LIST, PT_STRIP, PT_FAN };

struct PrimitiveGroup {
    PrimitiveGroup() = default;
    ~PrimitiveGroup() { delete[] indices; }
    PrimitiveGroup(const PrimitiveGroup&) = delete;
    PrimitiveGroup& operator=(const PrimitiveGroup&) = delete;

    PrimType type = PT_STRIP;
    unsigned int numIndices = 0;
    unsigned short* indices = nullptr;
};

// Stitching joins all strips of a call into one group with degenerate
// triangles; lists only gives one list group instead of strips.
void SetStitchStrips(bool stitch);
void SetListsOnly(bool listsOnly);
bool GetStitchStrips();
bool GetListsOnly();

// Triangle-list indices in, groups out (delete[] *primGroups). False for an
// index count that is not a multiple of 3. Every triangle of the input is
// covered with its winding.
bool GenerateStrips(const unsigned short* in_indices, unsigned int in_numIndices, PrimitiveGroup** primGroups,
                    unsigned short* numGroups, bool validateEnabled = false);

// The same groups with the vertices renumbered in order of first use, for
// numVerts vertices (delete[] *remappedGroups).
void RemapIndices(const PrimitiveGroup* in_primGroups, unsigned short numGroups, unsigned short numVerts,
                  PrimitiveGroup** remappedGroups);
