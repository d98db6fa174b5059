// Placed-object trees of the track-object scenarios: entries written as
// resource-tree source (the "tracks" members that the track-object manager
// reads; qzk_rdfc compiles them) and the scenario of every kind. Plain
// strings only, so any program (tests, benchmarks, the fuzzer's seeds) can
// use it.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace objkit {

// One placed object: its "type", "tracksectionindex", "sidedistance" and
// "fowarddistance" (units), and further members as resource-tree source
// (for example "<int32 name=\"group\">2</int32>"). A negative section
// leaves the placement members out.
struct Placed {
    Placed(int type_, int section_ = 0, double side_ = 0.0, double forward_ = 0.0, std::string extra_ = "")
        : type(type_), section(section_), side(side_), forward(forward_), extra(std::move(extra_)) {}
    int type;
    int section;
    double side;
    double forward;
    std::string extra;
};

// An array member of the given element type ("fx32", "int32"...) holding
// values as written.
std::string arrayXml(const char* name, const char* type, const std::vector<std::string>& values);
// An fx32 array of n values 0, 1, 2...
std::string countingFx32Array(const char* name, int n);

// The source of one entry of "alltrackobjects".
std::string entryXml(const Placed& placed);
// The "tracks" member: "trackarray" with one track per list, each holding
// "trackobject" / "alltrackobjects" with the list's entries in order.
std::string tracksXml(const std::vector<std::vector<Placed>>& tracks);
// tracks (a tracksXml source) with "trackobjectconfig" holding config (the
// kinds' shared configurations as resource-tree source) added.
std::string withObjectConfig(const std::string& tracks, const std::string& config);
// A whole tree source: the root resource around members.
std::string treeXml(const std::string& members);

// One object of every type that names a kind, each placed validly on a
// track of at least sections sections (chains of three points, trigger
// boxes, posts of radius 0.75, sharks and crocodiles on obstacle path 1, a
// rock area of four rocks, carts and crates moving at 3.0), types 0 to 38
// in order, the unused ids left out.
std::vector<Placed> everyKind(int sections);

}  // namespace objkit
